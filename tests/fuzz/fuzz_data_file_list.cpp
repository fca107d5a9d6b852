// Answers the call for the server's list of data files with arbitrary bytes, through the transport as it reads every
// reply, and judges the list as the sync does before it fetches anything. A list that passes keeps within the bounds
// of a sync: its count, its bytes, which the sync adds up to show its progress, and paths that stay in the data files'
// folder, whatever stands on the disk there.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/files/ext_files.h"
#include "data/rpc/calls.h"
#include "fuzz/answering_server.h"
#include "fuzz/own_data_folder.h"

namespace {

using namespace mochi;
namespace fs = std::filesystem;

constexpr char kServer[] = "http://server.test/";

bool StaysIn(const fs::path& folder, std::string_view listed) {
  const fs::path local = (folder / fs::path(listed).relative_path()).lexically_normal();
  const auto [left, _] = std::ranges::mismatch(folder, local);
  return left == folder.end() && local != folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::AnsweringServer server;
  // With a file and a folder in that of the data files for the lists to meet.
  static const fs::path folder = [] {
    const fs::path made = fuzz::ProvideOwnDataFolder("fuzz_data_file_list") / fs::path(ExtFiles::DIR).parent_path();
    fs::create_directories(made / "a folder");
    std::ofstream(made / "a file") << "bytes";
    return made.lexically_normal();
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
