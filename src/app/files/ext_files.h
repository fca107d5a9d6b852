// The data files (configs, scripts, dictionaries), which come from the server and are kept in the data folder.
// A file is replaced only by one that has arrived whole and passed its checks.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "core/prelude.h"
#include "data/runtime/data_io.h"

namespace mochi {

struct NetResourceFile;

namespace ExtFiles {

inline constexpr char DIR[] = "ext_config/";

using SyncCb = Callback<uint32_t /*total_size*/, uint32_t /*downloaded_size*/>;
using ProgressCb = Callback<const std::string& /*error*/, float /*progress*/>;

// Files to take from the built-in resources instead. The game names none.
[[clang::no_destroy]] inline std::vector<std::string> forced_locals;

inline bool IsRemote() { return true; }
// Why the server's list of files cannot be synchronised, or "" when it can. Nothing of a bad list reaches the disk: it
// names a path that no file can have, or one that leaves the directory, is longer or deeper than the bounds, or stands
// where a folder is; it names more files or bytes than the bounds; a file is not on the server's own origin (its
// scheme, host and port); or a file that holds bytes has no checksum.
std::string FlawOf(const std::vector<NetResourceFile>& files, std::string_view server);
bool IsRemoteFile(std::string_view path);
bool Exists(std::string_view path);
std::string TrimExtensions(std::string_view path);

// These throw when there is no such file, or when the disk fails to read it.
std::unique_ptr<std::istream> GetStream(std::string_view path);
Bytes ReadAllBytes(std::string_view path);

// The size and the CRC-32 decide, that of an empty file being 0.
bool IsValidFile(const std::filesystem::path& full_path, uint32_t size, uint32_t crc);

// Fetches the files that are missing or differ, in order, from `server` alone, and stops at the first failure, or does
// nothing with a list that has a flaw or leaves out one of the files `needed`. It is the one way that data files are
// downloaded, and a failure logs its one line here, with its reason and how many syncs in a row failed.
Routine Sync(std::vector<NetResourceFile> files, std::string server, std::shared_ptr<ErrorStatus> status,
             SyncCb on_progress, std::vector<std::string> needed = {});
// Removes from the directory what the list does not name, once the list has been synchronised whole.
void RemoveUnlisted(const std::vector<NetResourceFile>& files);

}  // namespace ExtFiles
}  // namespace mochi
