// The game's small vocabulary for stamps, flags, vectors and colours.
#pragma once

#include <chrono>
#include <span>

#include "core/prelude.h"

namespace mochi {

namespace GameExtensions {

// Seconds since 1970, UTC, to an instant and back. Time::ToLocal gives its local date.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
template <class Duration>
double ToStamp(std::chrono::sys_time<Duration> date) {
  return std::chrono::duration<double>(date.time_since_epoch()).count();
}
inline DateTime ToDate(double time_stamp) {
  return DateTime(std::chrono::milliseconds(ToInt<int64_t>(std::round(time_stamp * 1000))));
}

inline float Megabytes(uint32_t bytes) { return bytes / 1024.0f / 1024.0f; }
inline bool RollRandom(float probability) { return probability >= Random::Float(); }
inline bool IsSet(int32_t n) { return n != -1; }
inline bool Yes(int32_t n) { return n > 0; }
inline bool No(int32_t n) { return n <= 0; }
inline int32_t Int(int32_t n) { return Yes(n); }

}  // namespace GameExtensions

// Flags as the saved game stores them.
namespace DbExtensions {

inline uint32_t ToUint(bool value) { return value; }
inline bool ToBool(uint32_t value) { return value == 1; }

}  // namespace DbExtensions

namespace NumberExtensions {

inline bool IsAboutEqual(float it, float other, float delta) { return std::abs(it - other) < delta; }

}  // namespace NumberExtensions

namespace Extensions {

// Bits count modulo 32.
inline bool BitIsSet(uint32_t self, int bit) { return self >> (bit & 31) & 1; }
inline uint32_t BitSet(uint32_t self, int bit, bool flag) {
  const uint32_t mask = 1u << (bit & 31);
  return flag ? self | mask : self & ~mask;
}
uint32_t GetUint(std::span<const bool> bits);
void SetUint(std::span<bool> bits, uint32_t value);

// `index` is at most the list's size, where a new item is made.
auto& AddOrReuse(auto& list, size_t index) { return index == list.size() ? list.emplace_back() : list.at(index); }
void Trim(auto& list, size_t count) { list.erase(list.begin() + std::min(count, list.size()), list.end()); }

// The mark for no point.
inline bool Empty(Vec3 v) { return v == Vec3(-kInfinity); }
// Between the ground plane and space.
inline Vec2 FromXZ(Vec3 v) { return {v.x, v.z}; }
inline Vec3 FromXY(Vec2 v) { return {v.x, 0, v.y}; }
inline Vec3 ToXZ(Vec3 v) { return {v.x, 0, v.z}; }
inline Vec3 ToXY(Vec3 v, float z) { return {v.x, v.y, z}; }
inline Quat ToQuaternion(Vec4 v) { return {v.w, v.x, v.y, v.z}; }
inline Vec4 ToVector4(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline bool Contains(const Bounds& bounds, const Bounds& target) {
  return bounds.Contains(target.min()) && bounds.Contains(target.max());
}

// A saturated colour that is always the same for the same number.
Color AsColor(int32_t n);

}  // namespace Extensions

namespace ColorExtensions {

inline constexpr Color invisible{1, 1, 1, 0};

// "RRGGBB", after an optional "#" and then an optional "0x".
Color ParseHEX(std::string_view hexstring, uint8_t alpha = 255);

}  // namespace ColorExtensions

namespace ColorUtil = ColorExtensions;

}  // namespace mochi
