// How the head judges a tap, and which reaction it asks the animator for.
#include "engine/animation/animator.h"
#include "pet/rig/head.h"
#include "ui/input/mouse.h"

namespace mochi {
namespace {

constexpr std::string_view kReaction = "DTM";
constexpr float kTooPleasedToMind = 0.25f;

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != text.npos; }

// How many of the thresholds the irritation has reached.
int Crossness(float taps, std::initializer_list<float> thresholds) {
  // A threshold counts from its exact value on: taps of 0.55 against 0.25, 0.55 and 0.85 gives 2.
  return static_cast<int>(std::ranges::count_if(thresholds, [&](float threshold) { return taps >= threshold; }));
}

// The tens name the paw or ear, and the units how cross the cat is.
std::optional<int> LimbReaction(std::string_view part, float taps) {
  const bool right = Contains(part, "_R");
  if (!right && !Contains(part, "_L")) return std::nullopt;
  // Right front toes at taps 0.6 have reached two thresholds, so the code is 11 + 2 = 13, and on
  // the left 23.
  if (Contains(part, "frontToes")) return (right ? 11 : 21) + Crossness(taps, {0.25f, 0.55f, 0.85f});
  const int crossness = Crossness(taps, {0.23f, 0.66f});
  if (Contains(part, "backToes")) return (right ? 31 : 41) + crossness;
  if (!Contains(part, "Ear")) return std::nullopt;
  if (crossness > 0) return 71 + crossness;
  // A calm ear picks one of two codes at random, 51 or 52 on the right.
  return (right ? 51 : 61) + (Random::Float() < 0.5f);
}

}  // namespace

bool Head::OnHit(const SceneObject& part) {
  if (iHitsMode < kHitsAreFelt) return true;
  if (Mouse::longTapContinues) return false;
  Log::Debug(Format("Hit on part: {0}", part.name()));
  // An ear skips FeelTap, so it is answered even in high pleasure and changes no feeling.
  if (!Contains(part.name(), "Ear") && !FeelTap()) return false;
  if (iHitsMode >= kHitsAreAnswered) AnswerTap(part.name());
  return true;
}

bool Head::FeelTap() {
  // Pleasure is spent first, even when the tap is then ignored: by default 0.5 drops to 0.375 and
  // returns false, while 0.3 drops to 0.175 and goes on.
  lids = Clamp01(lids - 0.5f * tapsReceive);
  if (lids > kTooPleasedToMind) return false;
  taps = Clamp01(taps + (1 - lids) * tapsReceive);
  // Uses the irritation just raised, so the flinch shrinks as taps nears 1.
  tapsMini = (tapsMini + tapsMiniReceive) * (1 - taps) * (1 - lids);
  return true;
}

void Head::AnswerTap(std::string_view part) {
  if (const std::optional<int> reaction = LimbReaction(part, taps)) ac_->SetInt(kReaction, *reaction);
  if (Contains(part, "nose")) ac_->SetTrigger("sneeze");
  if (Contains(part, "Tail") && swipe_enabled() && angle_ > 0.5f) ac_->SetInt(kReaction, angle_sign_ >= 0 ? 81 : 80);
  needClearTrigger = 0;
}

void Head::OnStep() {
  // The reaction survives the first OnStep after a tap and is reset to 0 in the second.
  if (needClearTrigger == 1) ac_->SetInt(kReaction, 0);
  if (needClearTrigger < 2) ++needClearTrigger;
}

}  // namespace mochi
