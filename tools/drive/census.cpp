/*
 * Walks the live scene and asks the runtime for its totals, to give one snapshot that can be
 * compared with another. The census command prints a snapshot and, with "diff", keeps it as the
 * baseline for the next such call.
 */
#include "drive/census.h"

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <tuple>

#include "drive/commands.h"
#include "engine/assets/assets.h"
#include "engine/base/exception.h"
#include "engine/routine/task.h"
#include "engine/scene/scene.h"
#include "script/runtime/values/dyn_val.h"
#include "ui/window.h"

namespace drive {
namespace {

using namespace engine;

// Returns the number of components in the whole subtree and, on the way, adds each object and
// component to the tallies by name and class in the census.
size_t CountComponents(const SceneObject::Children& objects, Census& census) {
  size_t count = 0;
  for (const Ref<SceneObject>& object : objects) {
    ++census.names[object->name()];
    for (const auto& component : object->components()) {
      const Component& kind = *component;
      // typeid needs the dereferenced object to give its actual class rather than the base.
      ++census.kinds[ShortTypeName(typeid(kind))];
    }
    count += object->components().size() + CountComponents(object->children(), census);
  }
  return count;
}

size_t CountWindows(const SceneObject::Children& objects) {
  size_t count = 0;
  for (const Ref<SceneObject>& object : objects) {
    count += object->GetComponents<mochi::Window>().size() + CountWindows(object->children());
  }
  return count;
}

size_t HeapKb() { return mallinfo2().uordblks / 1024; }

size_t ResidentKb() {
  size_t pages = 0, resident = 0;
  // The second field of statm is the resident size in pages: 25600 pages of 4096 bytes make 102400
  // KB.
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

}  // namespace

Census Census::Take() {
  Census census{.scene_objects = Scene::CountObjects(),
                .routines = Task::CountLive(),
                .windows = CountWindows(Scene::roots()),
                .script_values_made = static_cast<size_t>(tql::DynVal::pool_miss),
                .assets = Assets::LoadedPaths(),
                .resident_kb = ResidentKb(),
                .heap_kb = HeapKb()};
  // Done after the initializer because the walk also fills the maps of the census, which must
  // exist by then.
  census.components = CountComponents(Scene::roots(), census);
  return census;
}

bool Census::SameCounts(const Census& other) const {
  // Only these five totals are compared. One object replaced by another of a different name still
  // counts as the same; DifferenceFrom shows such a change.
  return scene_objects == other.scene_objects && components == other.components && routines == other.routines &&
         windows == other.windows && script_values_made == other.script_values_made;
}

std::string Census::ToString() const {
  return fmt::format(
      "{} objects, {} components, {} routines, {} windows, {} script values made, {} assets loaded, {} MB heap, {} MB "
      "resident",
      scene_objects, components, routines, windows, script_values_made, assets.size(), heap_kb / 1024,
      resident_kb / 1024);
}

// With "diff", also what changed since the last census that asked for it.
void PrintCensus(Driver&, const Words& words) {
  static Census last;
  const Census now = Census::Take();
  fmt::print("{}\n", now.ToString());
  if (words.size() > 0 && words[0] == "diff") {
    // The first "diff" has no baseline, so it only stores one. A plain census leaves the baseline
    // alone.
    if (!last.names.empty()) fmt::print("changed: {}\n", now.DifferenceFrom(last));
    last = now;
  }
}

const Command kCensus("census", "[diff]", PrintCensus);

}  // namespace drive

namespace drive {

std::string Census::DifferenceFrom(const Census& before) const {
  std::string text;
  for (const auto [now, then] : {std::pair(&names, &before.names), std::pair(&kinds, &before.kinds)}) {
    // A name missing on one side keeps the default 0, so new and vanished names show up as "Chip:
    // 0 -> 3" or "Chip: 3 -> 0".
    std::map<std::string, std::pair<int, int>> counts;
    for (const auto& [name, count] : *then) counts[name].first = count;
    for (const auto& [name, count] : *now) counts[name].second = count;
    for (const auto& [name, count] : counts) {
      if (count.first != count.second)
        text += fmt::format("{}{}: {} -> {}", text.empty() ? "" : ", ", name, count.first, count.second);
    }
  }
  for (const auto& [from, to, sign] :
       {std::tuple(&before.assets, &assets, '+'), std::tuple(&assets, &before.assets, '-')}) {
    std::vector<std::string> changed;
    // Yields what is in `to` but not in `from`; the swapped second pass gives the dropped assets.
    // Both lists must be sorted.
    std::ranges::set_difference(*to, *from, std::back_inserter(changed));
    for (const std::string& path : changed) text += fmt::format("{}{}{}", text.empty() ? "" : ", ", sign, path);
  }
  return text;
}

}  // namespace drive
