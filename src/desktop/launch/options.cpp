#include "desktop/launch/options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>

namespace desktop {
namespace {

constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 8192;

void ReadSize(const std::string& text, Options& options) {
  std::istringstream stream(text);
  char cross = 0;
  stream >> options.width >> cross >> options.height;
  const auto [least, most] = std::minmax(options.width, options.height);
  if (!stream || !stream.eof() || cross != 'x' || least < kSmallestSide || most > kLargestSide) {
    throw CLI::ValidationError("--size", fmt::format("expected WxH, each from {} to {}", kSmallestSide, kLargestSide));
  }
}

}  // namespace

void AddFlags(CLI::App& app, Options& options) {
  app.set_version_flag("--version", "Mochi " MOCHI_VERSION);
  app.add_option("--data-dir", options.data_dir, "Keep the saved game and the cache in this folder")->type_name("DIR");
  app.add_option("--content", options.content, "The folder of packed content")->type_name("DIR");
  app.add_option("--server", options.server, "Talk to this game server, not the built-in one")->type_name("URL");
  app.add_option("--lang", options.language, "The game's language")->check(CLI::IsMember({"en", "ru"}));
  app.add_option_function<std::string>(
         "--size", [&](const std::string& text) { ReadSize(text, options); }, "The window's size")
      ->type_name("WxH");
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  app.add_flag("--mute", options.mute, "Play no sound");
  app.add_option("--seed", options.seed, "Seed the random numbers")->type_name("N");
  app.add_flag("--debug", options.debug, "Turn the developer's tools on");
  app.add_option("--scene", options.scene, "Start with this template")->type_name("PATH")->capture_default_str();
}

}  // namespace desktop
