/*
 * Writes a list of records as one MessagePack array, in the order given, with each entry a nested
 * array of five items: format, numeric id, hash of the string id, class id and content. Encode
 * picks the content's form, and WriteEntry puts the parts in place.
 */
#include "pack/configs/bundle_writer.h"

#include "config/store/conf_entry.h"
#include "core/hash.h"
#include "data/runtime/lz4_block.h"
#include "data/runtime/record_bytes.h"
#include "pack/configs/patch_maker.h"

namespace pack {
namespace {

using namespace mochi;

// For a patch, `format` holds the numeric id of the base instead of a format constant.
struct Payload {
  int32_t format;
  Bytes bytes;
};

Payload Encode(const BundleEntry& entry, Stored stored) {
  const Bytes raw = ToBytes(*entry.record);
  switch (stored) {
    // Carries no bytes: WriteEntry sees this format and writes the record's fields straight into
    // the bundle.
    case Stored::Inline: return {ConfEntry::FMT_REGULAR};
    case Stored::Raw: return {ConfEntry::FMT_BIN, raw};
    case Stored::Lz4: return {ConfEntry::FMT_LZ4, Lz4Block::Compress(raw)};
    case Stored::Patch: return {static_cast<int32_t>(entry.base->id), MakePatch(ToBytes(*entry.base), raw)};
    case Stored::Auto: break;
  }
  std::vector<Payload> choices{Encode(entry, Stored::Raw), Encode(entry, Stored::Lz4)};
  if (entry.base) choices.push_back(Encode(entry, Stored::Patch));
  // The first of equals wins, so Raw is kept when Lz4 only matches its size, and a patch must be
  // strictly smaller than both.
  return *std::ranges::min_element(choices, {}, [](const Payload& choice) { return choice.bytes.size(); });
}

void WriteEntry(MsgPackDataWriter& writer, const BundleEntry& entry) {
  const ConfBase& record = *entry.record;
  const Payload payload = Encode(entry, entry.stored);
  writer.BeginArray(5);
  writer.WriteI32(payload.format);
  writer.WriteU32(record.id);
  writer.WriteU32(Hash::CRC32(record.strid));
  writer.WriteI32(static_cast<int32_t>(record.CLASS_ID()));
  if (payload.format == ConfEntry::FMT_REGULAR) {
    record.write(writer);
  } else {
    writer.WriteRaw(payload.bytes);
  }
  writer.EndArray();
}

}  // namespace

Bytes WriteBundle(std::span<const BundleEntry> entries) {
  MsgPackDataWriter writer;
  writer.BeginArray(static_cast<int32_t>(entries.size()));
  for (const BundleEntry& entry : entries) WriteEntry(writer, entry);
  writer.EndArray();
  return writer.TakeBytes();
}

}  // namespace pack
