/*
 * Drives the HUD's parts from the tutorial's state. Each state is used twice: as an index into a
 * table of animator states to play, and as a threshold that decides which parts are active. Init
 * applies the current state and then listens for changes, so both paths end in ApplyState. The
 * component needs an Animator and an InRoomHUD on its own object.
 */
#include "home/hud/hud_states.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stock_view.h"
#include "engine/animation/animator.h"
#include "engine/ui/controls/button.h"
#include "home/hud/hud_buttons.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/play_button.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/widgets/lives_view.h"

namespace mochi {
namespace {

// The animator states that each tutorial state plays, in the order of EnumTutorialHudState.
constexpr std::array<std::string_view, 2> kRevealAnimations[] = {
    {},
    {"top_buttons_show_ac"},
    {"play_button_show_ac"},
    {"quest_button_show_ac", "money_show_ac"},
    {"diamonds_show_ac"},
    {"live_show_ac"},
    {"left_buttons_show_ac"},
    {"settings_button_show_ac"},
    {"dress_button_show_ac"},
    {"left_buttons_show_ac"},
    {"home_button_show_ac"},
};

// A part stays once it has been revealed.
void ShowParts(const InRoomHUD& hud, EnumTutorialHudState state) {
  using enum EnumTutorialHudState;
  // Each part is paired with the first state that shows it. A state may bring several parts:
  // QUEST_BUTTON turns on both the money view and the quest button.
  const std::pair<Ref<SceneObject>, EnumTutorialHudState> parts[] = {
      {hud.GetLivesView()->object(), LIVES_ICON},
      {hud.GetMoneyView()->object(), QUEST_BUTTON},
      {hud.GetDiamondView()->object(), GOLD_INDICATOR},
      {hud.GetTopButtons(), FIND_MOCHI},
      {hud.GetLeftButtons(), SHARE_BUTTON},
      {hud.GetRightButtons(), SETTINGS_BUTTON},
      {hud.GetPlayButton()->object(), PLAY_BUTTON},
      {hud.GetQuestButton()->object(), QUEST_BUTTON},
      {hud.GetHomeButton()->object(), HOME_BUTTON},
      {hud.GetDressButton()->object(), DRESS_BUTTON},
      {hud.GetSettingsButton()->object(), SETTINGS_BUTTON},
  };
  // This compares the enum's numeric values, so reordering the states changes what is shown.
  // Applying an earlier state hides the later parts again.
  for (const auto& [part, revealed_by] : parts) part->SetActive(state >= revealed_by);

  if (state < SHARE_BUTTON) return;  // Until then these two are hidden with their group.
  hud.GetShareButton()->object()->SetActive(true);
  hud.GetPhotoStudioButton()->object()->SetActive(state >= PHOTO_STUDIO_BUTTON);
}

}  // namespace

REGISTER_COMPONENT(HudStateApplier);

void HudStateApplier::Init() {
  // The subscription reports only later changes, so the present state has to be applied by hand.
  ApplyState(G::engine->tutorial_manager->hud_state());
  G::engine->tutorial_manager->on_hud_state_change.Subscribe(this, &HudStateApplier::ApplyState);
}

void HudStateApplier::Deinit() {
  // The engine or its tutorial manager may already be gone when the HUD is destroyed. InRoomHUD
  // also calls this when no tutorial was running and Init was never called.
  if (!G::engine || !G::engine->tutorial_manager) return;
  G::engine->tutorial_manager->on_hud_state_change.Unsubscribe(this, &HudStateApplier::ApplyState);
}

void HudStateApplier::ApplyState(EnumTutorialHudState state) {
  const auto index = static_cast<size_t>(state);
  // The table has eleven rows, so 0 to 10 pass and 11 throws. A negative value becomes a huge
  // size_t and throws too. A new state needs its own row.
  Error::Verify(index < std::size(kRevealAnimations), "state is out of range: {0}", EnumName(state));
  for (const std::string_view animation : kRevealAnimations[index]) {
    // Rows with fewer than two names are filled up with empty views, which must not reach the
    // animator.
    if (!animation.empty()) GetComponent<Animator>()->Play(animation);
  }
  ShowParts(*GetComponent<InRoomHUD>(), state);
}

}  // namespace mochi
