// Files of the data folder, by relative path. No failure escapes: it is logged, and the result is empty or false.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/runtime/data_io.h"

namespace mochi::FS {

enum class FileMode { Create, Open, Append };

// The roots, of which there is one unless somebody adds more. Where several hold a file, the newest copy is read.
std::vector<std::filesystem::path>& dirs();

// {"a", "b"} gives "/a/b".
std::string MakePath(const std::vector<std::string>& components);

bool FileExists(std::string_view path);
void DeleteFile(std::string_view path);
bool CreateDirectory(std::string_view path);

// A stream to write goes through the file layer, and has nothing to read.
std::unique_ptr<std::iostream> OpenFile(std::string_view path, FileMode mode);
// Makes the missing directories too.
std::unique_ptr<std::iostream> CreateFile(std::string_view path);

// Replaces the file whole.
bool FilePutContents(std::string_view path, ByteView bytes);
// The file's directory must exist.
bool WriteAllText(std::string_view path, std::string_view text);

std::optional<Bytes> ReadAllBytes(std::string_view path);
std::optional<std::string> ReadAllText(std::string_view path);
// The first byte, or -1 of an empty file. A missing file gives false and 0, and is not logged.
bool TryReadByte(std::string_view path, int& value);

}  // namespace mochi::FS
