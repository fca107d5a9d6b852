// A fresh folder that is removed, with all that is in it, at the end of its scope.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/exception.h"

namespace test {

class TempDir {
 public:
  TempDir() {
    std::string name = std::filesystem::temp_directory_path() / "mochi-test-XXXXXX";
    if (!mkdtemp(name.data())) throw engine::Exception("Cannot create " + name);
    path_ = name;
  }
  TempDir(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace test
