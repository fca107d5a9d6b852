/*
 * Turns layer names into numbers through one shared table of 32 slots, in which looking up an
 * unknown name claims a slot.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <array>

#include "engine/base/exception.h"
#include "engine/base/immortal.h"

namespace engine::Layers {
namespace {

constexpr int kFirstGameLayer = 8;

struct Table {
  Table() {
    names[kDefault] = "Default";
    names[kIgnoreRaycast] = "Ignore Raycast";
    names[kUi] = "UI";
  }
  std::array<std::string, 32> names;
};

}  // namespace

// New names take the first free slot from 8 on, so numbers depend on the order of first use. Once
// those 24 slots are taken, it throws.
int Index(std::string_view name) {
  auto& names = Immortal<Table>().names;
  auto found = std::ranges::find(names, name);
  if (found == names.end()) {
    found = std::find(names.begin() + kFirstGameLayer, names.end(), "");
    if (found == names.end()) throw Exception("No layer is left for \"" + std::string(name) + "\"");
    *found = name;
  }
  return static_cast<int>(found - names.begin());
}

const std::string& Name(int layer) { return Immortal<Table>().names.at(layer); }

// Registers unknown names on the way. "Default" and "UI" give bits 0 and 5, so 33.
LayerMask Mask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (const std::string_view name : names) mask |= Bit(Index(name));
  return mask;
}

}  // namespace engine::Layers
