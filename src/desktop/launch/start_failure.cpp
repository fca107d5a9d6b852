#include "desktop/launch/start_failure.h"

#include <SDL.h>
#include <fmt/format.h>

#include <clocale>
#include <iostream>

#include "desktop/services/desktop_device.h"
#include "desktop/services/locked_directories.h"

namespace desktop {
namespace {

// The game's texts come with its content, which may be what is missing, so these are its own.
struct Texts {
  const char* title;
  const char* in_use;
  const char* other;  // {} is the reason, in English.
};

constexpr Texts kEnglish{
    "Mochi cannot start",
    "Mochi is already running. Switch to its window, or close it and start the game again.",
    "Mochi cannot start: {}\n\nCheck that the disk has room and that the game's folder can be written, then start the "
    "game again.",
};
constexpr Texts kRussian{
    "Моти не запускается",
    "Моти уже запущена. Перейдите в её окно или закройте его и запустите игру снова.",
    "Моти не запускается: {}\n\nПроверьте, что на диске есть место и что в папку игры можно записывать, затем "
    "запустите игру снова.",
};

}  // namespace

StartFailure DescribeStartFailure(const std::exception& error, std::string_view language) {
  const Texts& texts = UserLanguage(language) == "ru" ? kRussian : kEnglish;
  if (dynamic_cast<const FoldersInUse*>(&error)) return {texts.title, texts.in_use};
  return {texts.title, fmt::format(fmt::runtime(texts.other), error.what())};
}

void TellStartFailure(const Options& options, const std::exception& error) {
  std::cerr << "mochi: " << error.what() << '\n';
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;  // No display: the line is all there is.
  const StartFailure failure = DescribeStartFailure(error, options.language);
  std::setlocale(LC_CTYPE, "");  // The box draws its UTF-8 texts in the fonts of the user's locale.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, failure.title.c_str(), failure.text.c_str(), nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace desktop
