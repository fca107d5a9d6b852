// Small operations on config records.
#pragma once

#include "config/downloads.h"
#include "config/geometry.h"
#include "config/scripts.h"

namespace mochi {

namespace RangeExtensions {

// From `min` up to, but without, `max`.
int32_t Rand(const Range& range);

}  // namespace RangeExtensions

namespace GameExtensions {

inline bool Empty(ConfRange range) { return range.min == range.max; }
inline ConfRange Multiply(ConfRange range, float k) { return {range.min * k, range.max * k}; }
inline ConfRange Add(ConfRange range, float k) { return {range.min + k, range.max + k}; }
inline ConfRange Add(ConfRange range, ConfRange k) { return {range.min + k.min, range.max + k.max}; }
inline float Center(ConfRange range) { return (range.min + range.max) * 0.5f; }
float Random(ConfRange range);

inline engine::Vec2 ToVector2(const schema::Vec2& point) { return point; }

// Throws when the summary has no group for the platform.
const std::vector<ConfDlcItem>& GetItems(const ConfDlcSummary& summary, std::string_view platform);
uint32_t GetTotalSize(std::span<const ConfDlcItem> dlcs);

inline bool IsEmpty(const ConfScript& script) { return script == ConfScript{}; }
inline bool IsEqual(const ConfScript& script, const ConfScript& other) { return script == other; }
// What an agent knows a started script by: its live function if it has one, else its two ids.
int32_t GetId(const ConfScript& script);

}  // namespace GameExtensions
}  // namespace mochi
