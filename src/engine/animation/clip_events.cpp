/*
 * Finds the events that a clip passes between two times and later sends them to the player's
 * object. Collect may run several times, once for each clip that advances, and adds to the same
 * queue; Fire then empties it.
 */
#include "engine/animation/clip_events.h"

#include <fmt/format.h>

#include "engine/base/engine_log.h"
#include "engine/reflect/messages.h"
#include "engine/scene/component.h"

namespace engine {

void ClipEventQueue::Collect(const AnimationClip& clip, double from, double to) {
  if (clip.events().empty() || to <= from) return;
  if (!clip.repeats() || clip.length() <= 0) {
    // At the end the span is opened to infinity, so an event exactly there is due. With length 1,
    // a step from 0.9 to 1 passes an event at 1, and the next step, from 1, is refused. A start at
    // 0 is let through for clips of no length.
    if (from < clip.length() || from == 0) CollectRound(clip, 0, from, to < clip.length() ? to : kInfinity);
    return;
  }
  // An event at the very end of the round before may still be due.
  const double first = std::max(std::floor(from / clip.period()) - 1, 0.0);
  for (double round = first; round * clip.period() < to; ++round) CollectRound(clip, round * clip.period(), from, to);
}

void ClipEventQueue::CollectRound(const AnimationClip& clip, double start, double from, double to) {
  for (const ClipEvent& event : clip.events()) {
    if (start + event.time >= from && start + event.time < to) passed_.push_back({&clip, &event});
  }
}

void ClipEventQueue::Fire(const Component& player) {
  // A method may advance the same player, and so fill the queue anew.
  std::vector<Passed> firing;
  firing.swap(passed_);
  for (const Passed& passed : firing) {
    // An earlier method may have destroyed the player; the remaining events are then dropped.
    if (player.is_destroyed()) break;
    Guarded([&] {
      const Ref<SceneObject> object = player.object();
      if (SendMessage(*object, passed.event->method, passed.event->argument)) return;
      EngineLog::Warning(fmt::format("Nothing on '{}' takes the event '{}' of the clip '{}'", object->path(),
                                     passed.event->method, passed.clip->name()));
    });
  }
  firing.clear();
  // Hands the emptied buffer back for reuse, unless a method has queued new events, which must
  // stay.
  if (passed_.empty()) passed_.swap(firing);
}

}  // namespace engine
