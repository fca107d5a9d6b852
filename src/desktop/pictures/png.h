// Pictures written as PNG files through the file layer, so that a full disk fails them as it fails every other write.
#pragma once

#include <filesystem>

struct SDL_Surface;

namespace desktop {

// Replaces the file whole. Throws.
void WritePng(SDL_Surface& picture, const std::filesystem::path& file);

}  // namespace desktop
