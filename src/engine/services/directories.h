// Where the game may keep files. Both folders exist, and no other running game uses them.
#pragma once

#include <filesystem>

namespace engine {

class Directories {
 public:
  virtual ~Directories() = default;

  // The persistent data directory.
  virtual const std::filesystem::path& data() const = 0;
  // For files that may vanish between runs.
  virtual const std::filesystem::path& cache() const = 0;
};

}  // namespace engine
