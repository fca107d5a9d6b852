// Applies arbitrary patches. The first byte says how many of the following ones are the base.

#include "core/binary_patch.h"
#include "engine/base/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mochi;
  if (size == 0 || data[0] >= size) return 0;
  const std::vector<uint8_t> base(data + 1, data + 1 + data[0]);
  const std::span records(data + 1 + base.size(), data + size);

  // A fuzzer would seldom guess the header, so each input is also tried behind a right one.
  std::vector<uint8_t> with_header;
  for (const uint32_t field : {BinaryPatch::Checksum(base), static_cast<uint32_t>(base.size())}) {
    for (int shift = 0; shift < 32; shift += 8) with_header.push_back(static_cast<uint8_t>(field >> shift));
  }
  with_header.insert(with_header.end(), records.begin(), records.end());

  for (const auto patch : {records, std::span<const uint8_t>(with_header)}) {
    try {
      std::vector<uint8_t> output;
      BinaryPatch::Apply(base, patch, output);
    } catch (const engine::Exception&) {
    }
  }
  return 0;
}
