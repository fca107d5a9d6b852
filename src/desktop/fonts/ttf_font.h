// The game's typeface, read with SDL_ttf. It needs no display.
#pragma once

namespace desktop {

// Provides engine::Font. Throws, naming the file, when the font is not installed.
void InstallFonts();

}  // namespace desktop
