// The packed files that clients download: all of the content but the resource store, which comes with the program.
#pragma once

#include <filesystem>
#include <optional>

#include "data/rpc/messages.h"

namespace server {

class DataFiles {
 public:
  static constexpr char kUrlPath[] = "/mochi/ext_config/";

  explicit DataFiles(std::filesystem::path content) : content_(std::move(content)) {}

  // `origin` is "http://host:port".
  std::vector<mochi::NetResourceFile> List(const std::string& origin) const;
  // Empty unless it is one of the listed files.
  std::optional<std::string> Read(const std::string& name) const;

 private:
  std::vector<std::string> Names() const;

  std::filesystem::path content_;
};

}  // namespace server
