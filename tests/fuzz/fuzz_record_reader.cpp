// Reads arbitrary bytes as a record. The first byte picks the class.

#include <cstdlib>

#include "data/runtime/autogen_bundle.h"
#include "data/runtime/record_bytes.h"
#include "data/runtime/record_type.h"
#include "engine/base/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mochi;
  static const std::vector<const RecordType*> types = AutogenBundle::AllTypes();
  if (size == 0) return 0;
  const auto record = types[data[0] % types.size()]->Create();
  try {
    if (FromBytes({data + 1, size - 1}, *record) != MetaIoError::SUCCESS) return 0;
  } catch (const engine::Exception&) {
    return 0;
  }

  // Whatever was accepted must survive being saved and loaded.
  const Bytes saved = ToBytes(*record->clone());
  if (FromBytes(saved, *record) != MetaIoError::SUCCESS || ToBytes(*record) != saved) std::abort();
  return 0;
}
