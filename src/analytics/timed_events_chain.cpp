/*
 * Follows one configured list of events, reporting for the awaited one how long it took since the
 * step before. Other events pass without effect, and the list is walked by name.
 */
#include "analytics/timed_events_chain.h"

#include "app/blackboard/memory.h"

namespace mochi {

TimedEventsChain::TimedEventsChain(ConfEventChain conf, Ref<Memory> memory)
    : conf_(std::move(conf)), memory_(std::move(memory)) {}

std::optional<TimedEventsChain::CompletedStep> TimedEventsChain::HandleEvent(std::string_view event_name,
                                                                             uint32_t timestamp) {
  if (waiting_from_.empty()) Start(timestamp);
  if (waiting_for_.empty() || event_name != waiting_for_) return std::nullopt;

  // The min keeps the unsigned difference from wrapping when the clock goes back: waiting since
  // 100, an event at 130 gives 30, and one at 90 gives 0.
  const CompletedStep step{waiting_from_, timestamp - std::min(waiting_at_, timestamp)};
  waiting_from_ = event_name;
  waiting_for_ = GetNextEvent(event_name);
  waiting_at_ = timestamp;
  return step;
}

void TimedEventsChain::Start(uint32_t timestamp) {
  // Set before the early returns, so Start runs only once per object.
  waiting_from_ = "startOf." + conf_.id;
  if (conf_.events.empty()) return Log::Errorf("The event chain '{0}' has no events", conf_.id);
  if (memory_->IsSet(conf_.id)) return;
  memory_->Set(conf_.id, 1);
  waiting_for_ = conf_.events.front();
  waiting_at_ = timestamp;
}

std::string TimedEventsChain::GetNextEvent(std::string_view event_name) const {
  const auto next = std::ranges::next(std::ranges::find(conf_.events, event_name), 1, conf_.events.end());
  return next == conf_.events.end() ? "" : *next;
}

}  // namespace mochi
