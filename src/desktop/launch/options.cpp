/*
 * Turns the command line into Options and finds the folder of content. Sizes and server addresses
 * are checked while the flags are parsed, so a bad one ends the parse with an error that names its
 * flag. The callbacks write through a reference, so the Options given to AddFlags must outlive the
 * parse.
 */
#include "desktop/launch/options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <regex>

#include "engine/assets/resource_store.h"
#include "engine/base/exception.h"
#include "engine/services/files.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 8192;

void ReadSize(const std::string& text, Options& options) {
  std::istringstream stream(text);
  char cross = 0;
  // For "1280x720" the last number runs to the end of the text, which sets eof without failing.
  // "1280x720p" stops short of the end, and "1280x" fails to read a height; both are refused.
  stream >> options.width >> cross >> options.height;
  const auto [least, most] = std::minmax(options.width, options.height);
  if (!stream || !stream.eof() || cross != 'x' || least < kSmallestSide || most > kLargestSide) {
    throw CLI::ValidationError("--size", fmt::format("expected WxH, each from {} to {}", kSmallestSide, kLargestSide));
  }
}

// The login key goes to this address, so it may travel in the clear only inside this machine.
void ReadServer(std::string url, Options& options) {
  // The whole address must match: after a local host only a port and a path may follow, so a
  // longer name that merely begins with localhost is refused over http.
  const std::regex allowed(R"(https://.+|http://(localhost|127(\.\d+){3}|\[::1\])(:\d+)?(/.*)?)");
  if (!std::regex_match(url, allowed)) {
    throw CLI::ValidationError("--server", "expected an https:// address, or an http:// one on this machine");
  }
  while (url.ends_with('/')) url.pop_back();
  options.server = std::move(url);
}

}  // namespace

void AddFlags(CLI::App& app, Options& options) {
  app.set_version_flag("--version", "Mochi " MOCHI_VERSION);
  app.add_option("--data-dir", options.data_dir, "Keep the saved game and the cache in this folder")->type_name("DIR");
  app.add_option("--content", options.content, "The folder of packed content")->type_name("DIR");
  app.add_option_function<std::string>(
         "--server", [&](const std::string& url) { ReadServer(url, options); },
         "Talk to this game server, not the built-in one")
      ->type_name("URL");
  app.add_option("--lang", options.language, "The game's language")->check(CLI::IsMember({"en", "ru"}));
  app.add_option_function<std::string>(
         "--size", [&](const std::string& text) { ReadSize(text, options); }, "The window's size")
      ->type_name("WxH");
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  app.add_flag("--mute", options.mute, "Play no sound");
  app.add_option("--seed", options.seed, "Seed the random numbers")->type_name("N");
  app.add_flag("--debug", options.debug, "Turn the developer's tools on");
  // The default shown in the help is taken at this call, so options.scene must already hold it.
  app.add_option("--scene", options.scene, "Start with this template")->type_name("PATH")->capture_default_str();
}

fs::path FindContent(const fs::path& given) {
  // Found from the running program, not the working directory: for /opt/mochi/bin/mochi it tries
  // /opt/mochi/content, then /opt/mochi/bin/content. A given folder is the only one tried.
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const auto folders = given.empty() ? std::vector{bin.parent_path() / "content", bin / "content"} : std::vector{given};
  std::vector<std::string> tried;
  for (const fs::path& folder : folders) {
    const fs::path store = folder / engine::ResourceStore::kFileName;
    try {
      if (engine::StatusOf(store)) return folder;
    } catch (const std::system_error& failure) {
      // A folder that cannot be looked into does not end the search; its reason goes into the
      // final message in place of the path.
      tried.push_back(failure.what());
      continue;
    }
    tried.push_back(store);
  }
  throw engine::Exception(fmt::format("Cannot find the game's content (tried {})", fmt::join(tried, ", ")));
}

}  // namespace desktop
