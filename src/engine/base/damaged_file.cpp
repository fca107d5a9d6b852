/*
 * Formats the message before moving the name into its field, since bases are built first.
 */
#include "engine/base/damaged_file.h"

#include <fmt/format.h>

namespace engine {

DamagedFile::DamagedFile(std::string file, std::string_view reason)
    : Exception(fmt::format("{} is damaged: {}", file, reason.empty() ? "its bytes do not read" : reason)),
      file_(std::move(file)) {}

}  // namespace engine
