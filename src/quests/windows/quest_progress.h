// The small views of the quest window: the progress bar with its gifts, the row of paws under a task, and the tip
// that explains the paws.
#pragma once

#include "core/prelude.h"
#include "engine/animation/curve.h"

namespace engine {
class ClipPlayer;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace mochi {

class PawView : public Component {
 public:
  static void Describe(Description<PawView>& d);

  void Enable(bool enabled);
  bool enabled() const { return enabled_; }
  // Neither state shows, and the paw keeps its place in the row.
  void HideInPlace();
  bool is_hidden_in_place() const { return !enabled_state_->active_self() && !disabled_state_->active_self(); }

 private:
  Link<SceneObject> enabled_state_;
  Link<SceneObject> disabled_state_;
  bool enabled_ = false;
};

// One paw for each that a task costs, lit up to the number the player owns. A tap explains where paws come from.
class PawsIndicator : public Component {
 public:
  static void Describe(Description<PawsIndicator>& d);

  // No more than the row holds are shown.
  void SetActivePaws(uint32_t count, uint32_t active);
  void HideHint();
  // The last shown paw makes way for the one that flies in, which lands in its place.
  void SetTaskFinishMode();
  Routine PlayGetPawRoutine();

  const std::vector<Ref<PawView>>& paws() const { return paws_; }
  bool has_hint() const { return hint_.is_set() && hint_; }

 private:
  void OnCreate() override;
  void OnClick();

  std::vector<Ref<PawView>> paws_;
  Ref<Template> pf_hint_;
  Link<SceneObject> hint_point_;
  Ref<Template> pf_get_paw_;
  Link<SceneObject> hint_;
  Link<ClipPlayer> get_paw_;
  Link<PawView> landing_place_;
  bool task_finish_mode_ = false;
};

// Its bar grows from `min_width` to `max_width` as the quest goes on; the gifts stand where tasks give them.
class QuestProgressView : public Component {
 public:
  static void Describe(Description<QuestProgressView>& d);

  void SetProgress(float p);
  void SetGiftPositions(const std::vector<float>& positions);
  Routine PlayProgressIncrease();
  float BarWidth(float p) const { return min_width + (max_width_or_own() - min_width) * p; }

  float progress = 0;
  float next_progress = 0;
  float min_width = 46;
  float max_width = 0;  // 0 takes the view's own width.
  float progress_change_time = 1.5f;
  Curve progress_curve = Easing::OutQuad;

 private:
  float max_width_or_own() const;
  void SetBarWidth(float width);
  void PlaceGift(RectTransform& gift, float p) const;

  Link<SceneObject> bar_;
  Link<SceneObject> small_gift_;
  Link<SceneObject> large_gift_;
  std::vector<Link<SceneObject>> small_gifts_;
};

}  // namespace mochi
