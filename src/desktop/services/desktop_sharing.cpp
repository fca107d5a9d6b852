/*
 * Notes gallery, share and link requests in LocalRecord first, and carries them out only where
 * there is a display. A saved picture is copied into the user's pictures folder under a number not
 * yet taken, while shared files and links go to xdg-open in a process of its own. WritePng stands
 * apart: it turns a texture into a file, with no record and no look at the display. LocalRecord
 * has to be provided before the first request.
 */
#include "desktop/services/desktop_sharing.h"

#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <thread>

#include "desktop/pictures/png.h"
#include "desktop/services/locked_directories.h"
#include "desktop/services/recorded_services.h"
#include "engine/base/engine_log.h"
#include "engine/base/exception.h"
#include "engine/render/texture.h"
#include "engine/services/files.h"
#include "engine/services/service.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using namespace engine;

// Takes the first pictures line whose value begins with $HOME or a slash, passes over other
// values, and falls back to Pictures under the home. No shell reads the file, so $HOME has to be
// replaced here.
fs::path PicturesFolder() {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  const fs::path file = XdgFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs";
  std::istringstream settings;
  try {
    // The user's own settings, which may well be linked, or missing.
    settings.str(InputFile(file, InputFile::Links::Followed).ReadRest());
  } catch (const std::system_error&) {
    // The folder of the usual name serves.
  }
  for (std::string line; std::getline(settings, line);) {
    if (!line.starts_with(kKey)) continue;
    // The value runs to the last quote on the line: XDG_PICTURES_DIR="$HOME/Shots" gives
    // $HOME/Shots, which becomes /home/me/Shots when the home is /home/me.
    const std::string folder = line.substr(kKey.size(), line.rfind('"') - kKey.size());
    if (folder.starts_with("$HOME")) return HomeFolder().string() + folder.substr(std::strlen("$HOME"));
    if (folder.starts_with('/')) return folder;
  }
  return HomeFolder() / "Pictures";
}

// Counts up from 1 until a name is free: "Cat {0}.png" tries "Cat 1.png", then "Cat 2.png". A
// pattern without a place for the number gets one in front, so "Cat.png" becomes "1 Cat.png".
fs::path FreeName(const fs::path& folder, std::string pattern) {
  if (pattern.find("{0}") == pattern.npos) pattern.insert(0, "{0} ");
  for (int number = 1;; ++number) {
    const fs::path name = std::string(pattern).replace(pattern.find("{0}"), 3, std::to_string(number));
    if (fs::path file = folder / name.filename(); !StatusOf(file)) return file;
  }
}

void XdgOpen(std::string target) {
  std::string program = "xdg-open";
  char* const arguments[] = {program.data(), target.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ)) {
    return EngineLog::Error(fmt::format("Can't run xdg-open: {}", std::strerror(error)));
  }
  // An ended child stays a zombie until it is waited for, so a thread does that while the game
  // goes on. It copies the process id and needs nothing else from this call.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

void DesktopSharing::WritePng(const engine::Texture& picture, const fs::path& file) {
  const int pitch = picture.width() * 4;
  std::string top_down;
  // The texture's rows start at the bottom and the picture's at the top. With a width of 2 and a
  // height of 3, the rows are taken from offsets 16, 8 and 0.
  for (int y = picture.height() - 1; y >= 0; --y)
    top_down.append(picture.pixels(), static_cast<size_t>(y) * pitch, pitch);
  // The surface borrows the pixels without copying them, so top_down must outlive it. This format
  // has no alpha: the fourth byte of each pixel is ignored.
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(top_down.data(), picture.width(), picture.height(), 32, pitch,
                                         SDL_PIXELFORMAT_XBGR8888),
      SDL_FreeSurface);
  if (!surface) throw engine::Exception("Cannot write " + file.string() + ": " + SDL_GetError());
  desktop::WritePng(*surface, file);
}

void DesktopSharing::SaveToGallery(const fs::path& picture, std::string_view album, std::string_view name_pattern) {
  Service<LocalRecord>().Add("gallery.save", {{"album", std::string(album)}, {"file", picture.filename()}});
  if (!has_display_) return;
  // Only the last part of the album's name counts, so "a/b" saves into "b" directly under the
  // pictures folder.
  const fs::path folder = PicturesFolder() / fs::path(album).filename();
  MakeFolders(folder);
  const fs::path file = FreeName(folder, std::string(name_pattern));
  WriteFileAtomically(file, ReadWholeFile(picture));
  EngineLog::Info("The picture is saved as " + file.string());
}

void DesktopSharing::ShareFile(const fs::path& file, std::string_view subject, std::string_view text) {
  Service<LocalRecord>().Add(
      "share.file", {{"file", file.filename()}, {"subject", std::string(subject)}, {"text", std::string(text)}});
  // An absolute path starts with a slash, so a file called "-x" cannot be taken for an option. The
  // subject and the text go no further than the record.
  if (has_display_) XdgOpen(fs::absolute(file));
}

// Addresses come from downloaded configs, so none may name a local file or pass for an option.
void DesktopSharing::OpenUrl(std::string_view url) {
  if (!url.starts_with("https://") && !url.starts_with("http://") && !url.starts_with("mailto:")) {
    return EngineLog::Error(fmt::format("Not a web or mail address: {}", url));
  }
  Service<LocalRecord>().Add(fmt::format("open {}", url));
  if (has_display_) XdgOpen(std::string(url));
}

}  // namespace desktop
