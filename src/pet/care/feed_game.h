// The feeding game of the feed window: a row of food on the room HUD, each item dragged to the cat's mouth and eaten.
// Once the last is eaten the food is applied and CAT_FEED or MAX_FEED fired; the cat's own feeding script decides when
// the game is over. A food of several portions shows how many of them are eaten.
#pragma once

#include "engine/input/pointer_event.h"
#include "pet/care/pet_game.h"
#include "script/runtime/agents/scripted_ai.h"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace mochi {

class HintController;
class InRoomHUD;
class Pet;
class ProgressBar;
class PetView;
struct ProtoFood;
struct ProtoStock;

// One portion in the row.
class FoodView : public View, public IDragHandler {
 public:
  NESTED_ENUM(EnumFoodState, IDLE, DRAGGING, COMING_BACK, EATING);

  static void Describe(Description<FoodView>& d);

  FoodView& DragPlane(const Ref<RectTransform>& r);
  FoodView& IdlePlane(const Ref<RectTransform>& r);
  FoodView& Food(ConfRef<ProtoStock> food);
  FoodView& Mouth(const Ref<RectTransform>& r);

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  // For the test bot: puts it at the mouth as a drag would. The frame step then sees it only while it is dragged.
  void DebugMoveToEatenZone();

  EnumFoodState state() const { return state_; }
  float mouth_distance = 1.5f;
  Event<FoodView&> on_eaten;
  Event<FoodView&> on_dragging;

 private:
  void OnCreate() override;
  void OnStep() override;
  void OnDestroy() override;
  void MoveToDragPlane();
  Routine ReturnTo(Ref<SceneObject> placeholder);

  Ref<Template> munching_fx_;
  Link<RectTransform> drag_plane_;
  Link<RectTransform> idle_plane_;
  Link<RectTransform> mouth_;
  ConfRef<ProtoStock> proto_;
  int sibling_index_ = 0;
  Vec3 drag_position_ = kZero;
  EnumFoodState state_ = EnumFoodState::IDLE;
  Link<Image> icon_;
  Link<SceneObject> placeholder_;
};

// Owns the hand that shows the drag.
class FeedGameHint : public Component {
 public:
  void CreateHint(Vec3 start, Vec3 end, const Ref<InRoomHUD>& hud);
  // Between cycles the hand goes to the new places.
  void MoveHint(Vec3 start, Vec3 end, const Ref<InRoomHUD>& hud);
  void UpdateHint();
  void StartHint() { paused_ = false; }
  void PauseHint();
  void HintRelease();
  bool IsNull() const { return !hint_; }

 private:
  void OnDestroy() override;

  Ref<HintController> hint_;
  bool paused_ = false;
};

class FeedGame : public PetGame {
 public:
  static void Describe(Description<FeedGame>& d);

  void StartGame(Ref<Pet> pet, ConfRef<ProtoFood> food);
  // Takes the row's items, moving or not, and ends their routines and the cat's script.
  void StopGame();
  void StartHint();
  void PauseHint();

  ConfRef<ProtoFood> current_food() const { return current_food_; }
  int32_t left_food() const { return left_food_; }
  int32_t eaten_food() const { return feed_count_ - left_food_; }
  Ref<RectTransform> list() const { return list_; }
  Ref<RectTransform> mouth() const { return mouth_; }

  Event<> OnGameOver;

 private:
  void OnStep() override;
  void OnDestroy() override;
  void FollowJaw();
  void FillRow();
  void ShowProgress();
  void OnBehaviorDone() { OnGameOver.Fire(); }
  void OnDragging(FoodView& item);
  void Eating(FoodView& item);
  Routine EatingRoutine(Ref<FoodView> item);
  void Complete();

  Ref<Template> food_view_;
  Ref<Template> list_prefab_;
  Link<RectTransform> mouth_;
  Ref<Template> hearts_fx_;
  Link<FeedGameHint> feed_hint_;
  Link<ProgressBar> progress_;
  Link<Label> progress_text_;
  Link<RectTransform> list_;
  Link<PetView> pet_view_;
  Ref<Pet> pet_;
  ConfRef<ProtoFood> current_food_;
  int32_t feed_count_ = 0;
  int32_t left_food_ = 0;
  AiScriptCapture pet_behaviour_;
  Link<InRoomHUD> hud_;
  Link<SceneObject> jaw_;
  // Wherever they are: in the row, dragged over the HUD, or being eaten.
  std::vector<Link<FoodView>> items_;
  std::vector<RoutineHandle> eating_;
};

}  // namespace mochi
