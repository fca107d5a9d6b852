// Small operations on any list, map or enumeration.
#pragma once

#include <algorithm>
#include <map>
#include <ranges>
#include <vector>

#include "engine/math/random.h"
#include "engine/reflect/enum_names.h"

namespace mochi {

namespace ArrayExtensions {

// -1 when it is not there.
int IndexOf(const auto& items, const auto& value) {
  const auto found = std::find(std::begin(items), std::end(items), value);
  return found == std::end(items) ? -1 : static_cast<int>(found - std::begin(items));
}

bool Contains(const auto& items, const auto& value) { return IndexOf(items, value) >= 0; }

// The selectors take an item and its index. A repeated key keeps its last value.
auto ToDictionary(const auto& items, const auto& key_selector, const auto& value_selector) {
  std::map<decltype(key_selector(items[0], 0)), decltype(value_selector(items[0], 0))> map;
  for (int i = 0; i < std::ssize(items); ++i)
    map.insert_or_assign(key_selector(items[i], i), value_selector(items[i], i));
  return map;
}

}  // namespace ArrayExtensions

using ArrayExtensions::Contains;
using ArrayExtensions::IndexOf;

namespace ListExtensions {

void AddOnce(auto& list, const auto& value) {
  if (!Contains(list, value)) list.push_back(value);
}

bool IsIntersects(const auto& list, const auto& other) {
  return std::ranges::any_of(other, [&](const auto& item) { return Contains(list, item); });
}

bool IsLast(const auto& list, const auto& element) { return !list.empty() && *std::prev(list.end()) == element; }

// The empty value after the last element, and for one that is not there.
template <class List>
typename List::value_type GetNextElement(const List& list, const auto& element) {
  const int index = IndexOf(list, element);
  return index < 0 || index + 1 == std::ssize(list) ? typename List::value_type() : list[index + 1];
}

// Clamps the index. The empty value for an empty list.
template <class List>
typename List::value_type GetSafe(const List& list, int index) {
  return list.empty() ? typename List::value_type() : list[std::clamp<int>(index, 0, std::ssize(list) - 1)];
}

// `count` different items in random order, or all of them in their own order when there are fewer. They are drawn
// from the game's one random source, so that a seeded run repeats.
template <class List>
std::vector<typename List::value_type> GetRandom(const List& list, int count) {
  std::vector<typename List::value_type> items(list.begin(), list.end());
  const int size = std::ssize(items);
  if (size < count) return items;
  for (int i = 0; i < count; ++i) std::swap(items[i], items[engine::Random::Int(i, size)]);
  items.erase(items.begin() + std::max(count, 0), items.end());
  return items;
}

}  // namespace ListExtensions

namespace DictionaryExtensions {

template <class Map>
typename Map::mapped_type GetOr(const Map& map, const auto& key, typename Map::mapped_type default_value = {}) {
  const auto found = map.find(key);
  return found == map.end() ? default_value : found->second;
}

}  // namespace DictionaryExtensions

namespace EnumUtil {

// Ascending as unsigned numbers, so negative values come last.
template <class Enum>
std::vector<Enum> GetValues() {
  std::vector<Enum> values = engine::EnumValues<Enum>();
  std::ranges::stable_sort(values, {}, [](Enum value) { return static_cast<uint32_t>(value); });
  return values;
}

}  // namespace EnumUtil
}  // namespace mochi
