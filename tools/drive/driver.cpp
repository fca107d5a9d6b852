/*
 * Runs the game one fixed frame at a time, and turns a player's acts and waits into frames. Input
 * goes into InputFeed and then through DeliverInput, which refuses to go on once the game has quit
 * or is paused, and otherwise runs the frame that takes it up. Waits and named taps look at the
 * scene, step, and look again until they succeed or run out of frames. Step is where a logged
 * exception, kept by a hook on the log, becomes a throw.
 */
#include "drive/driver.h"

#include <fmt/format.h>

#include <csignal>
#include <mutex>

#include "desktop/launch/client.h"
#include "drive/data_folder.h"
#include "drive/disk_faults.h"
#include "drive/prepared_game.h"
#include "drive/scene_queries.h"
#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/input/input_feed.h"
#include "engine/input/pointer.h"
#include "engine/render/screen.h"
#include "engine/scene/frame.h"
#include "engine/scene/time.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/ui/controls/input_field.h"

namespace drive {
namespace {

using namespace engine;

constexpr int kFrameRate = 60;
constexpr float kFrameTime = 1.0f / kFrameRate;
constexpr int kTapPatience = 5 * kFrameRate;
constexpr int kTapFrames = 3;

int Frames(float seconds) { return RoundToInt(seconds * kFrameRate); }

// Between a shot's pixels and the game's, either way.
Vec2 Flip(Vec2 point) { return {point.x, Screen::size().y - point.y}; }

// Any thread may log.
class ExceptionWatch {
 public:
  ExceptionWatch() {
    EngineLog::AddHook([this](const LogEntry& entry) {
      const std::lock_guard lock(mutex_);
      // Only the first is kept until Take empties the slot, so that what follows from it does not
      // hide it.
      if (entry.type == LogType::Exception && !first_) first_ = entry.text;
    });
  }

  std::optional<std::string> Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(first_, std::nullopt);
  }

 private:
  std::mutex mutex_;
  std::optional<std::string> first_;
};

}  // namespace

Driver::Driver(desktop::Options options) : data_(std::make_unique<DataFolder>(options.data_dir)) {
  options.data_dir = data_->path();
  options.seed = options.seed.value_or(1);
  if (options.language.empty()) options.language = "en";
  // Drops an exception left from an earlier driver in this process, which would otherwise fail
  // this one's first Step.
  Immortal<ExceptionWatch>().Take();
  // Comes before the prepared game and the client, so that the time they read is already the
  // stepped one.
  data_->StartClock();
  if (options.prepared) PrepareNewGame(options.levels_won);
  client_ = std::make_unique<desktop::Client>(
      options, options.unseen ? desktop::Window::Mode::Unseen : desktop::Window::Mode::Offscreen);
  Step();
}

// A disk that fails under the game is mended once the game is gone, so that a fresh folder goes with it.
Driver::~Driver() {
  // The disk may still be failing here, but its faults spare the clock's file.
  data_->SaveClock();
  client_.reset();
  MendDisk();
}

void Driver::Step(int frames) {
  for (int i = 0; i < frames && !Application::quit_requested(); ++i) {
    Application::is_paused() ? Time::SkipDeviceClock(kFrameTime) : Frame::Run(kFrameTime);
    if (after_frame) after_frame();
    // Taken even when exceptions are tolerated, so that an old one is not thrown once tolerance is
    // switched off.
    const auto exception = Immortal<ExceptionWatch>().Take();
    if (exception && !tolerates_exceptions) throw Exception("The game logged an exception: " + *exception);
  }
}

void Driver::Wait(float seconds) { Step(Frames(seconds)); }

void Driver::Until(const std::function<bool()>& condition, std::string_view what) {
  // Counts steps, so it also runs out while the game is paused: a timeout of 60 allows 3600 of
  // them, with a last look after the final one. A condition that already holds costs no frame.
  for (int left = Frames(timeout); !condition(); --left) {
    if (Application::quit_requested()) throw Exception(fmt::format("The game quit while waiting for {}", what));
    if (left <= 0) throw Exception(fmt::format("Timed out waiting for {}", what));
    Step();
  }
}

Driver::ObjectRef Driver::Until(std::string_view name) {
  Until([&] { return static_cast<bool>(Find(name)); }, fmt::format("'{}'", name));
  return Find(name);
}

void Driver::Gone(std::string_view name) {
  Until([&] { return !Find(name); }, fmt::format("'{}' to go", name));
}

void Driver::Tap(std::string_view name) {
  TapFirstReachable(name, [&] { return FindAll(name); });
}

void Driver::Tap(const ObjectRef& object) {
  TapFirstReachable(object->name(), [&] { return std::vector<ObjectRef>(object ? 1 : 0, object); });
}

