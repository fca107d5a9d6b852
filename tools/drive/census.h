// What the running game holds, counted: a count that grows over rounds of play that end in the same place is a leak.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace drive {

struct Census {
  size_t scene_objects = 0;  // Active or not.
  size_t components = 0;
  size_t routines = 0;  // Started and not yet over.
  size_t windows = 0;   // Made by the window layer, shown or not.
  // Script values ever made for their pool, which grows when values are not given back.
  size_t script_values_made = 0;
  // Kept by the assets' library until nothing else holds them and it is asked to drop them.
  std::vector<std::string> assets;
  size_t resident_kb = 0;
  size_t heap_kb = 0;                // Allocated and not yet freed.
  std::map<std::string, int> names;  // How many scene objects have each name.
  std::map<std::string, int> kinds;  // How many components there are of each class.

  static Census Take();

  // All but the resident memory, which the allocator keeps as it likes.
  bool SameCounts(const Census& other) const;
  std::string ToString() const;
  // The names and classes whose counts differ, as "name: before -> now", and the assets loaded or dropped since.
  std::string DifferenceFrom(const Census& before) const;
};

}  // namespace drive
