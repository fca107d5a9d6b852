/*
 * Turns strokes of the pet's head into a love value that drives a ring, particles, purring and a
 * hint hand, and completes the game when the ring is full. StartGame() resets the state, reads the
 * tuning from config and subscribes to the head, whose events add to love_. OnStep() turns love_
 * into a value from 0 to 1 through StepLoveValue() and passes it on to the particle handlers.
 * While the pet counts as complete, the ring shows the remaining time instead. StartGame()
 * disables the hint, so EnableHint() has to come after it.
 */
#include "pet/care/love_game.h"

#include "analytics/push/push_notifier.h"
#include "app/engine.h"
#include "app/g.h"
#include "config/pets.h"
#include "config/store/extensible_configs.h"
#include "core/event_manager.h"
#include "core/scene/hierarchy.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/particle_system.h"
#include "home/hud/in_room_hud.h"
#include "pet/care/hint_hand.h"
#include "pet/model/pet.h"
#include "pet/rig/head.h"
#include "pet/view/pet_view.h"
#include "ui/object_templates.h"
#include "ui/sound/audio_assistant.h"
#include "ui/widgets/love_progress.h"

namespace mochi {
namespace {

constexpr float kNoChange = 0.0001f;

AudioAssistant* Sound() { return G::engine && G::engine->sound ? G::engine->sound.get() : nullptr; }

}  // namespace

REGISTER_COMPONENT(LoveGameHint);
REGISTER_COMPONENT(LoveGame);

LoveGameParticleHandler::LoveGameParticleHandler(const Ref<ParticleSystem>& particles,
                                                 const ProtoLoveGameParticleSystem& conf)
    : particles_(particles),
      min_emission_rate_(conf.min_emission),
      emission_rate_range_(conf.max_emission - conf.min_emission),
      min_love_value_(conf.min_love_value) {}

float LoveGameParticleHandler::EmissionRate(float love_value, bool emitter_on) const {
  // OnStep() passes a love value of at most 1, so a min_love_value_ of 1 returns here and the
  // division below can't meet a zero.
  if (!emitter_on || love_value <= min_love_value_) return 0;
  // With emission from 5 to 25 and min_love_value_ 0.5, a love value of 0.75 is halfway: 5 + 0.25
  // / 0.5 * 20 = 15.
  return min_emission_rate_ + (love_value - min_love_value_) / (1 - min_love_value_) * emission_rate_range_;
}

void LoveGameParticleHandler::Update(float love_value, bool emitter_on) {
  const Ref<ParticleSystem> particles = particles_;
  if (!particles) return;
  if (const Ref<SceneObject> parent = particles->owner().parent()) parent->SetActive(true);
  particles->owner().SetActive(true);
  particles->emission_rate = EmissionRate(love_value, emitter_on);
}

void LoveGameHint::Describe(Description<LoveGameHint>& d) {
  d.Field("hint_animation", &LoveGameHint::hint_animation_);
  d.Field("hint_fx", &LoveGameHint::hint_fx_);
}

// Once the HUD is there: the window is made before its first frame.
void LoveGameHint::OnStart() {
  const Ref<InRoomHUD> hud = InRoomHUD::GetHUD();
  if (!hud) return;
  hint_ = New<HintController>(hud->object(), Vec3(-HINT_POS_BIAS, 0, 0), kZero, 2.0f, hint_animation_, hint_fx_);
}

void LoveGameHint::UpdateHint(bool is_game_complete, bool purring) {
  if (disabled_ || is_game_complete || !hint_) return;
  if (purring) {
    hint_->Release();
  } else {
    hint_->Update(Time::delta());
  }
}

void LoveGameHint::Disable() {
  disabled_ = true;
  if (hint_) hint_->Release();
}

void LoveGameHint::OnDestroy() {
  // The hand sits under the HUD, not under this component, so it has to be destroyed here.
  if (const Ref<HintController> hint = std::exchange(hint_, nullptr)) hint->Destroy();
}

void LoveGame::Describe(Description<LoveGame>& d) {
  d.Field("love_progress", &LoveGame::love_progress_).Required();
  d.Field("love_hint", &LoveGame::love_hint_).Required();
}

void LoveGame::StartGame(Ref<Pet> pet) {
  love_hint_->Disable();
  owner().SetActive(true);
  pet_ = std::move(pet);
  const Ref<PetView> view = pet_->GetView();
  pet_view_ = view;
  pet_behaviour_.Dispose();
  pet_behaviour_ = view->Ai()->Run(pet_->proto()->love_game_script, "love game behaviour");
  // Unsubscribing first keeps a restarted game from adding each stroke twice.
  view->head()->OnLoveReceived.Unsubscribe(this, &LoveGame::OnPetLoveReceived);
  view->head()->OnLoveReceived.Subscribe(this, &LoveGame::OnPetLoveReceived);
  love_ = 0;
  prev_love_value_ = 0;
  zero_love_delay_ = 0;

  const auto needs = Engine::conf().Get<ProtoCatNeedsTable>("@game/cat_needs");
  love_game_scale_fill_ = needs->love_game_scale_fill;
  decrease_velocity_ = needs->love_game_decrease_velocity;
  decrease_delay_ = needs->love_game_decrease_delay;
  love_game_control_point_ = needs->love_game_control_point;
  love_game_interval_ = needs->love_game_interval;
  particles_.clear();
  if (const Ref<SceneObject> old = emitter_) old->Destroy();
  if (const Ref<InRoomHUD> hud = InRoomHUD::GetHUD(); hud && !needs->love_game_particle_emitter.empty()) {
    const Ref<SceneObject> emitter = ObjectTemplates::New(needs->love_game_particle_emitter);
    emitter->SetParent(hud->object(), Keep::Local);
    emitter->set_local_position({1, 1, 1});
    emitter->SetActive(false);
    emitter_ = emitter;
    for (const ProtoLoveGameParticleSystem& system : needs->love_game_particles) {
      particles_.emplace_back(SceneObjectExtensions::GetChild<ParticleSystem>(emitter, system.name), system);
    }
  }
  StartRoutine(PlaySfxRoutine("purring", 3));
  if (AudioAssistant* sound = Sound()) sound->Shot("twit");
}

Routine LoveGame::PlaySfxRoutine(std::string name, float delay_seconds) {
  while (true) {
    if (purring_) {
      if (AudioAssistant* sound = Sound()) sound->Shot(name);
      co_await WaitSeconds(delay_seconds);
    } else {
      co_await NextFrame();
    }
  }
}

void LoveGame::OnStep() {
  if (!pet_) return;
  const bool complete = pet_->IsLoveGameComplete();
  bool particle_on = true;
  const float value = StepLoveValue(complete, particle_on);
  love_hint_->UpdateHint(complete, purring_);
  if (complete) {
    love_progress_->UpdateWaitTimer(pet_->GetLoveGameRemainingTime(love_game_interval_), love_game_control_point_);
  } else {
    const float progress = std::clamp(love_ * love_game_scale_fill_, 0.0f, 1.0f);
    love_progress_->UpdateProgressView(progress, love_game_control_point_, /*play_effect=*/true);
    // Complete() doesn't empty love_. What keeps it from running again on the next frame is the
    // pet reporting its game complete, which moves OnStep() to the timer branch.
    if (progress >= MAX_LOVE_VALUE) Complete();
  }
  for (LoveGameParticleHandler& handler : particles_) handler.Update(value, particle_on);
}

// Works in two units: love_ is the raw sum of strokes, and the value is love_ times the scale,
// held to 0..1. After more than decrease_delay_ without a change, love_ drains at
// decrease_velocity_ per second until the value is down to the control point. With scale 0.01,
// love_ 80, velocity 5 and a 0.1 s frame, love_ goes to 79.5 and the value from 0.8 to 0.795. This
// also runs when the game is complete, so love drains during the countdown.
float LoveGame::StepLoveValue(bool complete, bool& particle_on) {
  float value = std::clamp(love_ * love_game_scale_fill_, 0.0f, 1.0f);
  const float change = value - prev_love_value_;
  particle_on = true;
  if (std::abs(change) < kNoChange) {
    zero_love_delay_ += Time::delta();
    if (zero_love_delay_ > decrease_delay_ && value > love_game_control_point_) {
      // The upper bound takes a full ring down to 0.97 on the first step of the drain; particle_on
      // then goes off once the value is below that.
      love_ =
          std::clamp(love_ - Time::delta() * decrease_velocity_, 0.0f, MAX_VISUAL_LOVE_VALUE / love_game_scale_fill_);
      value = std::clamp(love_ * love_game_scale_fill_, 0.0f, 1.0f);
      particle_on = value >= MAX_VISUAL_LOVE_VALUE;
    }
  } else {
    zero_love_delay_ = 0;
  }
  // Saved after the drain, so the drain itself doesn't count as a change in the next frame and
  // reset the delay.
  prev_love_value_ = value;
  love_progress_->SetCompleteState(complete);
  // The change was taken before the drain, so it is positive only when love received has raised
  // the value. At a full ring more strokes raise nothing, and purring_ goes false.
  purring_ = change > 0;
  return value;
}

void LoveGame::Complete() {
  if (AudioAssistant* sound = Sound()) {
    sound->StopSfx("purring");
    sound->Shot("twit");
  }
  pet_->SetupLoveGameTime();
  if (G::engine->push_notifier) G::engine->push_notifier->Enable();
  G::engine->event_manager->FireEvent(EnumEventType::CAT_CARESS);
  on_complete.Fire();
}

void LoveGame::StopGame() {
  if (const Ref<PetView> view = pet_view_) view->head()->OnLoveReceived.Unsubscribe(this, &LoveGame::OnPetLoveReceived);
  pet_behaviour_.Dispose();
  owner().SetActive(false);
}

void LoveGame::Pause() {
  ReleaseHolds();
  const Ref<PetView> view = pet_view_;
  if (!view) return;
  stroke_disable_ = view->head()->DisableStroke();
  swipe_disable_ = view->head()->DisableSwipe();
  hits_disable_ = view->PushHitsMode(0);
}

void LoveGame::Resume() { ReleaseHolds(); }

void LoveGame::ReleaseHolds() {
  stroke_disable_.Dispose();
  swipe_disable_.Dispose();
  hits_disable_.Release();
}

void LoveGame::EnableHint() { love_hint_->Enable(); }

Routine LoveGame::WaitForFinish() {
  while (!pet_ || !pet_->IsLoveGameComplete()) co_await NextFrame();
}

void LoveGame::DebugTakeSomeLoveFromBot() {
  if (const Ref<PetView> view = pet_view_) view->head()->DebugEditDelta();
}

void LoveGame::OnDestroy() {
  ReleaseHolds();
  pet_behaviour_.Dispose();
  // The emitter was put under the HUD, so it has to be destroyed separately from this object.
  if (const Ref<SceneObject> emitter = emitter_) emitter->Destroy();
}

}  // namespace mochi
