/*
 * Writes a small store to a temporary folder, damages it in many ways and checks that reading it
 * back reports the damage. Encode builds the intact bytes, Open lists the assets, and each
 * source's read decodes one of them. An error may come from either step, so both are tried
 * together.
 */
#include "engine/assets/resource_store.h"

#include <gmock/gmock.h>

#include "engine/assets/text_asset.h"
#include "pack/files.h"
#include "support/damage.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

using testing::StartsWith;

std::string NoteFields(const std::string& text) {
  Value fields = Value::Map();
  fields.Set("text", Value::Text(text));
  return ResourceStore::EncodeValue(fields);
}

// Reads every asset, as a game that used them all would.
std::string ErrorOfReadingAll(const std::filesystem::path& folder) {
  try {
    // Open stands inside the try as well, since some damage already shows there and the rest only
    // in read.
    for (const AssetSource& source : ResourceStore::Open(folder)) source.read();
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return "no error";
}

TEST(ResourceStore, EverySmallChangeIsFoundAtOpeningOrWhenItsAssetIsRead) {
  const test::TempDir folder;
  const std::filesystem::path store = folder / ResourceStore::kFileName;
  const ResourceStore::Entry assets[] = {{"notes/a", "TextAsset", NoteFields("Hello")},
                                         {"notes/b", "TextAsset", NoteFields("A longer note, which is packed")}};
  const std::string intact = ResourceStore::Encode(assets);
  pack::WriteFile(store, intact);
  const std::vector<AssetSource> sources = ResourceStore::Open(folder.path());
  ASSERT_EQ(sources.size(), 2u);
  // The intact store has to read back first, or the errors expected below would prove nothing.
  EXPECT_EQ(sources[1].read().At("text").AsText(), "A longer note, which is packed");

  for (const test::Damage& damage : test::SmallChanges({intact.begin(), intact.end()})) {
    pack::WriteFile(store, {reinterpret_cast<const char*>(damage.bytes.data()), damage.bytes.size()});
    // An unnoticed change would give "no error", which fails the prefix check, and so would an
    // error without the store's path.
    EXPECT_THAT(ErrorOfReadingAll(folder.path()), StartsWith(store.string() + " is damaged: ")) << damage.what;
  }

  std::string damaged = intact;
  // One flipped bit must be blamed on the asset that holds it: notes/a is read before it and still
  // passes.
  damaged[damaged.size() - 6] ^= 0x01;  // The last byte of the last asset's fields, before its checksum.
  pack::WriteFile(store, damaged);
  EXPECT_EQ(ErrorOfReadingAll(folder.path()),
            store.string() + " is damaged: its asset 'notes/b' does not match its checksum");
}

}  // namespace
}  // namespace engine
