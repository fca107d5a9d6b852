// The 32 layers by which cameras and ray casts choose objects. A name gets its number on first use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;

namespace Layers {

inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kUi = 5;
inline constexpr LayerMask kAll = ~LayerMask{0};

constexpr LayerMask Bit(int layer) { return LayerMask{1} << (layer & 31); }

int Index(std::string_view name);
const std::string& Name(int layer);
LayerMask Mask(std::initializer_list<std::string_view> names);

}  // namespace Layers
}  // namespace engine
