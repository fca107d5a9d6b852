// The packed files that clients download: all of the content but the resource store, which comes with the program.
// Only those that match the checksums that the packer wrote beside them are listed and served, so that a file damaged
// on the disk is never handed out as sound.
#pragma once

#include <filesystem>
#include <map>
#include <optional>

#include "data/rpc/messages.h"

namespace server {

class DataFiles {
 public:
  static constexpr char kUrlPath[] = "/mochi/ext_config/";
  // In the packed folder: "<CRC-32 in hex> <name>" on a line for each file to download.
  static constexpr char kChecksumsFile[] = "checksums.txt";

  // Whether a packed file, by its path in the packed folder, is one to download.
  static bool IsServed(const std::filesystem::path& name);
  // The text of kChecksumsFile for the packed files, by their paths; those not to download are left out.
  static std::string Checksums(const std::map<std::string, std::string>& packed);

  explicit DataFiles(std::filesystem::path content) : content_(std::move(content)) {}

  // `origin` is "http://host:port".
  std::vector<mochi::NetResourceFile> List(const std::string& origin) const;
  // Empty unless it is one of the listed files.
  std::optional<std::string> Read(const std::string& name) const;

 private:
  std::vector<std::string> Names() const;
  // Empty, with a log line, when the file does not match its checksum.
  std::optional<std::string> ReadSound(const std::string& name, const std::map<std::string, uint32_t>& checksums) const;
  std::map<std::string, uint32_t> ReadChecksums() const;

  std::filesystem::path content_;
};

}  // namespace server
