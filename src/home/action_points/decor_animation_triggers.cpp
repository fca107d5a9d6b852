/*
 * Merges the named trigger sets into one list and draws from it at random.
 */
#include "home/action_points/decor_animation_triggers.h"

#include "app/engine.h"
#include "config/pets.h"
#include "config/store/extensible_configs.h"
#include "core/containers/collections.h"

namespace mochi {

DecorAnimationTriggers::DecorAnimationTriggers(const std::vector<std::string>& set_names) {
  for (const std::string& name : set_names) {
    // Looked up inside the loop, so an object made without names needs no config.
    const auto lists = Engine::conf().Get<ProtoAnimationTriggersLists>("@decor/decor_anim");
    const auto set = std::ranges::find(lists->sets, name, &ConfAnimationTriggersSet::name);
    if (set == lists->sets.end()) {
      Log::Errorf("Animation triggers set with name: {0} not found", name);
      continue;
    }
    // A trigger that two sets share is kept once, so it is no likelier to be drawn than the rest.
    for (const std::string& trigger : set->anims) ListExtensions::AddOnce(triggers_, trigger);
  }
  // Keeps the random draw from facing an empty list.
  if (triggers_.empty()) triggers_.push_back(DEFAULT_TRIGGER);
}

const std::string& DecorAnimationTriggers::GetRandomTrigger() const {
  return triggers_[Random::Int(0, std::ssize(triggers_))];
}

}  // namespace mochi
