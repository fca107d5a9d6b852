// A file that is replaced atomically and starts with a line that holds the checksum of the rest, such as
// "mochi preferences 1 0a1b2c3d", with the copy before it kept beside it as "NAME.previous", so that a file damaged
// on the disk costs at most its last change. A damaged copy is logged and kept aside as "NAME.damaged-N".
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CheckedFile {
 public:
  // What a file that does not start with the line is.
  enum class Unlined {
    Damaged,
    OlderForm,  // Whole what `Load`'s reader is given, which alone checks it.
  };
  enum class Copy { None, Latest, Previous };

  // `line` starts the checksum's line, such as "mochi preferences 1 "; `what` names the file in the log, such as
  // "preferences".
  CheckedFile(std::filesystem::path file, std::string line, std::string what, Unlined unlined = Unlined::Damaged);

  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& previous() const { return previous_; }
  // Whether either copy is there.
  bool Exists() const;

  // Gives `read` what follows the line of the file, or of the previous copy when the file is missing or damaged, and
  // says which it was. `read` throws when what it is given is damaged. A copy that cannot be read at all may be
  // sound, and the disk fail to read it only now: that error is thrown, with std::system_error, and so is one that
  // keeps a damaged copy from being set aside, as it may hold what is lost.
  Copy Load(const std::function<void(std::string_view payload)>& read) const;

  // Replaces the previous copy with `previous`, when there is one, then the file with `payload`, in a folder made
  // again when it has gone. Throws std::system_error.
  void Store(std::string_view payload, std::optional<std::string_view> previous) const;

  // The file's bytes for this payload.
  std::string Encode(std::string_view payload) const;

 private:
  bool LoadCopy(const std::filesystem::path& copy, const std::function<void(std::string_view payload)>& read) const;
  std::string_view PayloadOf(std::string_view bytes) const;

  std::filesystem::path file_;
  std::filesystem::path previous_;
  std::string line_;
  std::string what_;
  Unlined unlined_;
};

}  // namespace engine
