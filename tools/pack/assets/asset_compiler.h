// From source files to loadable assets: expands, substitutes, bakes, and then checks by loading everything.
#pragma once

#include <span>
#include <vector>

#include "engine/assets/resource_store.h"
#include "pack/pack_step.h"

namespace pack {

// The files of the folders templates/ and assets/.
std::vector<engine::Value> LoadAssetSources(PackContext& context);

// Adds what the files declare to engine::Assets, and returns it. Mistakes are reported to the context.
// `bases` can be extended and their constants used, but they are not compiled.
std::vector<engine::ResourceStore::Entry> CompileAssets(PackContext& context, std::span<const engine::Value> files,
                                                        std::span<const engine::Value> bases = {});

}  // namespace pack
