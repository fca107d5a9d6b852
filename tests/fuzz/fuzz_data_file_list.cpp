// Answers the call for the server's list of data files with arbitrary bytes, through the transport as it reads every
// reply, and judges the list as the sync does before it fetches anything. A list that passes keeps within the bounds
// of a sync: its count, its bytes, which the sync adds up to show its progress, and paths that stay in the data files'
// folder, whatever stands on the disk there.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/files/ext_files.h"
#include "data/rpc/calls.h"
#include "engine/services/directories.h"
#include "fuzz/answering_server.h"

namespace {

using namespace mochi;
namespace fs = std::filesystem;

constexpr char kServer[] = "http://server.test/";

// A data folder of its own, with a file and a folder in that of the data files for the lists to meet.
class Folders final : public engine::Directories {
 public:
  Folders() : data_(fs::temp_directory_path() / ("fuzz_data_file_list." + std::to_string(getpid()))) {
    fs::create_directories(data_ / ExtFiles::DIR / "a folder");
    std::ofstream(data_ / ExtFiles::DIR / "a file") << "bytes";
  }
  const fs::path& data() const override { return data_; }
  const fs::path& cache() const override { return data_; }

 private:
  fs::path data_;
};

bool StaysIn(const fs::path& folder, std::string_view listed) {
  const fs::path local = (folder / fs::path(listed).relative_path()).lexically_normal();
  const auto [left, _] = std::ranges::mismatch(folder, local);
  return left == folder.end() && local != folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::AnsweringServer server;
  static const fs::path folder = [] {
    auto folders = std::make_unique<Folders>();
    const fs::path made = (folders->data() / fs::path(ExtFiles::DIR).parent_path()).lexically_normal();
    engine::Provide<engine::Directories>(std::move(folders));
    return made;
  }();

  const auto call = New<RPC_SYS_INFO>();
  server.Call(call, std::string(reinterpret_cast<const char*>(data), size));
  if (!call->isSuccess()) return 0;
  const std::vector<NetResourceFile>& files = call->rsp.resource_files;
  if (!ExtFiles::FlawOf(files, kServer).empty()) return 0;

  if (files.size() > engine::NetLimits::kMostListedFiles) std::abort();
  uint64_t bytes = 0;
  for (const NetResourceFile& file : files) {
    bytes += file.size;
    if (!StaysIn(folder, file.path)) std::abort();
  }
  if (bytes > static_cast<uint64_t>(engine::NetLimits::kMostListedBytes)) std::abort();
  return 0;
}
