// Indexes arbitrary bytes as a script bundle and reads every module. The packed bundle makes a good seed.

#include "script/runtime/ast/ast_reader.h"
#include "script/runtime/loading/module_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    tql::ModuleLoader loader(mochi::Bytes(data, data + size), /*strict=*/size % 2 == 0);
    for (const uint32_t id : loader.module_ids()) loader.LoadModule(id);
  } catch (const engine::Exception&) {
  }
  return 0;
}
