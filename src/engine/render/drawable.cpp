/*
 * Turns a sorting layer's name into its place from back to front, less one: "Background" is -1,
 * "Default" 0 and "UI" 2.
 */
#include "engine/render/drawable.h"

#include "engine/reflect/value.h"

namespace engine {

int SortingLayerIndex(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kNames = {"Background", "Default", "Foreground", "UI"};
  const auto found = std::ranges::find(kNames, name);
  if (found == kNames.end()) throw Exception(UnknownName("sorting layer", name, {kNames.begin(), kNames.end()}));
  return static_cast<int>(found - kNames.begin()) - 1;
}

}  // namespace engine