void Driver::TapFirstReachable(std::string_view name, const std::function<std::vector<ObjectRef>()>& candidates) {
  std::optional<Vec2> last_place;
  for (int left = kTapPatience;; --left, Step()) {
    const std::vector<ObjectRef> objects = candidates();
    const auto reachable =
        std::ranges::find_if(objects, [](const ObjectRef& object) { return !ObstacleToTap(*object); });
    if (reachable != objects.end()) {
      const Vec2 place = PlaceOf(*reachable);
      // Waits for two looks less than a pixel apart: a button seen at x 100, 140 and 140.4 is
      // tapped at the third. One that never settles is tapped where it is after 300 steps.
      if (left == 0 || (last_place && Distance(*last_place, place) < 1)) return Tap(place);
      last_place = place;
    } else if (left == 0) {
      // None was free in this same look, so the front one always has an obstacle to name.
      throw Exception(
          fmt::format("'{}' {}", name, objects.empty() ? "is not there" : *ObstacleToTap(*objects.front())));
    }
  }
}

void Driver::Tap(Vec2 point) {
  Press(point);
  Step(kTapFrames - 1);
  Release();
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
  Press(from);
  // Even a drag of 0 seconds makes one move, so that the pointer is at `to` before the release.
  // The default 0.25 seconds gives 15 moves.
  const int frames = std::max(Frames(seconds), 1);
  for (int i = 1; i <= frames; ++i) Move(Lerp(from, to, static_cast<float>(i) / frames));
  Release();
}

void Driver::Press(Vec2 point) {
  Move(point);
  InputFeed::Press();
  DeliverInput();
}

void Driver::Move(Vec2 point) {
  InputFeed::MovePointer(Flip(point));
  DeliverInput();
}

void Driver::Release() {
  InputFeed::Release();
  DeliverInput();
}

void Driver::Wheel(float notches) {
  InputFeed::TurnWheel(notches);
  DeliverInput();
}

void Driver::Type(std::string_view text) {
  if (!InputField::focused()) throw Exception("No field has the keyboard");
  InputFeed::Type(std::string(text));
  DeliverInput();
}

void Driver::Key(engine::Key key) {
  InputFeed::Press(key);
  DeliverInput();
  InputFeed::Release(key);
  // Not DeliverInput, which would throw if the key, such as Escape, has just quit the game.
  Step();
}

void Driver::DeliverInput() {
  // Monkey::Play compares this text with its kQuitRefusal to tell a quit from a failure, so the
  // two must stay the same.
  if (Application::quit_requested()) throw Exception("The game has quit");
  if (Application::is_paused()) throw Exception("The game is paused");
  Step();
}

void Driver::Pause() { Application::SetPaused(true); }

void Driver::Resume() {
  Application::SetPaused(false);
  Step();
}

void Driver::Skip(double seconds) {
  Time::SkipDeviceClock(seconds);
  Step();
}

void Driver::Kill() {
  // No destructor runs after SIGKILL, so the clock and the buffered output are written by hand; a
  // temporary folder stays behind.
  data_->SaveClock();
  std::fflush(nullptr);
  std::raise(SIGKILL);
  std::abort();
}

Driver::ObjectRef Driver::Find(std::string_view name) const {
  const std::vector<ObjectRef> found = FindAll(name);
  return found.empty() ? nullptr : found.front();
}

Driver::ObjectRef Driver::Get(std::string_view name) const {
  if (ObjectRef object = Find(name)) return object;
  // A second search that includes inactive objects tells a hidden one from a missing one.
  throw Exception(
      fmt::format("'{}' {}", name, FindAll(name, Inactive::Include).empty() ? "is not there" : "is not active"));
}

Vec2 Driver::PlaceOf(const ObjectRef& object) const {
  const std::optional<Vec2> place = Pointer::PlaceOf(*object);
  if (!place) throw Exception(fmt::format("No camera sees '{}'", object->path()));
  return Flip(*place);
}

std::string Driver::Text(std::string_view name) const {
  const ObjectRef object = Get(name);
  if (const Ref<InputField> field = object->GetComponent<InputField>()) return field->text();
  if (const Ref<Label> label = object->GetComponent<Label>()) return label->text();
  std::vector<std::string> lines;
  for (const Ref<Label>& label : object->GetComponentsInChildren<Label>()) lines.push_back(label->text());
  if (lines.empty()) throw Exception(fmt::format("'{}' shows no text", name));
  return fmt::format("{}", fmt::join(lines, "\n"));
}

void Driver::Shot(const std::filesystem::path& png) {
  if (png.has_parent_path()) engine::MakeFolders(png.parent_path());
  client_->window().SavePng(png);
}

bool Driver::Present() {
  const int64_t before = client_->window().presents();
  client_->window().Present();
  return client_->window().presents() != before;
}

}  // namespace drive
