/*
 * Loads the profile when the component starts, refills its lives once a second, and writes it back
 * whenever a page is shown or a level is won. The profile is shared by the refill, the first-pass
 * setup and OnWinLevel, so OnWinLevel may be called only after OnStart has loaded it. `main` is
 * set earlier, in OnCreate, and does not show that the profile is there.
 */
#include "m3/flow/levels/profile_assistant.h"

#include <charconv>

#include "app/engine.h"
#include "app/g.h"
#include "core/scene/components.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "engine/ui/controls/slider.h"
#include "m3/core/profile/user_profile.h"
#include "m3/core/settings/project_parameters.h"
#include "m3/flow/hud/cpanel.h"
#include "m3/flow/hud/item_counter.h"
#include "m3/flow/hud/ui_assistant.h"
#include "m3/flow/levels/match_three.h"

namespace mochi {
namespace {

constexpr char kLife[] = "life";

}  // namespace

REGISTER_COMPONENT(ProfileAssistant);
REGISTER_COMPONENT(SliderValueFromMemory);

void ProfileAssistant::Describe(Description<ProfileAssistant>& d) {
  d.Field("first_start_inventory", &ProfileAssistant::firstStartInventory);
}

void ProfileAssistant::OnCreate() {
  main = this;
  UIAssistant::onShowPage.Subscribe(this, &ProfileAssistant::TryToSaveProfile);
}

void ProfileAssistant::OnStart() {
  local_profile = UserProfileUtils::ReadProfileFromDevice();
  StartRoutine(LifeSystemRoutine());
  if (Service<Preferences>().GetInt(kFirstPassKey) != 1) StartRoutine(FirstPass());
}

void ProfileAssistant::OnDestroy() { UIAssistant::onShowPage.UnsubscribeAll(this); }

void ProfileAssistant::TryToSaveProfile() {
  // Pages can be shown between OnCreate, which subscribes, and OnStart, which loads, so the
  // profile may still be unset.
  if (local_profile) UserProfileUtils::WriteProfileOnDevice(*local_profile);
}

void ProfileAssistant::OnWinLevel(int level) {
  UserProfile& profile = *local_profile;
  // The limit is not checked here, so a win at full lives goes one above it; the refill adds none
  // then, but takes none away.
  ++profile.inventory[kLife];
  const int last_level = ProtoMachThreeLevelTableExtensions::GetMaxLevelNumber(*G::engine->m3->default_table);
  // Only winning the current level moves the player on. With current_level 7 and a last level of
  // 50, winning 7 gives 8, while replaying 3 leaves 7. The last level never advances.
  if (level == profile.current_level && level < last_level) ++profile.current_level;
  profile.SetScore(level, 0);
  TryToSaveProfile();
}

Routine ProfileAssistant::LifeSystemRoutine() {
  const std::chrono::minutes period(ProjectParameters::main->refilling_time);
  const int limit = ProjectParameters::main->lifes_limit;
  for (;;) {
    UserProfile& profile = *local_profile;
    const ProfileTime now = ProfileTime::Now();
    // Catches up on the time away, life by life, and keeps the part of a period already waited.
    // With a period of 30 minutes, 1 life and the next one due 40 minutes ago, two lives are added
    // and the next is due in 20 minutes.
    while (profile.inventory[kLife] < limit && profile.next_life_time.time <= now.time) {
      ++profile.inventory[kLife];
      profile.next_life_time.time += period;
      ItemCounter::RefreshAll();
    }
    // While lives are full the due time is pushed ahead each second, so the first life spent waits
    // about a whole period.
    if (profile.inventory[kLife] >= limit) profile.next_life_time = {now.time + period, now.kind};
    co_await WaitSeconds(1);
  }
}

Routine ProfileAssistant::FirstPass() {
  co_await NextFrame();
  co_await WaitWhile([] { return CPanel::uiAnimation > 0; });
  for (const auto part : std::views::split(firstStartInventory, ';')) {
    const std::string_view pair(part.begin(), part.end());
    const size_t colon = pair.find(':');
    int amount = 0;
    // An entry without a colon, such as the empty one after a trailing ';', is logged and skipped,
    // and the rest still count. An amount is set, not added to what is there.
    if (colon != pair.npos && std::from_chars(pair.begin() + colon + 1, pair.end(), amount).ec == std::errc()) {
      local_profile->inventory[std::string(pair.substr(0, colon))] = amount;
    } else {
      Log::Errorf("The first inventory's entry '{0}' is not of the form id:amount", pair);
    }
  }
  // Comes after the loop, so it overrides any "life" entry in the list.
  local_profile->inventory[kLife] = ProjectParameters::main->lifes_limit;
}

void SliderValueFromMemory::Describe(Description<SliderValueFromMemory>& d) {
  d.Field("key", &SliderValueFromMemory::key);
}

void SliderValueFromMemory::OnEnable() {
  // Read at each enabling, so a preference changed while the object was off shows when it comes
  // back.
  EnsureComponent<Slider>(object())->set_value(Service<Preferences>().GetFloat(key));
}

}  // namespace mochi
