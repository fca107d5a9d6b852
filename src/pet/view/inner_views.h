// The small views that show what goes on inside a pet: its thought, its mood, a full belly, and its sex.
#pragma once

#include "data/saved/pet_rows.h"
#include "engine/input/pointer_event.h"
#include "ui/view.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class Renderer;
class Texture;
}  // namespace engine

namespace mochi {

class Satiety;
class Thought;
class Thoughts;

// The bubble over its head. A tap on it goes to the game's input mode.
class PetThoughtsView : public View, public IPointerClickHandler {
 public:
  static constexpr std::string_view ANIMATOR_IS_VISIBLE_VAR = "is_visible";
  static constexpr float scale_modifier = 0.01f;

  static void Describe(Description<PetThoughtsView>& d);
  static Ref<PetThoughtsView> Create(const Ref<SceneObject>& owner, const Ref<SceneObject>& parent, std::string name,
                                     Ref<Thoughts> thoughts);

  bool is_visible() const { return is_visible_; }
  const Ref<Thoughts>& thoughts() const { return thoughts_; }
  // With no position it follows the pet again.
  void OverrideDesiredPosition(std::optional<Vec3> pos = {}) { override_pos_ = pos; }
  void DebugClick() { OnClick(); }

  void OnPointerClick(const PointerEvent& event) override { OnClick(); }
  void OnStart() override;
  void OnStep() override;

  bool show_leftward = false;
  float d_x = -1;
  float d_y = 2;

 private:
  void UpdateAnimator(const Ref<Thought>& thought);
  void OnClick();

  Link<CanvasGroup> canvas_group_;
  Link<Animator> animator_;
  Link<Image> icon_image_;
  Link<Image> background_;
  Link<Button> background_btn_;
  float alpha_hittest_threshold_ = 0.05f;

  Link<SceneObject> pet_;
  Ref<Thoughts> thoughts_;
  bool is_visible_ = false;
  std::optional<Vec3> override_pos_;
};

// The effect that a thought brings with it, trailing the pet's belly.
class PetMoodView : public View {
 public:
  static void Describe(Description<PetMoodView>& d);

  // Before it starts.
  void Setup(Link<SceneObject> pet_view, Ref<Thoughts> thoughts);

  void OnStart() override;
  void OnFixedStep() override;

 private:
  void UpdateAnimator(const Ref<Thought>& thought);

  float disp_left_ = 1.5f;
  float disp_up_ = 1.5f;

  Link<SceneObject> pet_view_;
  Ref<Thoughts> thoughts_;
  Link<SceneObject> anchor_;
  Link<SceneObject> effect_;
};

class PetSatietyView : public Component {
 public:
  void SetModel(Ref<Satiety> satiety);

 private:
  void ShowSatietyIncrease();

  Ref<Satiety> satiety_;
};

class PetSexView : public Component {
 public:
  static void Describe(Description<PetSexView>& d);

  void SetSexView(EnumSex sex);

 private:
  Link<Renderer> pet_head_;
  Ref<Texture> male_eyelashes_;
  Ref<Texture> female_eyelashes_;
  uint32_t eyelashes_material_id_ = 0;
};

}  // namespace mochi
