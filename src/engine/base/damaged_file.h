// The error of a file whose bytes do not read as what they should be. Its message names the file and says what is
// wrong with it, so that a log line or a window can tell the player, or whoever packed it, which file to replace.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/exception.h"

namespace engine {

class DamagedFile : public Exception {
 public:
  // "<file> is damaged: <reason>"; a reason without words gets some.
  DamagedFile(std::string file, std::string_view reason);
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// Runs a decode of the file's bytes. Whatever it throws comes out as a DamagedFile that names the file; one that
// already names a file passes as it is.
template <class Decode>
decltype(auto) DecodingFile(std::string_view file, Decode&& decode) {
  try {
    return decode();
  } catch (const DamagedFile&) {
    throw;
  } catch (const std::exception& fault) {
    throw DamagedFile(std::string(file), fault.what());
  }
}

}  // namespace engine
