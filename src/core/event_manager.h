// The hub of the gameplay events that quests track. A fire is synchronous, and goes in the order of subscription.
#pragma once

#include <map>

#include "core/event_type.h"
#include "core/prelude.h"

namespace mochi {

// To unsubscribe, pass the same handler again, or a new one of the same object and method: {this, &Task::OnEvent}.
class IEventManager : public Object {
 public:
  using Handler = Callback<EnumEventType>;

  // These throw for a number that is no EnumEventType.
  virtual void FireEvent(EnumEventType event_type) = 0;
  virtual void Subscribe(EnumEventType event_type, const Handler& handler) = 0;
  virtual void Unsubscribe(EnumEventType event_type, const Handler& handler) = 0;

  // For every type.
  virtual void Subscribe(const Handler& handler) = 0;
  virtual void Unsubscribe(const Handler& handler) = 0;
};

class EventManager : public IEventManager {
 public:
  EventManager();

  void FireEvent(EnumEventType event_type) override { Chain(event_type).Fire(event_type); }
  void Subscribe(EnumEventType event_type, const Handler& handler) override { Chain(event_type).Subscribe(handler); }
  void Unsubscribe(EnumEventType event_type, const Handler& handler) override {
    Chain(event_type).Unsubscribe(handler);
  }
  void Subscribe(const Handler& handler) override;
  void Unsubscribe(const Handler& handler) override;

 private:
  Event<EnumEventType>& Chain(EnumEventType event_type);

  std::map<EnumEventType, Event<EnumEventType>> handlers_;
};

namespace event_queue {

struct GameEvent {
  std::vector<std::string> tags;
};

}  // namespace event_queue
}  // namespace mochi
