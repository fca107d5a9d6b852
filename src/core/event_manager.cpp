/*
 * Keeps a separate handler chain for each event type, and routes calls for one type through a
 * checked lookup.
 */
#include "core/event_manager.h"

#include "core/containers/collections.h"

namespace mochi {

EventManager::EventManager() {
  // Indexing creates an empty chain. All must exist from the start, because Chain never adds one
  // and subscribing to every type walks only this map.
  for (const EnumEventType event_type : EnumUtil::GetValues<EnumEventType>()) handlers_[event_type];
}

void EventManager::Subscribe(const Handler& handler) {
  for (auto& [event_type, chain] : handlers_) chain.Subscribe(handler);
}

void EventManager::Unsubscribe(const Handler& handler) {
  for (auto& [event_type, chain] : handlers_) chain.Unsubscribe(handler);
}

Event<EnumEventType>& EventManager::Chain(EnumEventType event_type) {
  const auto found = handlers_.find(event_type);
  Error::Verify(found != handlers_.end(), "Unknown event type {0}", event_type);
  return found->second;
}

}  // namespace mochi
