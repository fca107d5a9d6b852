// The packer's step that writes the script bundle from the modules of content/scripts.

#include "pack/pack_step.h"
#include "pack/scripts/bundle_writer.h"
#include "script/registration/bindings_register.h"

namespace pack {
namespace {

const PackStep kScripts("scripts", PackStage::Data, [](PackContext& context) {
  const auto bound = tql::InitScripts(mochi::BingindsRegister());
  const mochi::Bytes bundle =
      script::WriteBundle(script::MakeTrees(script::ScriptModule::All(), *bound), tql::ModuleFormat::Lz4);
  context.AddOutput(std::string(tql::kBundleFile), std::string(bundle.begin(), bundle.end()));
});

}  // namespace
}  // namespace pack
