/*
 * Runs a drag-to-feed game in which portions from a row on the HUD are pulled to a mouth marker
 * that tracks the cat's jaw. StartGame builds the row and starts the cat's script; each FoodView
 * then handles its own drag and reports through on_dragging and on_eaten. FeedGame answers the
 * first by releasing the hint hand and the second with a routine that removes the portion and
 * counts it. When the count reaches zero, Complete takes the stock and feeds the cat. StopGame
 * clears a running game and is also called by StartGame and OnDestroy.
 */
#include "pet/care/feed_game.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stock_util.h"
#include "config/pets.h"
#include "config/stocks.h"
#include "core/event_manager.h"
#include "core/scene/hierarchy.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "home/hud/in_room_hud.h"
#include "pet/care/hint_hand.h"
#include "pet/model/pet.h"
#include "pet/model/satiety.h"
#include "pet/view/pet_view.h"
#include "ui/object_templates.h"
#include "ui/sound/audio_assistant.h"
#include "ui/text/l.h"
#include "ui/ui.h"
#include "ui/widgets/progress_bars.h"

namespace mochi {
namespace {

void PlaySound(std::string_view name) {
  if (G::engine && G::engine->sound) G::engine->sound->Shot(name);
}

constexpr float kReturnEnough = 0.01f;
// Share of the remaining distance covered per frame, not per second. From 1 unit away the item is
// at 0.75, then 0.5625, and gets below kReturnEnough after 17 frames.
constexpr float kReturnStep = 0.25f;
// The bone of the cat's rig that the mouth marker follows.
constexpr std::string_view kJawBone = "Jaw_M";

}  // namespace

REGISTER_COMPONENT(FoodView);
REGISTER_COMPONENT(FeedGameHint);
REGISTER_COMPONENT(FeedGame);

void FoodView::Describe(Description<FoodView>& d) {
  d.Field("munching_fx", &FoodView::munching_fx_);
  d.Field("mouth_distance", &FoodView::mouth_distance);
}

void FoodView::OnCreate() { icon_ = GetChildRecursive<Image>("icon"); }

FoodView& FoodView::DragPlane(const Ref<RectTransform>& r) {
  drag_plane_ = r;
  return *this;
}

FoodView& FoodView::IdlePlane(const Ref<RectTransform>& r) {
  idle_plane_ = r;
  return *this;
}

FoodView& FoodView::Food(ConfRef<ProtoStock> food) {
  proto_ = std::move(food);
  if (icon_) UI::SetIcon(icon_, *proto_, /*set_native_size=*/true);
  return *this;
}

FoodView& FoodView::Mouth(const Ref<RectTransform>& r) {
  mouth_ = r;
  return *this;
}

// The index is noted before the change of parent, because the item's place in the row is lost with
// it.
void FoodView::MoveToDragPlane() {
  sibling_index_ = owner().sibling_index();
  owner().SetParent(drag_plane_->object(), Keep::World);
}

void FoodView::OnBeginDrag(const PointerEvent&) {
  if (state_ != EnumFoodState::IDLE) return;
  state_ = EnumFoodState::DRAGGING;
  PlaySound("grab_meal");
  MoveToDragPlane();
  drag_position_ = position();
}

void FoodView::OnDrag(const PointerEvent& event) {
  if (state_ != EnumFoodState::DRAGGING) return;
  // Only noted here; OnStep moves the item, so it is placed once per frame however many drag
  // events arrive.
  drag_position_ = drag_plane_->ScreenToWorld(event.position);
}

void FoodView::OnStep() {
  if (state_ != EnumFoodState::DRAGGING) return;
  on_dragging.Fire(*this);
  set_position(drag_position_);
  const Vec3 mouth = mouth_->owner().position();
  // Depth is left out of the distance: 1 across and 1 down is about 1.41, which counts as reached
  // at a mouth_distance of 1.5.
  if (Distance(Vec2(position()), Vec2(mouth)) >= mouth_distance) return;
  // Leaving DRAGGING before on_eaten fires makes this happen once, and makes a later OnEndDrag
  // ignore the item instead of sending it back.
  state_ = EnumFoodState::EATING;
  if (munching_fx_) {
    const Ref<SceneObject> munching = ObjectTemplates::New(munching_fx_);
    munching->SetParent(drag_plane_->object(), Keep::World);
    munching->set_position({mouth.x, mouth.y, 0});
    munching->set_euler(kZero);
  }
  PlaySound("feeding");
  on_eaten.Fire(*this);
}

void FoodView::OnEndDrag(const PointerEvent&) {
  if (state_ != EnumFoodState::DRAGGING) return;
  const Ref<SceneObject> placeholder = SceneObject::Create("placeholder", idle_plane_->object());
  placeholder->AddComponent<RectTransform>();
  placeholder->SetParent(idle_plane_->object(), Keep::Local);
  placeholder->SetSiblingIndex(sibling_index_);
  placeholder_ = placeholder;
  state_ = EnumFoodState::COMING_BACK;
  StartRoutine(ReturnTo(placeholder));
}

// Reads the placeholder's position anew each frame, so the item follows a row that shifts
// meanwhile. The item can be grabbed again only once it is back in its slot and the state is IDLE.
Routine FoodView::ReturnTo(Ref<SceneObject> placeholder) {
  while (Distance(position(), placeholder->position()) > kReturnEnough) {
    set_position(Lerp(position(), placeholder->position(), kReturnStep));
    co_await NextFrame();
  }
  placeholder->Destroy();
  owner().SetParent(idle_plane_->object(), Keep::Local);
  owner().SetSiblingIndex(sibling_index_);
  state_ = EnumFoodState::IDLE;
}

void FoodView::DebugMoveToEatenZone() {
  MoveToDragPlane();
  set_position(mouth_->owner().position());
}

void FoodView::OnDestroy() {
  // The placeholder is a child of the row, not of the item, so it would stay behind if the item
  // went in mid-return.
  if (const Ref<SceneObject> placeholder = placeholder_) placeholder->Destroy();
}

// The hand lies under the HUD, so the points are taken into the HUD's space, flat on it.
namespace {

Vec3 OnHud(const InRoomHUD& hud, Vec3 point) {
  const Vec3 local(hud.owner().world_to_local() * Vec4(point, 1));
  return {local.x, local.y, 0};
}

}  // namespace

void FeedGameHint::CreateHint(Vec3 start, Vec3 end, const Ref<InRoomHUD>& hud) {
  hint_ = New<HintController>(hud->object(), OnHud(*hud, start), OnHud(*hud, end), 2.0f, nullptr, nullptr);
}

void FeedGameHint::MoveHint(Vec3 start, Vec3 end, const Ref<InRoomHUD>& hud) {
  if (hint_ && hint_->hint_hand) hint_->hint_hand->SetStartAndTargetPos(OnHud(*hud, start), OnHud(*hud, end));
}

void FeedGameHint::UpdateHint() {
  if (paused_ || !hint_) return;
  hint_->Update(Time::delta());
}

// Lets go of the hand as well, and blocks UpdateHint until StartHint clears the flag. CreateHint
// and MoveHint ignore the flag.
void FeedGameHint::PauseHint() {
  HintRelease();
  paused_ = true;
}

void FeedGameHint::HintRelease() {
  if (hint_) hint_->Release();
}

void FeedGameHint::OnDestroy() {
  if (const Ref<HintController> hint = std::exchange(hint_, nullptr)) hint->Destroy();
}

void FeedGame::Describe(Description<FeedGame>& d) {
  d.Field("food_view", &FeedGame::food_view_).Required();
  d.Field("list_prefab", &FeedGame::list_prefab_).Required();
  d.Field("mouth", &FeedGame::mouth_).Required();
  d.Field("hearts_fx", &FeedGame::hearts_fx_);
  d.Field("feed_hint", &FeedGame::feed_hint_).Required();
  d.Field("progress", &FeedGame::progress_);
  d.Field("progress_text", &FeedGame::progress_text_);
}

void FeedGame::StartGame(Ref<Pet> pet, ConfRef<ProtoFood> food) {
  hud_ = InRoomHUD::GetHUD();
  const Ref<InRoomHUD> hud = hud_;
  Error::Verify(hud.is_set(), "The feeding game needs the room HUD");
  const Ref<SceneObject> row = ObjectTemplates::New(list_prefab_);
  row->SetParent(hud->object(), Keep::Local);
  const Ref<RectTransform> old_row = list_;
  // Must come before the new state is set, since it clears current_food_ and pet_view_. At this
  // point list_ still names the old row, so the new one is not emptied.
  StopGame();
  // A new row for each start: the one of an earlier start goes with its items.
  if (old_row) old_row->owner().Destroy();
  list_ = row->GetComponent<RectTransform>();
  pet_ = std::move(pet);
  pet_view_ = pet_->GetView();
  current_food_ = std::move(food);
  left_food_ = feed_count_ = static_cast<int32_t>(current_food_->feed_count);
  FillRow();
  ShowProgress();
  const Ref<PetView> view = pet_view_;
  jaw_ = TransformExtensions::FindRecursive(view->object(), kJawBone);
  pet_behaviour_ =
      view->Ai()->Run(pet_->proto()->feed_game_script, {this, &FeedGame::OnBehaviorDone}, "feed game behaviour");
}

void FeedGame::FillRow() {
  TransformExtensions::DestroyChildren(list_->object());
  const Ref<InRoomHUD> hud = hud_;
  for (int32_t i = 0; i < feed_count_; ++i) {
    const Ref<SceneObject> made = ObjectTemplates::New(food_view_);
    made->SetParent(list_->object(), Keep::Local);
    const Ref<FoodView> item = made->GetComponent<FoodView>();
    item->DragPlane(hud->rectTransform()).IdlePlane(list_).Food(current_food_).Mouth(mouth_);
    item->on_eaten.Subscribe(this, &FeedGame::Eating);
    item->on_dragging.Subscribe(this, &FeedGame::OnDragging);
    items_.push_back(item);
  }
}

// A single portion needs no count: the row empties as it is eaten.
void FeedGame::ShowProgress() {
  const Ref<ProgressBar> bar = progress_;
  if (!bar) return;
  bar->owner().SetActive(current_food_ && feed_count_ > 1);
  // Keeps the division below from running with a count of 0. With 4 portions and 3 left, the bar
  // is set to 0.25.
  if (!current_food_ || feed_count_ <= 0) return;
  bar->set_progress(static_cast<float>(eaten_food()) / static_cast<float>(feed_count_));
  if (const Ref<Label> text = progress_text_) text->set_text(L::T("{0} of {1} eaten", eaten_food(), feed_count_));
}

void FeedGame::StopGame() {
  current_food_ = nullptr;
  // The eating routines hold their items and touch them after each wait, so they are stopped
  // before the items are destroyed.
  for (const RoutineHandle& eating : std::exchange(eating_, {})) eating.Stop();
  for (const Link<FoodView>& item : std::exchange(items_, {})) {
    if (item) item->owner().Destroy();
  }
  if (const Ref<RectTransform> row = list_) TransformExtensions::DestroyChildren(row->object());
  pet_behaviour_.Dispose();
  pet_view_ = nullptr;
}

void FeedGame::StartHint() { feed_hint_->StartHint(); }

void FeedGame::PauseHint() { feed_hint_->PauseHint(); }

// The marker stays over the cat's mouth while the camera moves in, at any shape of the screen.
void FeedGame::FollowJaw() {
  const Ref<SceneObject> jaw = jaw_;
  const Ref<Camera> camera = Camera::main();
  if (!jaw || !camera) return;
  const Vec3 screen = camera->WorldToScreenPoint(jaw->position());
  mouth_->owner().set_position(mouth_->ScreenToWorld(Vec2(screen)));
}

// The marker is moved before its position is read, so the hint ends at this frame's mouth. The
// hint is updated only until the first portion is counted as eaten, and not while the row is
// empty, as when its single item is being dragged.
void FeedGame::OnStep() {
  if (current_food_) FollowJaw();
  const Ref<RectTransform> row = list_;
  if (!row || row->owner().child_count() == 0 || left_food_ != feed_count_ || !current_food_) return;
  const Vec3 start = row->owner().children().front()->position(), end = mouth_->owner().position();
  if (feed_hint_->IsNull()) {
    feed_hint_->CreateHint(start, end, hud_);
  } else {
    feed_hint_->MoveHint(start, end, hud_);  // The camera may still be coming close.
  }
  feed_hint_->UpdateHint();
}

void FeedGame::OnDragging(FoodView&) { feed_hint_->HintRelease(); }

void FeedGame::Eating(FoodView& item) {
  if (const Ref<PetView> view = pet_view_) view->Chew();
  eating_.push_back(StartRoutine(EatingRoutine(Ref<FoodView>(&item))));
}

// Hides the portion after 0.1 s, then removes and counts it 0.2 s later. Portions may overlap,
// each with its own routine; with 3 left the count goes 2, 1, 0, and only the routine that brings
// it to 0 goes on to Complete.
Routine FeedGame::EatingRoutine(Ref<FoodView> item) {
  co_await WaitSeconds(0.1f);
  item->owner().SetActive(false);
  co_await WaitSeconds(0.2f);
  item->owner().SetParent(nullptr, Keep::World);
  item->owner().Destroy();
  PlaySound("purring");
  if (left_food_ <= 0 || !current_food_) co_return;
  --left_food_;
  ShowProgress();
  if (left_food_ > 0) co_return;
  if (hearts_fx_ && hud_) {
    const Ref<SceneObject> hearts = ObjectTemplates::New(hearts_fx_);
    hearts->SetParent(Ref<InRoomHUD>(hud_)->object(), Keep::World);
    hearts->set_local_position({1, 1, 1});
    hearts->set_local_scale({4, 4, 4});
  }
  Complete();
}

// Uses up one unit of stock however many portions the food was split into. A food marked
// is_max_satiety gives the amount from GetMaxFoodSatiety, not its own satiety value, and fires
// MAX_FEED in place of CAT_FEED.
void FeedGame::Complete() {
  StockUtil::AddStock(current_food_->id, -1);
  const uint32_t gain = current_food_->is_max_satiety ? pet_->satiety->GetMaxFoodSatiety() : current_food_->satiety;
  pet_->satiety->Add(gain);
  G::engine->event_manager->FireEvent(current_food_->is_max_satiety ? EnumEventType::MAX_FEED
                                                                    : EnumEventType::CAT_FEED);
}

void FeedGame::OnDestroy() {
  StopGame();
  // The row hangs under the HUD, so it has to be destroyed explicitly; StopGame only empties it.
  if (const Ref<RectTransform> row = list_) row->owner().Destroy();
}

}  // namespace mochi
