#include "pet/rig/face/eyes.h"

#include "core/scene/hierarchy.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "pet/rig/face/emotions_data.h"
#include "pet/rig/head.h"

namespace mochi {
namespace {

constexpr float kLidsThatHoldABlink = 0.2f;
constexpr float kPrecision = 0.001f;
constexpr int kPupilSlot = 0;
constexpr int kEyeSlots[] = {1, 6};
constexpr float kAtlasSide = 4;
// The cosines of the angle between an eye's facing and the way to the viewer, where it has shrunk away and where it
// shows whole. Edge-on, at 90 degrees, none of it shows.
constexpr float kHiddenFacing = 0;
constexpr float kShownFacing = 0.3f;
constexpr float kLeastEyeScale = 0.01f;  // Not 0, which would leave the bones in it no space of their own.
// An eye lies on the face as a flattened ball whose rim stands a little off the curve of the head. Seen from the side,
// that rim would show past the head's outline, so an eye that turns away sinks along its own facing into the head, by
// as much as the rim stands off, from where it is turned about 50 degrees from the viewer. Seen from the front, where
// an eye is turned by the face's own curve and a little more, it stays where the skeleton sets it.
constexpr float kSinkingFacing = 0.65f;
constexpr float kSunkDepth = 0.07f;
// The same cosines, seen from above, where the lashes lie folded onto the lid and where they spread whole: a
// three-quarter view turns the far eye to the head's outline, past which they would stick out; from the front, both
// eyes face the viewer by 0.9.
constexpr float kLashesFoldedFacing = 0.62f;
constexpr float kLashesSpreadFacing = 0.9f;

constexpr std::string_view kShiftedBones[] = {"Eye",     "Eye_supporting", "Eye_supporting_n", "DnLid",
                                              "DnLid_n", "DnLid2",         "DnLid2_n",         "UpLid",
                                              "UpLid_n", "UpLid2",         "UpLid2_n"};

// Shows the square `cell` of a texture cut into `side` by `side`, zoomed about its middle.
void Zoom(Material& material, float zoom, Vec2 cell = {0, 0}, float side = 1) {
  material.SetTextureScale(Material::kMainTexture, Vec2(zoom / side));
  material.SetTextureOffset(Material::kMainTexture, (cell + (1 - zoom) / 2) / side);
}

}  // namespace

void EyesBlinker::Update(float dt) {
  const bool lids_are_free = head_->lids < kLidsThatHoldABlink;
  passed_from_last_blink_ += dt;
  if (passed_from_last_blink_ > blink_interval) {
    if (lids_are_free) ac_->SetBool(ANIMATOR_BLINK_FLAG, true);
    RestartTimer();
  }
  if (lids_are_free && passed_from_last_blink_ > close_eyes_time) ac_->SetBool(ANIMATOR_BLINK_FLAG, false);
}

bool EyesMaterialsUpdater::NeedToUpdateMaterials(Vec3 wanted) {
  if (glm::all(glm::lessThan(glm::abs(wanted - applied_), Vec3(kPrecision)))) return false;
  applied_ = wanted;
  return true;
}

void EyesMaterialsUpdater::Apply(float scale, float pupil_scale, float pupil_num) {
  if (!NeedToUpdateMaterials({scale, pupil_scale, pupil_num})) return;
  const Renderer::Materials& materials = renderer_->shared_materials();
  for (const int slot : kEyeSlots) Zoom(*materials.at(slot), scale);
  const Vec2 cell{std::fmod(pupil_num, kAtlasSide), std::floor(pupil_num / kAtlasSide)};
  Zoom(*materials.at(kPupilSlot), pupil_scale, cell, kAtlasSide);
}

REGISTER_COMPONENT(Eyes);

void Eyes::Describe(Description<Eyes>& d) {
  d.Field("angleStrabismus", &Eyes::angleStrabismus);
  d.Field("anglePupilStrabismus", &Eyes::anglePupilStrabismus);
  d.Field("angleVer", &Eyes::angleVer);
  d.Field("angleVerPupil", &Eyes::angleVerPupil);
  d.Field("shiftXcorrection", &Eyes::shiftXcorrection);
  d.Field("shiftYcorrection", &Eyes::shiftYcorrection);
  d.Field("shiftZcorrection", &Eyes::shiftZcorrection);
  d.Field("scale", &Eyes::scale);
  d.Field("PupilScale", &Eyes::PupilScale);
  d.Field("PupilNumFloat", &Eyes::PupilNumFloat);
  d.Field("blinkInterval", &Eyes::blinkInterval);
  d.Field("closeEyesTime", &Eyes::closeEyesTime);
}

float Eyes::UpLid() const { return ac_ ? ac_->GetLayerWeight(uplid_layer_index_) : 0; }
float Eyes::DnLid() const { return ac_ ? ac_->GetLayerWeight(dnlid_layer_index_) : 0; }

void Eyes::set_UpLid(float weight) {
  if (ac_) ac_->SetLayerWeight(uplid_layer_index_, Clamp01(weight));
}

void Eyes::set_DnLid(float weight) {
  if (ac_) ac_->SetLayerWeight(dnlid_layer_index_, Clamp01(weight));
}

void Eyes::ResetBlinkTimer() {
  if (blinker_) blinker_->RestartTimer();
}

void Eyes::OnStart() {
  ac_ = GetComponentInChildren<Animator>();
  uplid_layer_index_ = ac_->GetLayerIndex("UpLid");
  dnlid_layer_index_ = ac_->GetLayerIndex("DnLid");
  eyes_ = {FindEye("_L", 1), FindEye("_R", -1)};
  materials_updater_.emplace(GetChildRecursive<Renderer>(object(), "pHead"));
  blinker_.emplace(GetComponentInParent<Head>(), ac_);
  TimeBlinks();
  OnEnable();
}

Eyes::Eye Eyes::FindEye(std::string_view suffix, float side) const {
  const auto find = [&](std::string_view bone) { return GetChildRecursive(object(), Format("{0}{1}", bone, suffix)); };
  Eye eye{side, find("Eye"), find("Iris"), find("Eye")->local_rotation(), find("Iris")->local_rotation()};
  for (const std::string_view bone : kShiftedBones) eye.shifted.emplace_back(find(bone));
  eye.socket = find("Eye_supporting");
  eye.brow = find("Brow");
  eye.lashes = find("Lashes");
  eye.socket_rest_scale = eye.socket->local_scale();
  eye.brow_rest_scale = eye.brow->local_scale();
  eye.lashes_rest_scale = eye.lashes->local_scale();
  return eye;
}

void Eyes::OnEnable() {
  ResetBlinkTimer();
  if (ac_) {
    ac_->SetFloat("EyesHor", 0);
    ac_->SetFloat("EyesVer", 0);
  }
  for (const Eye& eye : eyes_) {
    eye.ball->set_local_rotation(eye.ball_rest);
    eye.iris->set_local_rotation(eye.iris_rest);
  }
}

void Eyes::DoUpdateEmotion(Emotion& em) {
  const EyesEmotion* config = EyesEmotionConfig::Get(em.Name);
  // Some emotions leave the eyes as they were. Said once for each time the face turns to one, not in every frame.
  if (!config && std::exchange(unconfigured_, em.Name) != em.Name) {
    Log::Errorf("Unable find emotion eyes' config for emotion {0}", EnumName(em.Name));
  }
  if (!config) return;
  unconfigured_.reset();
  const EmotionItemData& row = *EmotionsData::Find(em.Name);
  const float t = config->use_pupil_transition ? row.PupilTimeTransition : row.TimeTransition;
  scale = Lerp(scale, config->scale, t);
  PupilScale = Lerp(PupilScale, config->pupil_scale, t);
  PupilNumFloat = Lerp(PupilNumFloat, config->pupil_num_float, t);
  PupilNum = ToInt<uint32_t>(PupilNumFloat);
  blinkInterval = config->blink_interval;
  closeEyesTime = config->close_eyes_time;
  TimeBlinks();
}

void Eyes::TimeBlinks() {
  if (!blinker_) return;
  blinker_->blink_interval = blinkInterval;
  blinker_->close_eyes_time = closeEyesTime;
}

void Eyes::UpdateMouseLook(float dt) {
  if (!blinker_) return;
  materials_updater_->Apply(scale, PupilScale, PupilNum);
  blinker_->Update(dt);
  for (const Eye& eye : eyes_) {
    const Vec3 middle = eye.ball->position();
    eye.iris->RotateAround(middle, kRight, angleVerPupil);
    eye.ball->RotateAround(middle, kRight, angleVer);
    eye.ball->RotateAround(middle, kUp, angleStrabismus * eye.side);
    eye.iris->RotateAround(middle, kUp, anglePupilStrabismus * eye.side);
  }
  HideTurnedAway();
}

void Eyes::HideTurnedAway() {
  const Ref<Camera> camera = Camera::main();
  if (!camera) return;
  const SceneObject& viewer = camera->owner();
  for (Eye& eye : eyes_) {
    const Vec3 to_viewer =
        camera->orthographic ? -viewer.forward() : Normalized(viewer.position() - eye.socket->position());
    const float facing = glm::dot(eye.socket->forward(), to_viewer);
    const float shown = SmoothStep(0, 1, InverseLerp(kHiddenFacing, kShownFacing, facing));
    eye.socket->set_local_scale(eye.socket_rest_scale * std::max(shown, kLeastEyeScale));
    eye.brow->set_local_scale(eye.brow_rest_scale * std::max(shown, kLeastEyeScale));
    // Onto the lid, where their bone lies, as the eye turns aside: seen from above, they spread whole.
    const auto level = [](Vec3 way) { return Normalized(Vec3(way.x, 0, way.z)); };
    const float aside = glm::dot(level(eye.socket->forward()), level(to_viewer));
    const float spread = SmoothStep(0, 1, InverseLerp(kLashesFoldedFacing, kLashesSpreadFacing, aside));
    eye.lashes->set_local_scale(eye.lashes_rest_scale * Vec3(Vec2(std::max(spread, kLeastEyeScale)), 1));
    // By the change alone, so that the position corrections still add to it.
    const float sunk = kSunkDepth * (1 - SmoothStep(0, 1, InverseLerp(kShownFacing, kSinkingFacing, facing)));
    const Vec3 inwards = eye.socket->local_rotation() * -kForward;
    eye.socket->set_local_position(eye.socket->local_position() + inwards * (sunk - std::exchange(eye.sunk, sunk)));
  }
}

void Eyes::ApplyPositionCorrections() {
  for (const Eye& eye : eyes_) {
    const Vec3 shift = Vec3(shiftXcorrection, shiftYcorrection, shiftZcorrection * eye.side) * 0.01f;
    for (const Link<SceneObject>& bone : eye.shifted) bone->set_local_position(bone->local_position() + shift);
  }
}

}  // namespace mochi
