/*
 * Checks clips from the bottom up: easings and curves as plain functions, then tracks and events
 * as a ClipPlayer plays them. SpawnPlayer turns clip text into an object; a test calls Play, moves
 * time with Advance or whole frames, and reads the Dial or the object's transform. Advance takes
 * an exact step, which lets the expected numbers be worked out by hand. Faulty clips throw while
 * the object is spawned, before anything plays.
 */
#include "dial.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/curve.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

namespace engine {
namespace {

using test::Dial;
using test::IsNear;
using testing::HasSubstr;

// Lets spawn text name Dial. The animator tests do so too and register nothing themselves, so they
// depend on this line.
REGISTER_COMPONENT(Dial);

// A caller that passes its own rest replaces the default Dial, and must name one again if the test
// reads it.
Ref<ClipPlayer> SpawnPlayer(const std::string& clips, const std::string& rest = "Dial: {}") {
  return test::Spawn("ClipPlayer: {clips: " + clips + "}\n" + rest)->GetComponent<ClipPlayer>();
}

TEST(Easing, EveryEasingLeavesZeroAndArrivesWithoutAJump) {
  for (const Easing easing : EnumValues<Easing>()) {
    // Step jumps by design, so it can't pass a test for smooth arrival.
    if (easing == Easing::Step) continue;
    EXPECT_NEAR(Ease(easing, 1e-5f), 0, 0.01) << EnumName(easing);
    // The end is compared with the value at 7, far past it, so an easing need not end at 1 but
    // must hold its last value.
    EXPECT_NEAR(Ease(easing, 1 - 1e-5f), Ease(easing, 7), 0.01) << EnumName(easing);
  }
  EXPECT_FLOAT_EQ(Ease(Easing::OutCubic, 0.5f), 0.875f);
  EXPECT_GT(Ease(Easing::OutBack, 0.7f), 1);
}

TEST(Curve, ReadsAnEasingOrEvenKeys) {
  EXPECT_FLOAT_EQ(ReadValue<Curve>(Value::Scalar("in_quad")).Evaluate(0.5f), 0.25f);
  Value list = Value::List();
  // Four keys spread evenly over 0 to 1 sit at 0, 1/3, 2/3 and 1, which puts 0.5 between the two
  // fives. Times outside the range take the first or last key.
  for (const double number : {0.0, 5.0, 5.0, 1.0}) list.Add(Value::Number(number));
  const Curve curve = ReadValue<Curve>(list);
  EXPECT_EQ(curve.Evaluate(0.5f), 5) << "a smooth curve must not bulge between equal keys";
  EXPECT_EQ(curve.Evaluate(-1), 0);
  EXPECT_EQ(curve.Evaluate(2), 1);
}

// Keys without an easing are smoothed: {0: 0, 2: 4} at 0.5 is a quarter of the way, 3 * 0.25^2 - 2
// * 0.25^3 = 0.15625, times 4 = 0.625. Booleans hold their value until the next key.
TEST(Clip, TracksGiveTheValuesThatTheirSourceSays) {
  // In a loop the last key leads back to the first. With length 4, keys [0, 8] fall at 0 and 2;
  // 7.5 wraps to 3.5, three quarters of the way from 8 back to 0, so 2. Keys at 1 and 2 leave 3
  // seconds to return: 0.5 lies 2.5 into them, so 6 * (1 - 2.5 / 3) = 1.
  const struct {
    const char* clip;
    float time;
    float level;  // It rests at 10.
  } cases[] = {
      {"tracks: {level: 3}", 0, 3},
      {"tracks: {level+: 3}", 0, 13},
      {"tracks: {Dial.level*: 3}", 0, 30},
      {"tracks: {level: {0: 0, 2: 4}}", 0.5f, 0.625f},
      {"tracks: {level: {0: 0, 2 InQuad: 4}}", 1, 1},
      {"tracks: {level: {0: 0, 1: 1, 2: 2, 3: 3}}", 1.25f, 1.25f},
      {"tracks: {level: {0: false, 1: true}}", 0.9f, 0},
      {"ease: Linear, length: 4, tracks: {level: {50%: 0, end: 8}}", 2.5f, 2},
      {"length: 4, tracks: {level: {keys: [0, 8, 0], ease: Linear}}", 3.5f, 2},
      {"tracks: {level: {0: 0, 1 Linear: 4, delay: 2}}", 2.5f, 2},
      {"loop: true, length: 4, ease: Linear, tracks: {level: {keys: [0, 8]}}", 7.5f, 2},
      {"loop: true, length: 4, ease: Linear, tracks: {level: {1: 0, 2: 6}}", 0.5f, 1},
      {"loop: true, length: 4, ease: Linear, tracks: {level: {0: 0, 2: 8, delay: 25%}}", 0.5f, 2},
      {"wrap: PingPong, tracks: {level: {0: 0, 1 Linear: 4}}", 1.75f, 1},
      {"length: 4, tracks: {level+: {wave: 2, cycles: 2}}", 0.5f, 12},
      {"length: 4, tracks: {level: {0: 1, wave: 2, phase: 0.25, decay: 1}}", 2, 0},
  };
  // The last case sums a key and a wave: half a cycle plus the phase of 0.25 is 0.75, where the
  // sine is -1. Decay has halved the 2 by then, so 1 - 1 = 0.
  for (const auto& [clip, time, level] : cases) {
    const auto player = SpawnPlayer(std::string("{a: {") + clip + "}}", "Dial: {level: 10}");
    player->Play("a");
    player->Advance(time);
    EXPECT_NEAR(player->GetComponent<Dial>()->level, level, 1e-4) << clip;
  }
}

TEST(Clip, DrivesOnlyTheChannelsItNamesOnTargetsAtAnyDepth) {
  // The capture is created before the spawn so that no warning is missed.
  const test::LogCapture log;
  const Ref<SceneObject> root = test::Spawn(R"(
ClipPlayer:
  clip:
    ease: Linear
    tracks:
      scale: [2, 3]
      rotation: 30
      color: "#FF0000"
      Tail1, Tail2:position.y+: {0: 0, 1: 4, stagger: 0.25}
      Tail2:active: false
      Hat?:scale: 2
      Tial:scale: 2
Dial: {color: [1, 1, 1, 0.5]}
/Body: {/Tail1: {position: [7, 1, 0], /Tail2: {}}}
)");
  Frame::Run(0.25f);
  // After 0.5 in total, Tail1 is at 1 + 2 = 3, and Tail2, staggered by 0.25, at 1. The second
  // frame also shows that Tail2 is still moved after its own track has switched it off.
  Frame::Run(0.25f);
  EXPECT_EQ(root->local_scale(), Vec3(2, 3, 1));
  EXPECT_THAT(root->local_euler(), IsNear(Vec3(0, 0, 30)));
  EXPECT_EQ(root->GetComponent<Dial>()->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(root->Find("Body/Tail1")->local_position(), Vec3(7, 3, 0));
  EXPECT_EQ(root->Find("Body/Tail1/Tail2")->local_position(), Vec3(0, 1, 0));
  EXPECT_FALSE(root->Find("Body/Tail1/Tail2")->active_self());
  // Exactly one warning in two frames: the "?" excuses the absent Hat, while the misspelt Tial is
  // reported once.
  EXPECT_THAT(log.warnings, testing::ElementsAre(HasSubstr("Tial")));
}

TEST(Clip, MistakesAreRefusedWithAHint) {
  const std::pair<const char*, const char*> cases[] = {
      {"tracks: {scale: {0: 0, 1 OutBak: 1}}", "OutBack"},
      {"tracks: {scale: {wave: 1}}", "length"},
      {"length: 1, tracks: {scale: {wave: 1, cycle: 2}}", "cycles"},
      {"tracks: {scale: {0: [1, 1], 1: [1, 1, 1]}}", "as many numbers"},
      {"length: 1, events: {2: Done}", "outside the clip"},
  };
  for (const auto& [clip, hint] : cases) {
    EXPECT_THAT([&] { SpawnPlayer(std::string("{a: {") + clip + "}}"); },
                testing::ThrowsMessage<Exception>(HasSubstr(hint)));
  }
}

TEST(ClipPlayer, FiresEachEventOnceARoundWhateverTheFrameTime) {
  for (const float step : {0.01f, 0.5f, 1.0f, 2.25f}) {
    const std::string events = "length: 1, events: {0: Note(a), 50%: [Note(b), Note(c)], end: Note(d)}";
    const auto player = SpawnPlayer("{once: {" + events + "}, round: {loop: true, " + events + "}}");
    const auto dial = player->GetComponent<Dial>();
    player->Play("once");
    EXPECT_TRUE(player->IsPlaying("once"));
    for (float time = 0; time < 3; time += step) player->Advance(step);
    EXPECT_FALSE(player->is_playing());
    // Emptying the notes here keeps this clip's letters out of the check of the looping one.
    EXPECT_EQ(std::exchange(dial->notes, ""), "abcd") << step;

    player->Play("round");
    while (player->state("round")->time < 2.1f) player->Advance(step);
    EXPECT_THAT(dial->notes, testing::StartsWith("abcdabcda")) << step;
    // A step of 1 stops at time 3, where "abcdabcdabc" makes 11: the end event that falls exactly
    // there must still be waiting.
    EXPECT_LE(dial->notes.size(), 11u);
  }
}

TEST(ClipPlayer, AnEventMayDestroyItsObject) {
  // Both events are due at 0 and run in order, so the player must drop the rest of the list once
  // Vanish has destroyed its object.
  const auto player = SpawnPlayer("{a: {length: 0.1, events: {0: [Vanish, Note(late)]}}}");
  const auto dial = player->GetComponent<Dial>();
  player->Play("a");
  test::RunFrames(2);
  EXPECT_FALSE(player);
  EXPECT_EQ(dial->notes, "");
}

TEST(ClipPlayer, QueuesFadesAndFinishesWhatItCutsShort) {
  const auto player = SpawnPlayer(R"({grow: {tracks: {scale: {0: 0, 1: 1}}},
    low: {loop: true, length: 1, tracks: {level: 2}}, high: {loop: true, length: 1, tracks: {level: 6}}})");
  const auto dial = player->GetComponent<Dial>();
  EXPECT_FALSE(player->Play("unknown"));

  player->Play("grow");
  player->PlayQueued("low");
  player->Advance(0.9f);
  EXPECT_EQ(dial->level, 0);
  player->Advance(0.2f);
  player->Advance(0.1f);
  EXPECT_EQ(dial->level, 2);

  player->CrossFade("high", 1);
  // A quarter of the fade from 2 to 6 gives 3.
  player->Advance(0.25f);
  EXPECT_FLOAT_EQ(dial->level, 3);
  player->Advance(1);
  EXPECT_EQ(dial->level, 6);
  EXPECT_FALSE(player->IsPlaying("low"));

  player->Play("grow");
  player->Advance(0.5f);
  // Play cuts grow off at half its length, and that must set the scale to grow's final 1 at once,
  // with no further Advance.
  player->Play("low");
  EXPECT_EQ(player->object()->local_scale(), kOne);

  player->object()->SetActive(false);
  EXPECT_FALSE(player->is_playing());
}

TEST(ClipPlayer, RelativeTracksNeitherDriftNorPinTheirObject) {
  // Every round stops at the peak of +2. If a round took the previous result as its base, y would
  // climb to 2, 4, 6.
  const auto player = SpawnPlayer("{hop: {tracks: {position+: {0: 0, 1: [0, 2, 0], 2: 0}}}}");
  for (int i = 0; i < 3; ++i) {
    player->Stop();
    player->Play("hop");
    player->Advance(1);
  }
  EXPECT_EQ(player->object()->position(), Vec3(0, 2, 0));
  // A position set from outside becomes the new base. The offset is back to 0 at time 2, so the
  // object stays at (5, 5, 0) instead of returning to its old place.
  player->object()->set_position({5, 5, 0});
  player->Advance(1);
  EXPECT_EQ(player->object()->position(), Vec3(5, 5, 0));
}

TEST(ClipPlayer, CanBeDrivenByHand) {
  const auto player = SpawnPlayer("{a: {tracks: {level: {0: 0, 2 Linear: 8}}}}");
  const Ref<ClipState> state = player->state("a");
  player->Play("a");
  // A time set by hand shows only after Sample: 8 * 0.5 / 2 = 2. Disabling the state then keeps
  // later frames from advancing it.
  state->time = 0.5f;
  player->Sample();
  state->enabled = false;
  test::RunFrames(3);
  EXPECT_EQ(player->GetComponent<Dial>()->level, 2);
  EXPECT_EQ(state->time, 0.5f);
}

}  // namespace
}  // namespace engine
