// The eyes: their lids, the size and shape of iris and pupil, the blink, and the set of the bones after each IK pass.
#pragma once

#include "pet/rig/face/emotion.h"

namespace engine {
class Renderer;
}

namespace mochi {

// Raises the animator's blink flag on a timer, unless a stroke holds the lids.
class EyesBlinker {
 public:
  static constexpr std::string_view ANIMATOR_BLINK_FLAG = "IsBlink";

  EyesBlinker(Link<Head> head, Link<Animator> ac) : head_(std::move(head)), ac_(std::move(ac)) {}

  void Update(float dt);
  void RestartTimer() { passed_from_last_blink_ = 0; }

  float blink_interval = 0;
  float close_eyes_time = 0;

 private:
  Link<Head> head_;
  Link<Animator> ac_;
  float passed_from_last_blink_ = 0;
};

// Zooms the eye textures about their middle, and picks the pupil from its atlas of 4 x 4 shapes.
class EyesMaterialsUpdater {
 public:
  explicit EyesMaterialsUpdater(Link<Renderer> renderer) : renderer_(std::move(renderer)) {}

  void Apply(float scale, float pupil_scale, float pupil_num);

 private:
  bool NeedToUpdateMaterials(Vec3 wanted);

  Link<Renderer> renderer_;
  Vec3 applied_{-1};
};

class Eyes : public EmotionPart {
 public:
  static void Describe(Description<Eyes>& d);

  // The weights of the two layers that shut the lids.
  float UpLid() const;
  float DnLid() const;
  void set_UpLid(float weight);
  void set_DnLid(float weight);

  void ResetBlinkTimer();
  void UpdateMouseLook(float dt);
  void ApplyPositionCorrections();

  void OnStart() override;
  void OnEnable() override;

  // In degrees: outwards, and down.
  float angleStrabismus = -7;
  float anglePupilStrabismus = 5;
  float angleVer = 0;
  float angleVerPupil = 0;
  // In hundredths of a unit.
  float shiftXcorrection = 0;
  float shiftYcorrection = 0;
  float shiftZcorrection = 0;

  // These follow the emotion.
  float scale = 1.6f;
  float PupilScale = 0.5f;
  float PupilNumFloat = 4;
  uint32_t PupilNum = 4;
  float blinkInterval = 3;
  float closeEyesTime = 0;

 private:
  struct Eye {
    float side;  // 1 for the left.
    Link<SceneObject> ball, iris;
    Quat ball_rest, iris_rest;
    std::vector<Link<SceneObject>> shifted;
    Link<SceneObject> socket;  // Holds the whole eye: ball, lids, rim, lashes and glints.
    Link<SceneObject> brow, lashes;
    Vec3 socket_rest_scale{1}, brow_rest_scale{1}, lashes_rest_scale{1};
    float sunk = 0;  // How far the socket stands inside the head now.
  };

  void DoUpdateEmotion(Emotion& em) override;
  Eye FindEye(std::string_view suffix, float side) const;
  // The eyes stand out of the face, so one that turns away from the viewer would show past the head's outline: it
  // sinks into the head as it turns, and shrinks into its socket as it turns edge-on, and its brow with it. Its lashes
  // reach out past its rim, so they fold in onto the lid before that, while the eye still shows whole.
  void HideTurnedAway();
  void TimeBlinks();

  Link<Animator> ac_;
  int uplid_layer_index_ = -1;
  int dnlid_layer_index_ = -1;
  std::vector<Eye> eyes_;
  std::optional<EyesMaterialsUpdater> materials_updater_;
  std::optional<EyesBlinker> blinker_;
  std::optional<EnumEmotion> unconfigured_;  // The emotion without eyes of its own that the face shows now.
};

}  // namespace mochi
