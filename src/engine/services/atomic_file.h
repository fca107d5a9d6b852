// Whole-file reads and writes for data that must not be lost.
#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file, owner-only, so that after any failure or kill it is wholly old or wholly new.
// Its folder must exist. Throws std::system_error.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Throws std::system_error.
std::string ReadWholeFile(const std::filesystem::path& path);

enum class WriteStep { Create, Write, Sync, Rename, SyncFolder };

// While it lives, it is asked before each step of each atomic write, on the writing thread, whether the step shall
// fail, and with which error: EIO, or ENOSPC for a full disk, EROFS for a read-only one. A failed `Write` leaves half
// of the bytes, as a full disk would.
class WriteFaultInjector {
 public:
  using Decision = std::function<bool(WriteStep, const std::filesystem::path&)>;

  explicit WriteFaultInjector(Decision should_fail, int error = EIO);
  WriteFaultInjector(const WriteFaultInjector&) = delete;
  WriteFaultInjector& operator=(const WriteFaultInjector&) = delete;
  ~WriteFaultInjector();
};

}  // namespace engine
