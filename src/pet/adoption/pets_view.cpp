/*
 * Builds and turns a row of kittens. The rows are fixed at construction, and views are made as
 * they come next to the centre. Choosing an index only updates the centre, the views and the
 * buttons; FixedUpdate then slides the whole strip there and scales the three middle views. When
 * the strip arrives, SettleViews hides those further out. FixedUpdate must therefore be called
 * steadily for a choice to be seen.
 */
#include "pet/adoption/pets_view.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/player_prefs.h"
#include "config/game_settings.h"
#include "config/store/extensible_configs.h"
#include "home/rooms/room_level.h"
#include "m3/core/settings/config.h"
#include "pet/model/pet_manager.h"
#include "pet/rig/face/emotion.h"
#include "pet/view/pet_view.h"
#include "script/runtime/agents/scripted_ai.h"
#include "ui/widgets/buttons.h"

namespace mochi {
namespace {

constexpr float kSlotWidth = 2.53f;
constexpr float kStripHeight = -4.01f;
constexpr float kScaleBack = 0.74f;
constexpr float kScaleFront = 1.24f;
// The shares of the remaining way that one fixed step covers.
constexpr float kSlideRate = 0.1f;
constexpr float kScaleRate = 0.25f;

EnumPetViewQuality Quality(bool is_high) { return is_high ? EnumPetViewQuality::HIGH : EnumPetViewQuality::LOW; }

}  // namespace

std::vector<ProtoPetTableItem> PetsView::AvailableRows(const PetManager& pet_manager) {
  std::vector<ProtoPetTableItem> rows = Engine::conf().Get<ProtoPetTable>("@game/pets")->list;
  std::erase_if(rows, [](const ProtoPetTableItem& row) {
    const Ref<RoomLevel> room = G::game->GetRoom(row.room_id);
    // A row whose room isn't found stays on offer.
    return room && !room->opened;
  });
  for (const Ref<Pet>& pet : pet_manager.pets()) {
    if (!pet->proto()) continue;
    const auto owned = std::ranges::find(rows, pet->proto()->id, &ProtoPetTableItem::proto_id);
    // Takes out one row, not all with that id, so two owned pets of one kind use up two rows.
    if (owned != rows.end()) rows.erase(owned);
  }
  return rows;
}

PetsView::PetsView(const PetManager& pet_manager, Ref<SceneObject> parent, Ref<LockableButton> btn_prev,
                   Ref<LockableButton> btn_next)
    : parent_(parent),
      btn_prev_(btn_prev),
      btn_next_(btn_next),
      rows_(AvailableRows(pet_manager)),
      pet_views_(rows_.size()) {
  // Calls this rather than Select, so no change is announced during construction.
  SetCenterIndex(START_CENTER_INDEX);
}

bool PetsView::HasPremiumCat() const {
  return std::ranges::any_of(rows_, [](const ProtoPetTableItem& row) {
    return ConfigExtensions::GetPrice(row.price, G::engine->settings->diamonds) != 0;
  });
}

const ProtoPetTableItem& PetsView::GetSelectedPet() const {
  Error::Verify(!IsEmpty(), "No kitten is on offer");
  return rows_[center_index_];
}

EnumSex PetsView::GetCurrentPetSex() const {
  const Ref<PetView> view = ViewAt(center_index_);
  return view ? view->pet_sex() : EnumSex::UNDEFINED;
}

void PetsView::ChangeCurrentPetSex(EnumSex sex) {
  if (const Ref<PetView> view = ViewAt(center_index_)) view->SetPetSex(sex);
}

void PetsView::SetListening(bool on) {
  // Dropped first in either case, so switching it on twice doesn't make one click turn the row
  // twice.
  btn_prev_->on_click.UnsubscribeAll(this);
  btn_next_->on_click.UnsubscribeAll(this);
  if (!on) return;
  btn_prev_->on_click.Subscribe(this, &PetsView::SelectPrev);
  btn_next_->on_click.Subscribe(this, &PetsView::SelectNext);
}

void PetsView::Select(int index) {
  SetCenterIndex(index);
  on_pet_changed.Fire();
}

void PetsView::SetCenterIndex(int index) {
  const int last = static_cast<int>(rows_.size()) - 1;
  // With no rows, last is -1, and taking the maximum second still gives 0. Both buttons then go
  // off. std::clamp would not do, as its bounds would be crossed.
  center_index_ = std::max(0, std::min(index, last));
  // The neighbours are made ready too, before the strip starts to slide. ShowPet ignores the
  // places beyond either end.
  for (int i = left_index(); i <= right_index(); ++i) ShowPet(i);
  btn_prev_->set_interactable(center_index_ > 0);
  btn_next_->set_interactable(center_index_ < last);
}

void PetsView::ShowPet(int index) {
  if (index < 0 || index >= std::ssize(rows_)) return;
  Link<PetView>& view = pet_views_[index];
  if (!view) {
    // The place depends only on the index: the third kitten stands at 2 * 2.53 = 5.06. The strip
    // moves, not the views in it.
    view = CreatePetView(rows_[index].proto_id, kRight * (kSlotWidth * index));
    view->owner().set_name(Format("pet_view#{0}{1}", index, view->proto()->strid));
  }
  view->Enable();
}

Ref<PetView> PetsView::CreatePetView(uint32_t proto_id, Vec3 local_pos) const {
  const Ref<PetView> view = PetView::CreateView(Engine::conf().Get<ProtoPet>(proto_id));
  view->Ai()->Run(view->proto()->start_screen_script, "start screen behaviour");
  view->SetViewQuality(Quality(!G::engine->performance_manager->performance_mode()));
  view->emotion()->Name = EnumEmotion::Normal;
  view->DisableWalker();
  view->owner().SetParent(parent_, Keep::Local);
  // Set after the parent, so that it counts from the strip.
  view->owner().set_local_position(local_pos);
  view->owner().set_euler({0, -180, 0});
  view->SetPetSex(EnumSex::MALE);
  return view;
}

Ref<PetView> PetsView::ViewAt(int index) const {
  if (index < 0 || index >= std::ssize(pet_views_)) return nullptr;
  return pet_views_[index];
}

void PetsView::FixedUpdate() {
  // The strip goes the opposite way to the index: for index 2 it moves to -5.06, which brings the
  // view at 5.06 to the middle.
  const Vec3 target(-kSlotWidth * center_index_, kStripHeight, 0);
  const auto has_arrived = [&] { return glm::distance(parent_->local_position(), target) < SCROLL_TOLERANCE; };
  // Each slide covers a tenth of what is left and would never quite end, so the last bit is
  // jumped. A move of one slot, 2.53, comes within 0.01 after 53 steps.
  if (has_arrived()) return parent_->set_local_position(target);

  parent_->set_local_position(glm::mix(parent_->local_position(), target, kSlideRate));
  ScaleTowards(left_index(), kScaleBack);
  ScaleTowards(right_index(), kScaleBack);
  ScaleTowards(center_index_, kScaleFront);
  // Tested again after the move, so the views are settled once per arrival; later calls return
  // above.
  if (has_arrived()) SettleViews();
}

void PetsView::ScaleTowards(int index, float scale) {
  const Ref<PetView> view = ViewAt(index);
  if (!view || !view->owner().active_self()) return;
  // Growing from 0.74 to 1.24, the first step covers a quarter of 0.5 and gives 0.865.
  view->owner().set_local_scale(glm::mix(view->owner().local_scale(), Vec3(scale), kScaleRate));
}

// Waits for the arrival, so that a kitten on its way out doesn't vanish while the strip slides.
void PetsView::SettleViews() {
  for (int i = 0; i < std::ssize(pet_views_); ++i) {
    const Ref<PetView> view = pet_views_[i];
    const bool is_near = std::abs(i - center_index_) <= 1;
    // Views that are already as they should be keep their state and quality.
    if (!view || view->owner().active_self() == is_near) continue;
    view->owner().SetActive(is_near);
    if (is_near) view->SetViewQuality(Quality(i == center_index_));
  }
}

}  // namespace mochi
