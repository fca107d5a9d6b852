#include "quests/tutorial/tutorial_manager.h"

#include "analytics/analytics.h"
#include "app/blackboard/memory.h"
#include "app/engine.h"
#include "app/g.h"

namespace mochi {
namespace {

constexpr char M3_RAINBOW_DISABLED[] = "m3_rainbow_lock";
constexpr char HIDE_SHARE_BUTTON[] = "hide_share_button";

}  // namespace

void TutorialManager::SendM3Analytics(int level) {
  if (level < max_tracking_level) Analytics::SendTutorialEvent(Format("start_level_{0}", level));
}

bool TutorialManager::IsRunning() { return G::engine->tutorial_manager && !G::engine->tutorial_manager->is_finished(); }

bool TutorialManager::is_share_hidden() { return G::pmemory && G::pmemory->IsSet(HIDE_SHARE_BUTTON); }

bool TutorialManager::is_m3_rainbow_disabled() const { return G::pmemory->IsSet(M3_RAINBOW_DISABLED); }

void TutorialManager::set_is_m3_rainbow_disabled(bool disabled) {
  if (disabled) {
    G::pmemory->Set(M3_RAINBOW_DISABLED, true);
  } else {
    G::pmemory->Unset(M3_RAINBOW_DISABLED);
  }
}

}  // namespace mochi
