// Writes config records in the bundle form that mochi::Configs reads.
#pragma once

#include "config/conf_base.h"

namespace pack {

// Auto is the smallest of Raw, Lz4 and, where there is a base, Patch.
NAMED_ENUM(Stored, Auto, Inline, Raw, Lz4, Patch);

struct BundleEntry {
  const mochi::ConfBase* record;
  Stored stored = Stored::Auto;
  const mochi::ConfBase* base = nullptr;  // What a patch would rest on: another entry, which is not inline.
};

mochi::Bytes WriteBundle(std::span<const BundleEntry> entries);

}  // namespace pack
