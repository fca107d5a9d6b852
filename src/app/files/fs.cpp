/*
 * Joins a relative path to every root in dirs() and reads, writes or deletes the files found
 * there. Lookups start from Copies; NewestCopy narrows its result to one file, which ReadNewest
 * and OpenFile then use. Creating and replacing go by the order of the roots instead, not by which
 * copy is newest. A std::system_error from the file layer is caught close to the call and becomes
 * a log line, a null, an empty result or false.
 */
#include "app/files/fs.h"

#include <cstring>
#include <streambuf>

#include "core/prelude.h"
#include "engine/services/directories.h"
#include "engine/services/files.h"
#include "engine/services/service.h"

namespace mochi::FS {
namespace {

namespace fs = std::filesystem;

// The list starts with the data directory alone and grows through the reference that dirs()
// returns. Order counts: creation begins at the first root, and copies of equal age go to the
// earlier one.
struct Roots {
  std::vector<fs::path> dirs{Service<Directories>().data()};
};

// Not `root / path`, where a path that starts with a separator would drop the root.
std::vector<fs::path> FullPaths(std::string_view path) {
  std::vector<fs::path> paths;
  // With the root "/data", both "a/b" and "/a/b" stay below it: the second gives "/data//a/b",
  // where the doubled separator does no harm.
  for (const fs::path& root : dirs()) paths.push_back(root.string() + '/' + std::string(path));
  return paths;
}

// A regular file found under one root, with the time that NewestCopy compares.
struct Copy {
  fs::path path;
  fs::file_time_type modified;
};

// A copy that cannot be looked at is logged, and taken for one that is not there.
std::vector<Copy> Copies(std::string_view path) {
  std::vector<Copy> copies;
  for (const fs::path& full_path : FullPaths(path)) {
    // The try sits inside the loop, so one unreadable root does not hide the copies in the roots
    // after it.
    try {
      const auto status = StatusOf(full_path);
      // A directory of that name is not a copy, so FileExists says false for it and DeleteFile
      // leaves it alone.
      if (status && status->kind == FileStatus::Kind::File) copies.push_back({full_path, status->modified});
    } catch (const std::system_error& failure) {
      Log::Errorf("Can't get modification time for file {0} exception: {1}", full_path, failure.what());
    }
  }
  return copies;
}

std::optional<fs::path> NewestCopy(std::string_view path) {
  std::optional<fs::path> newest;
  auto best_time = fs::file_time_type::min();
  for (const Copy& copy : Copies(path)) {
    // On a tie the earlier root wins: with times 10, 30 and 30 the second root's copy is taken. No
    // copies at all gives an empty result.
    if (copy.modified <= best_time) continue;
    best_time = copy.modified;
    newest = copy.path;
  }
  return newest;
}

// It has nothing to write: a file opened to read is only read.
class InputFileStream : private InputFileBuffer, public std::iostream {
 public:
  // The buffer is the first base, so it is built before std::iostream is handed a pointer to it,
  // and destroyed after it. If the open throws, no stream exists and OpenToRead returns null.
  explicit InputFileStream(const fs::path& path) : InputFileBuffer(path), std::iostream(this) {}
};

std::unique_ptr<std::iostream> OpenToRead(const fs::path& full_path) {
  try {
    return std::make_unique<InputFileStream>(full_path);
  } catch (const std::system_error& failure) {
    Log::Errorf("Error opening file: {0} exception: {1}", full_path, failure.what());
    return nullptr;
  }
}

// Writes go through the file layer, unbuffered; a failed one is logged and leaves the stream bad.
class OutputFileBuffer : public std::streambuf {
 public:
  explicit OutputFileBuffer(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}

 protected:
  int_type overflow(int_type byte) override {
    // No put area is ever set, so a single character put arrives here at once. Called with eof
    // there is no character to write, and not_eof reports success.
    if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
    const char character = traits_type::to_char_type(byte);
    return xsputn(&character, 1) == 1 ? byte : traits_type::eof();
  }

  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    try {
      file_->Write({bytes, static_cast<size_t>(count)});
      return count;
    } catch (const std::system_error& failure) {
      // The standard stream would swallow the exception without a word, so it is logged here.
      // Returning 0, less than the count asked for, is what makes the stream set its bad bit.
      Log::Errorf("Can't write file: {0}", failure.what());
      return 0;
    }
  }

 private:
  std::unique_ptr<OutputFile> file_;
};

// It has nothing to read: a new file holds only what was written to it.
class OutputFileStream : private OutputFileBuffer, public std::iostream {
 public:
  explicit OutputFileStream(std::unique_ptr<OutputFile> file)
      : OutputFileBuffer(std::move(file)), std::iostream(this) {}
};

std::unique_ptr<std::iostream> OpenToWrite(const fs::path& full_path, OutputFile::Mode mode) {
  try {
    return std::make_unique<OutputFileStream>(std::make_unique<OutputFile>(full_path, mode));
  } catch (const std::system_error& failure) {
    Log::Errorf("Error creating file: {0} exception: {1}", full_path, failure.what());
    return nullptr;
  }
}

// Logged when it cannot be made.
bool MakeFolderOf(const fs::path& full_path) {
  try {
    MakeFolders(full_path.parent_path());
    return true;
  } catch (const std::system_error& failure) {
    Log::Errorf("Error creating directory: {0} exception: {1}", full_path.parent_path(), failure.what());
    return false;
  }
}

std::optional<std::string> ReadNewest(std::string_view path, std::string_view complaint) {
  const auto copy = NewestCopy(path);
  try {
    // copy is found outside the try so that the handler can name it; the read that may throw runs
    // only when it is set. A file that vanishes between the lookup and the read ends in that
    // handler.
    if (copy) return ReadWholeFile(*copy);
    Log::Errorf("{0} {1}", complaint, path);
  } catch (const std::system_error& failure) {
    Log::Errorf("{0}: {1} real_path: {2} exception: {3}", complaint, path, *copy, failure.what());
  }
  return std::nullopt;
}

}  // namespace

