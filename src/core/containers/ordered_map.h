// A small map that is walked in the order its keys were added, for wherever that order can be seen.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace mochi {

// Lookups are linear, and any change may move the values.
template <class Key, class T>
class OrderedMap {
 public:
  using mapped_type = T;
  using value_type = std::pair<Key, T>;

  auto begin() { return entries_.begin(); }
  auto begin() const { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  auto find(const auto& key) { return std::find_if(begin(), end(), Has(key)); }
  auto find(const auto& key) const { return std::find_if(begin(), end(), Has(key)); }
  bool contains(const auto& key) const { return find(key) != end(); }

  T& operator[](const Key& key) {
    const auto found = find(key);
    return (found == end() ? entries_.emplace_back(key, T()) : *found).second;
  }
  bool erase(const Key& key) {
    const auto found = find(key);
    if (found == end()) return false;
    entries_.erase(found);
    return true;
  }
  void clear() { entries_.clear(); }

 private:
  static auto Has(const auto& key) {
    return [&key](const value_type& entry) { return entry.first == key; };
  }

  std::vector<value_type> entries_;
};

}  // namespace mochi
