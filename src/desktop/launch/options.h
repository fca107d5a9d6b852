// The flags that `mochi` and `mochi-drive` share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace desktop {

struct Options {
  std::filesystem::path data_dir;  // Empty: the user's own folders.
  std::filesystem::path content;   // Empty: beside the program.
  std::string server;              // Empty: the stand-in inside this process.
  std::string language;            // Empty: the user's.
  std::string scene = "scenes/main";
  int width = 1334;
  int height = 750;
  std::optional<uint64_t> seed;
  bool fullscreen = false;
  bool mute = false;
  bool debug = false;

  // For driven runs: a first run skips the introduction and the tutorial, and has won that many levels.
  bool prepared = false;
  uint32_t levels_won = 15;
  bool unseen = false;  // Without a graphics device: nothing is drawn, and the cat's coat is not baked.
};

void AddFlags(CLI::App& app, Options& options);

// The given folder of packed content, or else the one beside the program. Throws when it holds none.
std::filesystem::path FindContent(const std::filesystem::path& given);

}  // namespace desktop