std::vector<fs::path>& dirs() { return Immortal<Roots>().dirs; }

std::string MakePath(const std::vector<std::string>& components) {
  std::string path;
  for (const std::string& component : components) path += '/' + component;
  // An empty list gives "/", not an empty string.
  return path.empty() ? "/" : path;
}

bool FileExists(std::string_view path) { return !Copies(path).empty(); }

void DeleteFile(std::string_view path) {
  // Every copy has to go: if only the newest went, an older one in another root would become the
  // newest and the file would seem to return with old contents.
  for (const Copy& copy : Copies(path)) {
    try {
      RemoveFile(copy.path);
    } catch (const std::system_error& failure) {
      Log::Errorf("Can't delete file. Path: {0} full_path: {1} exception: {2}", path, copy.path, failure.what());
    }
  }
}

bool CreateDirectory(std::string_view path) {
  bool exists = false;
  // Tries all the roots without stopping at the first success, and one success is enough for true.
  for (const fs::path& directory : FullPaths(path)) {
    try {
      MakeFolders(directory);
      exists = true;
    } catch (const std::system_error&) {
      // Another root may have it.
    }
  }
  if (!exists) Log::Errorf("Failed to create directory {0}", path);
  return exists;
}

std::unique_ptr<std::iostream> OpenFile(std::string_view path, FileMode mode) {
  // Create never looks for an existing copy. Append and Open both need one, so appending to a
  // missing file gives null and does not make it.
  if (mode == FileMode::Create) return CreateFile(path);
  const auto copy = NewestCopy(path);
  auto file = !copy                      ? nullptr
              : mode == FileMode::Append ? OpenToWrite(*copy, OutputFile::Mode::Append)
                                         : OpenToRead(*copy);
  if (!file) Log::Errorf("Failed to open file: {0}", path);
  return file;
}

std::unique_ptr<std::iostream> CreateFile(std::string_view path) {
  for (const fs::path& full_path : FullPaths(path)) {
    if (!MakeFolderOf(full_path)) return nullptr;
    // Truncate empties a file that is already there. The next root is tried only when this one's
    // file cannot be opened.
    if (auto file = OpenToWrite(full_path, OutputFile::Mode::Truncate)) return file;
  }
  return nullptr;
}

// Wholly replaced, so that a failure or a kill leaves the old file or the new one, and never a part.
bool FilePutContents(std::string_view path, ByteView bytes) {
  // Only the first root is written, even if another holds a newer copy; no other root is tried.
  const fs::path full_path = FullPaths(path).at(0);
  // Serves when MakeFolderOf returns false, as it keeps its exception to itself; a failed write
  // puts its own message here.
  std::string reason = Format("Can't create file: {0}", path);
  try {
    if (MakeFolderOf(full_path)) {
      WriteFileAtomically(full_path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
      return true;
    }
  } catch (const std::system_error& failure) {
    reason = failure.what();
  }
  Log::Errorf("FilePutContents path: {0} exception: {1}", path, reason);
  return false;
}

bool WriteAllText(std::string_view path, std::string_view text) {
  // Stops at the first root that takes the text. As no directories are made, a folder that exists
  // only in the second root sends the text there.
  for (const fs::path& full_path : FullPaths(path)) {
    try {
      WriteFileAtomically(full_path, text);
      return true;
    } catch (const std::system_error&) {
      // The next root may take it.
    }
  }
  Log::Errorf("Can't write all text to {0}", path);
  return false;
}

std::optional<Bytes> ReadAllBytes(std::string_view path) {
  const auto content = ReadNewest(path, "Can't read file");
  // An empty file gives empty Bytes, which callers can tell from the nullopt of a failed read.
  return content ? std::optional(Bytes(content->begin(), content->end())) : std::nullopt;
}

std::optional<std::string> ReadAllText(std::string_view path) {
  return ReadNewest(path, "Can't read all text from file");
}

bool TryReadByte(std::string_view path, int& value) {
  value = 0;
  // OpenFile logs a missing file, so existence is checked first to keep that case quiet.
  const auto file = FileExists(path) ? OpenFile(path, FileMode::Open) : nullptr;
  if (!file) return false;
  const int byte = file->get();
  // Reading at the end of an empty file sets the eof and fail bits but not bad, so it passes this
  // test and -1 goes out as the value.
  if (file->bad()) {
    Log::Errorf("ReadByte failed: {0}", std::strerror(errno));
    return false;
  }
  value = byte;
  return true;
}

}  // namespace mochi::FS
