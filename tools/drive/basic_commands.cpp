// The commands that need nothing of the game itself.

#include <fmt/format.h>

#include "drive/commands.h"
#include "drive/driver.h"
#include "drive/scene_queries.h"
#include "engine/assets/template.h"
#include "engine/reflect/codec.h"
#include "engine/scene/scene.h"

namespace drive {
namespace {

using namespace engine;

// Two leading numbers are taken as a point; anything else is the name of an object, spaces
// included. With no words at all, all() throws.
void Tap(Driver& driver, const Words& words) {
  words.IsNumber(0) && words.IsNumber(1) ? driver.Tap(words.Point(0)) : driver.Tap(words.all());
}

void PressKey(Driver& driver, const Words& words) { driver.Key(ReadValue<Key>(Value::Scalar(words[0]))); }

// A given name also finds inactive objects and prints a tree for each match. Finding nothing is an
// error only if a name was given; an empty scene prints nothing.
void PrintTree(Driver&, const Words& words) {
  const SceneObject::Children roots = words.size() == 0 ? Scene::roots() : FindAll(words.all(), Inactive::Include);
  if (roots.empty() && words.size() > 0) throw Exception(fmt::format("'{}' is not there", words.all()));
  for (const Ref<SceneObject>& root : roots) fmt::print("{}", DescribeTree(*root));
}

void PrintPlace(Driver& driver, const Words& words) {
  const Vec2 place = driver.PlaceOf(driver.Get(words.all()));
  fmt::print("{} {}\n", RoundToInt(place.x), RoundToInt(place.y));
}

// Path and parent are read as separate words, so either needs quotes if it has spaces. The step
// gives the new object a frame before the next command runs.
void Spawn(Driver& driver, const Words& words) {
  Instantiate(words[0], words.size() > 1 ? driver.Get(words[1]) : nullptr);
  driver.Step();
}

// For what lasts a moment, such as a flight: the picture is taken while the later commands run, a few frames after
// an object of that name has come.
void ShotWhen(Driver& driver, const Words& words) {
  constexpr int kFramesAfter = 6;
  // Shared because the callback outlives this function and, not being mutable, could not change a
  // counter captured by value.
  auto frames_seen = std::make_shared<int>(0);
  if (words.size() < 2) throw Exception("shot-when takes a file and a name");
  // The name is all that follows the file and one blank, so it may have spaces: "a.png Big Button"
  // gives "Big Button".
  const std::string name = words.all().substr(words.all().find(words[0]) + words[0].size() + 1);
  // Setting the hook replaces the one before it, so a second shot-when cancels a first that is
  // still waiting.
  driver.after_frame = [&driver, name, png = std::filesystem::path(words[0]), frames_seen] {
    if (*frames_seen > kFramesAfter) return;
    *frames_seen = driver.Find(name) ? *frames_seen + 1 : 0;
    // The count is 1 on the first frame with the object and 7 six frames later, when the shot is
    // taken. An object that vanishes sooner resets it to 0. Once past the limit it stays there, so
    // there is one shot per command.
    if (*frames_seen > kFramesAfter) driver.Shot(png);
  };
}

// Building each entry registers it, so the array itself is never read. The lambdas must capture
// nothing, as a command holds a plain function pointer.
const Command kCommands[] = {
    {"wait", "SECONDS", [](Driver& driver, const Words& words) { driver.Wait(words.Number(0)); }},
    {"until", "NAME", [](Driver& driver, const Words& words) { driver.Until(words.all()); }},
    {"gone", "NAME", [](Driver& driver, const Words& words) { driver.Gone(words.all()); }},
    {"timeout", "SECONDS", [](Driver& driver, const Words& words) { driver.timeout = words.Number(0); }},
    {"tap", "NAME | X Y", Tap},
    {"drag", "X1 Y1 X2 Y2", [](Driver& driver, const Words& words) { driver.Drag(words.Point(0), words.Point(2)); }},
    {"press", "X Y", [](Driver& driver, const Words& words) { driver.Press(words.Point(0)); }},
    {"move", "X Y", [](Driver& driver, const Words& words) { driver.Move(words.Point(0)); }},
    {"release", "", [](Driver& driver, const Words&) { driver.Release(); }},
    {"wheel", "N", [](Driver& driver, const Words& words) { driver.Wheel(words.Number(0)); }},
    {"type", "TEXT", [](Driver& driver, const Words& words) { driver.Type(words.all()); }},
    {"key", "NAME", PressKey},
    {"pause", "", [](Driver& driver, const Words&) { driver.Pause(); }},
    {"resume", "", [](Driver& driver, const Words&) { driver.Resume(); }},
    {"skip", "SECONDS", [](Driver& driver, const Words& words) { driver.Skip(words.Number(0)); }},
    {"spawn", "PATH [PARENT]", Spawn},
    {"tree", "[NAME]", PrintTree},
    {"where", "NAME", PrintPlace},
    {"text", "NAME", [](Driver& driver, const Words& words) { fmt::print("{}\n", driver.Text(words.all())); }},
    {"shot", "FILE.png", [](Driver& driver, const Words& words) { driver.Shot(words.all()); }},
    {"shot-when", "FILE.png NAME", ShotWhen},
};

}  // namespace
}  // namespace drive
