// Plays the whole game on a fixed step with no window, as a player would: by looking for things and tapping them.
//
// A name is an object's name or the end of its path, where " (copy)" may be left out. Points are pixels from the top
// left, as in a shot. Whatever cannot be done throws, and so does a frame in which the game logs an exception.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/launch/options.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace desktop {
class Client;
}

namespace drive {

class DataFolder;

class Driver {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  // Starts the game and runs its first frame. So that runs repeat, what the options leave open is fixed: English,
  // seed 1, and an empty data folder that is removed at the end. The device's clock goes on from the folder's last run.
  explicit Driver(desktop::Options options = {});
  Driver(const Driver&) = delete;
  ~Driver();

  // While the game is paused, only the device's clock moves.
  void Step(int frames = 1);
  void Wait(float seconds);
  // `what` completes "Timed out waiting for ...".
  void Until(const std::function<bool()>& condition, std::string_view what = "a condition");
  // Until an active object has the name, or none has.
  ObjectRef Until(std::string_view name);
  void Gone(std::string_view name);

  // A real press and release at the object's place. Gives it a moment to appear and settle, and fails if it is then
  // still missing, off the screen, covered or not usable.
  void Tap(std::string_view name);
  void Tap(const ObjectRef& object);
  void Tap(engine::Vec2 point);
  void Drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.25f);
  void Press(engine::Vec2 point);
  void Move(engine::Vec2 point);
  void Release();
  void Wheel(float notches);
  void Type(std::string_view text);
  void Key(engine::Key key);

  void Pause();
  void Resume();
  // Moves the device's clock on, and not the game's.
  void Skip(double seconds);
  // Ends the process as a dead battery would, with no chance to save.
  [[noreturn]] void Kill();

  // The first active object of that name. Find gives null, and Get throws, when there is none.
  ObjectRef Find(std::string_view name) const;
  ObjectRef Get(std::string_view name) const;
  engine::Vec2 PlaceOf(const ObjectRef& object) const;
  // Of the object's input field or label; or else of the labels below it, a line each.
  std::string Text(std::string_view name) const;
  void Shot(const std::filesystem::path& png);
  // Shows the frame as the window does after each, which draws nothing when the screen would show just what it
  // shows: true when it drew.
  bool Present();

  float timeout = 60;  // Of the waits, in the game's seconds.
  bool tolerates_exceptions = false;
  // A journey's own watch on the game, run after each frame.
  std::function<void()> after_frame;

 private:
  void TapFirstReachable(std::string_view name, const std::function<std::vector<ObjectRef>()>& candidates);
  void DeliverInput();

  std::unique_ptr<DataFolder> data_;
  std::unique_ptr<desktop::Client> client_;
};

}  // namespace drive
