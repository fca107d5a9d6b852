// The game's own waits, beside the engine's. A plain wait for seconds is WaitSeconds, which allocates nothing.
#pragma once

#include <functional>

#include "core/prelude.h"

namespace mochi {

namespace Utils {

// Ends once the condition has held, frame after frame, for more than `delay` seconds. Takes a frame at least.
Routine WaitFor(std::function<bool()> condition, float delay);
// Ends as soon as the condition holds, or after `timeout` seconds.
Routine WaitUntil(std::function<bool()> condition, float timeout);

// The empty value for an empty list.
template <class List>
std::ranges::range_value_t<List> GetRandom(const List& list) {
  if (std::empty(list)) return {};
  return list[Random::Int(0, std::ssize(list))];
}

}  // namespace Utils

namespace EasingFunctions {

constexpr float easeInOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }

}  // namespace EasingFunctions

// Runs routines side by side on one host, and waits for the last of them.
class RoutineMultiRunner : public Object {
 public:
  explicit RoutineMultiRunner(const Ref<Component>& host) : runner_(host) {}
  // Released runners are handed out again, so that the board's many short animations make no new ones.
  static Ref<RoutineMultiRunner> Instantiate(const Ref<Component>& host);

  void Run(Routine routine);
  // After it the runner takes no more routines, and goes back to the pool: its holder must drop it.
  Routine WaitAndRelease();

 private:
  Link<Component> runner_;
  std::vector<RoutineHandle> running_;
};

}  // namespace mochi
