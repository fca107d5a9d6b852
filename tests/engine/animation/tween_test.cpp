/*
 * Checks tweens as chains of timed steps on an object or a number. Building one starts it, frames
 * move it on, and the returned handle can complete it, kill it or be awaited by a routine.
 */
#include "engine/animation/tween.h"

#include "dial.h"
#include "engine/scene/time.h"
#include "support/frames.h"

namespace engine {
namespace {

using test::IsNear;

// Both parameters are taken by value because the coroutine goes on after its caller has returned,
// when references to temporaries would dangle.
Routine NoteWhenDone(Tween tween, Ref<test::Dial> dial) {
  co_await tween;
  dial->notes += "done";
}

TEST(Tween, AChainCarriesLeftOverTimeFromStepToStep) {
  const auto object = SceneObject::Create("popup");
  const Tween tween =
      Tween::Scale(object).From(kZero).To(2, 0.2f, Easing::Linear).Pause(0.05f).To(1, 0.1f, Easing::Linear);
  EXPECT_EQ(object->local_scale(), kZero);
  Frame::Run(0.1f);
  EXPECT_THAT(object->local_scale(), IsNear(kOne));
  // At 0.3 the first step and the pause have used 0.25. The other 0.05 is half of the last step,
  // so the scale is 1.5 on its way from 2 to 1.
  Frame::Run(0.2f);
  EXPECT_THAT(object->local_scale(), IsNear(Vec3(1.5f)));
  Frame::Run(0.2f);
  EXPECT_EQ(object->local_scale(), kOne);
  EXPECT_FALSE(tween.is_running());
}

TEST(Tween, CompleteJumpsToTheEndAndKillStaysPut) {
  const auto object = SceneObject::Create("block");
  int calls = 0;
  const Callback<> count(NoOwner(), [&] { ++calls; });
  const Tween completed = Tween::Position(object).To(kUp, 1).To(kRight, 1).OnComplete(count);
  completed.Complete();
  completed.Complete();
  EXPECT_EQ(object->position(), kRight);

  const Tween killed = Tween::Position(object).To(kUp, 1).OnComplete(count);
  killed.Kill();
  // After Kill, Complete must neither move the object nor call back; an empty Tween accepts it
  // too. The count therefore stays at 1.
  killed.Complete();
  Tween().Complete();
  test::RunSeconds(2);
  EXPECT_EQ(object->position(), kRight);
  EXPECT_EQ(calls, 1);
}

TEST(Tween, AWaiterIsReleasedOnTimeWhenTheTargetDies) {
  const auto target = SceneObject::Create("target");
  const auto dial = SceneObject::Create("host")->AddComponent<test::Dial>();
  // The routine runs on the host, so it survives the target, and it must wait the full 0.5 instead
  // of resuming when the target is destroyed.
  dial->StartRoutine(NoteWhenDone(Tween::Position(target).To(kUp, 0.5f), dial));
  target->Destroy();
  test::RunSeconds(0.4f);
  EXPECT_EQ(dial->notes, "");
  test::RunSeconds(0.2f);
  EXPECT_EQ(dial->notes, "done");
}

TEST(Tween, OnlyAnUnscaledOneRunsWhileTimeIsStopped) {
  Time::set_scale(0);
  float scaled = 1;
  float unscaled = 1;
  Tween::Number(1, {NoOwner(), [&](float value) { scaled = value; }}).To(5, 0.1f);
  Tween::Number(1, {NoOwner(), [&](float value) { unscaled = value; }}).To(5, 0.1f).Unscaled();
  test::RunSeconds(1);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(unscaled, 5);
}

}  // namespace
}  // namespace engine
