// A data folder of the process's own, installed as the game's. It lies in memory where the system has a folder there,
// so that a busy disk's syncs are not taken for a hang.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/directories.h"
#include "engine/services/service.h"

namespace fuzz {

// Gives the folder, which is made, and taken away as the process ends.
inline std::filesystem::path ProvideOwnDataFolder(const std::string& name) {
  class Folders final : public engine::Directories {
   public:
    explicit Folders(std::filesystem::path data) : data_(std::move(data)) {}
    const std::filesystem::path& data() const override { return data_; }
    const std::filesystem::path& cache() const override { return data_; }

   private:
    std::filesystem::path data_;
  };
  const std::filesystem::path memory = "/dev/shm";
  const std::filesystem::path data =
      (std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
      (name + "." + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  static const struct Removal {
    ~Removal() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
  } removal{data};
  engine::Provide<engine::Directories>(std::make_unique<Folders>(data));
  return data;
}

}  // namespace fuzz
