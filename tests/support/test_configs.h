// Config stores for tests: written in place, in the source form of docs/content.md, or the game's own.
#pragma once

#include <string_view>

#include "config/store/extensible_configs.h"

namespace test {

// The bundle of only these entries, as MakeConfigs reads it.
mochi::Bytes CompileConfigs(std::string_view yaml);
// A store of only these entries. The ids and assets that they name need not exist. Throws with all other mistakes.
engine::Ref<mochi::ExtensibleConfigs> MakeConfigs(std::string_view yaml);
// The same, with the entries that the game leaves out as it reads a bundle, which the packer refuses: as a server that
// packs by other means may send them.
engine::Ref<mochi::ExtensibleConfigs> MakeUncheckedConfigs(std::string_view yaml);

// The game's configs. Those of the text are added, replace the ones of their ids, or amend them.
engine::Ref<mochi::ExtensibleConfigs> ContentConfigs(std::string_view yaml = "");

// Makes Configs::Load, and so LoadBundle and the dictionaries, read the packed content in place of downloaded files.
void ServePackedDataFiles();
// The packed content's copy of a downloaded file.
mochi::Bytes ReadPacked(const std::string& file);

}  // namespace test
