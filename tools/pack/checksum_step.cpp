// The packer's step that writes the checksums of the files to download, against which the server checks them.

#include "pack/pack_step.h"
#include "server/data_files.h"

namespace pack {
namespace {

// With the checks, as every other output is made by then.
const PackStep kChecksums("checksums of the downloaded files", PackStage::Checks, [](PackContext& context) {
  std::string checksums = server::DataFiles::Checksums(context.outputs());
  context.AddOutput(server::DataFiles::kChecksumsFile, std::move(checksums));
});

}  // namespace
}  // namespace pack
