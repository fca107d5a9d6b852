#include "drive/census.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>

#include "drive/commands.h"
#include "engine/routine/task.h"
#include "engine/scene/scene.h"
#include "script/runtime/values/dyn_val.h"
#include "ui/window.h"

namespace drive {
namespace {

using namespace engine;

size_t CountComponents(const SceneObject::Children& objects, std::map<std::string, int>& names) {
  size_t count = 0;
  for (const Ref<SceneObject>& object : objects) {
    ++names[object->name()];
    count += object->components().size() + CountComponents(object->children(), names);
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

size_t ResidentKb() {
  size_t pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

}  // namespace

Census Census::Take() {
  Census census{.scene_objects = Scene::CountObjects(),
                .routines = Task::CountLive(),
                .windows = CountWindows(Scene::roots()),
                .script_values_made = static_cast<size_t>(tql::DynVal::pool_miss),
                .resident_kb = ResidentKb()};
  census.components = CountComponents(Scene::roots(), census.names);
  return census;
}

bool Census::SameCounts(const Census& other) const {
  return scene_objects == other.scene_objects && components == other.components && routines == other.routines &&
         windows == other.windows && script_values_made == other.script_values_made;
}

std::string Census::ToString() const {
  return fmt::format("{} objects, {} components, {} routines, {} windows, {} script values made, {} MB resident",
                     scene_objects, components, routines, windows, script_values_made, resident_kb / 1024);
}

const Command kCensus("census", "", [](Driver&, const Words&) { fmt::print("{}\n", Census::Take().ToString()); });

}  // namespace drive

namespace drive {

std::string Census::DifferenceFrom(const Census& before) const {
  std::map<std::string, std::pair<int, int>> counts;
  for (const auto& [name, count] : before.names) counts[name].first = count;
  for (const auto& [name, count] : names) counts[name].second = count;
  std::string text;
  for (const auto& [name, count] : counts) {
    if (count.first != count.second)
      text += fmt::format("{}{}: {} -> {}", text.empty() ? "" : ", ", name, count.first, count.second);
  }
  return text;
}

}  // namespace drive
