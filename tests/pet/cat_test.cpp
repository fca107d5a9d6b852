// The real cat, alone in front of a camera.
#include <gmock/gmock.h>

#include "core/scene/hierarchy.h"
#include "core/scene/materials.h"
#include "drive/driver.h"
#include "engine/animation/animator.h"
#include "engine/ik/look_at_ik.h"
#include "engine/physics/triggers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "pet/look/breed_filter.h"
#include "pet/look/breed_handle.h"
#include "pet/look/fur_force.h"
#include "pet/rig/face/emotion.h"
#include "pet/rig/face/eyes.h"
#include "pet/rig/gaze/pet_ik.h"
#include "pet/rig/head.h"
#include "pet/view/pet_look_controller.h"
#include "pet/view/pet_view.h"
#include "pet/view/rig_helpers.h"
#include "pet/walking/box.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

// The slots of the head's materials that colour the irises, draw the lashes and give the eyes their shine.
constexpr size_t kIrisSlot = 1, kLashesSlot = 5, kShineSlot = 6;

class Cat : public testing::Test {
 protected:
  Cat() { cat->SetBreed("breeds/Ginger"); }

  Ref<SceneObject> Bone(std::string_view name) const { return GetChildRecursive(cat->object(), name); }
  Vec2 PlaceOf(std::string_view bone) const {
    const Vec2 point = Camera::main()->WorldToScreenPoint(Bone(bone)->position());
    return {point.x, Screen::size().y - point.y};
  }
  // Degrees that the upper lid stands above the middle of the eye.
  float LidOpening() const { return -DeltaAngle(0, Bone("UpLid_L")->local_euler().x); }

  void Stroke(int times) {
    const Vec2 brow = PlaceOf("Face_M");
    game.Press(brow);
    for (int i = 0; i < times * 2; ++i) {
      game.Move(brow + Vec2(i % 2 ? -45 : 45, 0));
      game.Step(2);
    }
    game.Release();
  }

  // The screen as it is, and with a property of the head's material in a slot changed.
  std::pair<std::string, std::string> DrawnWithAndWithout(size_t slot, std::string_view property, Vec4 changed) const {
    Material& material = *Bone("pHead")->GetComponent<Renderer>()->shared_materials().at(slot);
    std::string with = Rendering::CaptureScreen()->pixels();
    const Vec4 was = material.GetVector(property);
    material.SetVector(property, changed);
    std::string without = Rendering::CaptureScreen()->pixels();
    material.SetVector(property, was);
    return {std::move(with), std::move(without)};
  }

  drive::Driver game{{.scene = "gallery/cat", .width = 800, .height = 450}};
  Ref<PetView> cat = game.Get("PetRoot")->GetComponent<PetView>();
};

TEST_F(Cat, WalksAQueuedPathTurningAndBraking) {
  Walker& walker = *cat->walker();
  const int32_t dropped = walker.MoveTo({-9, 0, 0});
  const int32_t first = walker.EnsureMoveTo({6, 0, 0});
  const int32_t last = walker.MoveTo({6, 0, 6});
  walker.Abort();
  EXPECT_TRUE(walker.IsReachedGoal(dropped));

  game.Until([&] { return walker.IsReachedGoal(first); });
  EXPECT_LT(Angle(cat->owner().forward(), kRight), 1);
  const float cruising = walker.move_speed();
  EXPECT_EQ(cat->animator()->GetFloat("MoveSpeed"), cruising);

  game.Until([&] { return walker.IsReachedGoal(last); });
  EXPECT_LT(walker.move_speed(), cruising * 0.7f);
  game.Until([&] { return walker.move_speed() == 0; });
  EXPECT_LT(Distance(cat->position(), {6, 0, 6}), 0.1f);
  EXPECT_LT(Angle(cat->owner().forward(), kForward), 10);
}

TEST_F(Cat, TheWalkingAreaGivesTwoCornersByTurnsAsTheyWereWhenFirstAskedFor) {
  const Ref<Box> area = SceneObject::Create("walking_area")->AddComponent<Box>();
  area->owner().set_position({10, 10, 10});
  area->x = 4, area->y = 2;
  EXPECT_EQ(area->GetNextHardPoint(), Vec3(-2, -1, -5.5f));
  area->x = 8;
  EXPECT_EQ(area->GetNextHardPoint(), Vec3(2, 1, -5.5f));
  EXPECT_EQ(area->GetNextHardPoint(), Vec3(-2, -1, -5.5f));
}

TEST_F(Cat, WalkerStatesPoppedOutOfOrderLeaveTheFirstInForce) {
  const auto first = cat->PushWalkerStatus(false, true), second = cat->PushWalkerStatus(true, false);
  cat->PopWalkerState(first);
  cat->PopWalkerState(second);
  const Vec3 start = cat->position();
  cat->walker()->MoveTo({5, 0, 0});
  game.Wait(1);
  EXPECT_EQ(cat->position(), start);
  cat->PopWalkerState(first);
  game.Wait(1);
  EXPECT_NE(cat->position(), start);
}

TEST_F(Cat, BlinksAndShutsItsEyesWhenStroked) {
  game.Wait(1);
  EXPECT_GT(LidOpening(), 50);
  game.Until([&] { return LidOpening() < 0; }, "a blink");
  game.Until([&] { return LidOpening() > 50; }, "the blink to end");

  float love = 0;
  cat->head()->OnLoveReceived.Subscribe(cat, [&](float amount) { love += amount; });
  SemaphoreCapture no_stroking = cat->head()->DisableStroke();
  Stroke(5);
  EXPECT_EQ(love, 0);
  no_stroking.Dispose();
  Stroke(10);
  EXPECT_GT(love, 0);
  EXPECT_LT(LidOpening(), 30);
  game.Wait(8);
  EXPECT_EQ(cat->head()->lids, 0);
}

// Shut in a blink or a stroke, the lids hide the whole eye: neither its shine nor its iris changes a pixel when they
// change, seen from the front, from three quarters
// either way and from above.
TEST_F(Cat, ShutLidsHideTheIrisAndTheShineOfTheEyes) {
  // How many pixels change with a property of the head's material in a slot.
  const auto shown = [&](size_t slot, std::string_view property, Vec4 changed) {
    const auto [with, without] = DrawnWithAndWithout(slot, property, changed);
    int differing = 0;
    for (size_t i = 0; i < with.size(); i += 4) differing += with.compare(i, 3, without, i, 3) != 0;
    return differing;
  };
  const auto eye_shows = [&] {
    return std::pair{shown(kIrisSlot, "_Color", Vec4(1, 0, 1, 1)), shown(kShineSlot, "_Alpha", Vec4(0))};
  };
  const struct {
    float turn, height;
  } views[] = {{0, 2.1f}, {35, 2.1f}, {-35, 2.1f}, {0, 5}, {35, 5}};
  for (const auto& [turn, height] : views) {
    SCOPED_TRACE(Format("turned {0}, seen from {1} high", turn, height));
    Camera::main()->owner().set_position({0, height, -6});
    Camera::main()->owner().set_rotation(Euler(glm::degrees(std::atan2(height - 2.1f, 6.0f)), 0, 0));
    cat->owner().set_rotation(Euler(0, 180 + turn, 0));
    game.Wait(8);
    const auto [iris, shine] = eye_shows();
    EXPECT_GT(iris, 200);
    EXPECT_GT(shine, 20);
    game.Until([&] { return LidOpening() < -20; }, "a blink");
    EXPECT_EQ(eye_shows(), std::pair(0, 0)) << "in a blink";
    Stroke(12);
    ASSERT_LT(LidOpening(), 30);
    EXPECT_EQ(eye_shows(), std::pair(0, 0)) << "stroked";
  }
}

// A girl's lashes spread from her upper lids, and seen from three quarters those of the far eye fold onto the lid,
// within the outline of the head.
TEST_F(Cat, TheLashesSitOnTheLids) {
  cat->SetPetSex(EnumSex::FEMALE);
  // The pixels that the lashes change, and those of them that lie where the background shows without them.
  const auto lashes_show = [&] {
    const auto [with, without] = DrawnWithAndWithout(kLashesSlot, "_Alpha", Vec4(0));
    int shown = 0, outside = 0;
    for (size_t i = 0; i < with.size(); i += 4) {
      if (with.compare(i, 3, without, i, 3) == 0) continue;
      ++shown;
      outside += without.compare(i, 3, without, 0, 3) == 0;
    }
    return std::pair{shown, outside};
  };
  Camera::main()->owner().set_position({0, 2.1f, -6});
  for (const float turn : {0.0f, 45.0f, 60.0f, -45.0f, -60.0f}) {
    SCOPED_TRACE(Format("turned {0}", turn));
    cat->owner().set_rotation(Euler(0, 180 + turn, 0));
    game.Wait(8);
    const auto [shown, outside] = lashes_show();
    EXPECT_GT(shown, 20);
    EXPECT_EQ(outside, 0);
  }
}

TEST_F(Cat, AnEmotionWithoutEyesOfItsOwnKeepsTheEyesAsTheyWereAndSaysSoOnce) {
  const Ref<Eyes> eyes = cat->object()->GetComponentInChildren<Eyes>();
  test::LogCapture log;
  for (const EnumEmotion lacking : {EnumEmotion::Sad, EnumEmotion::Happy2}) {
    cat->emotion()->Name = EnumEmotion::Fear;
    game.Wait(2);
    const float scale = eyes->scale, pupil_scale = eyes->PupilScale;
    EXPECT_NEAR(scale, 1.48f, 0.01f);
    cat->emotion()->Name = lacking;
    game.Wait(1);
    EXPECT_EQ(eyes->scale, scale);
    EXPECT_EQ(eyes->PupilScale, pupil_scale);
  }
  EXPECT_THAT(log.errors,
              testing::ElementsAre(testing::EndsWith("emotion Sad\n"), testing::EndsWith("emotion Happy2\n")));
}

TEST_F(Cat, FollowsAHeldPointerWithHeadAndEyes) {
  const SemaphoreCapture only_the_finger = cat->look()->DisableObjectTracking();
  for (const float side : {-1.0f, 1.0f}) {
    game.Press(PlaceOf("Face_M") + Vec2(side * 200, 0));
    game.Wait(2);
    const float head = Bone("Face_M")->forward().x * side;
    EXPECT_GT(head, 0.4f);
    EXPECT_GT((Bone("Eye_L")->forward() + Bone("Eye_R")->forward()).x / 2 * side, head);
    game.Release();
  }
}

TEST_F(Cat, TurnsOnASwipeButNotInTheFirstSeconds) {
  const auto swipe_right = [&] {
    game.Drag(PlaceOf("tummy_M"), PlaceOf("tummy_M") + Vec2(250, 0));
    game.Wait(2);
    return DeltaAngle(180, cat->owner().euler().y);
  };
  EXPECT_NEAR(swipe_right(), 0, 0.01f);
  EXPECT_NEAR(swipe_right(), -60, 10);
}

TEST_F(Cat, FlinchesAtATapUnlessHitsAreOff) {
  const auto lift_after_tap = [&] {
    game.Wait(2);
    const float before = Bone("frontToes_R")->position().y;
    // Taps are read in fixed steps, and a frame without one loses them.
    for (int i = 0; i < 2; ++i) game.Tap(PlaceOf("frontToes_R"));
    game.Wait(0.1f);
    return Bone("frontToes_R")->position().y - before;
  };
  const Ref<RigidBody> body = Bone("frontToes_R")->AddComponent<RigidBody>();
  UintValue::Capture off = cat->PushHitsMode(0);
  EXPECT_TRUE(body->is_kinematic);
  EXPECT_NEAR(lift_after_tap(), 0, 0.02f);
  off.Release();
  EXPECT_FALSE(body->is_kinematic);
  EXPECT_FALSE(body->use_gravity);
  EXPECT_GT(lift_after_tap(), 0.1f);
  EXPECT_GT(cat->head()->taps, 0.2f);
}

// Its eyes stand out of the face: one turned away from the viewer shrinks into its socket, brow and all, so that it
// never shows past the outline of the head, and comes back whole as it turns to the viewer again.
TEST_F(Cat, AnEyeTurnedAwayFromTheViewerShrinksIntoItsSocket) {
  const Vec3 to_viewer = -Camera::main()->owner().forward();
  const Vec3 rest = Bone("Eye_supporting_L")->local_scale();
  const auto shown = [&](std::string_view side) {
    return Bone(Format("Eye_supporting{0}", side))->local_scale().x / rest.x;
  };
  const auto face = [&](Vec3 way) {
    for (int frame = 0; frame < 20; ++frame) {
      cat->owner().set_rotation(LookRotation(way));
      game.Step();
    }
  };
  const struct {
    const char* name;
    Vec3 way;
    bool left, right;
  } turns[] = {
      {"to the viewer", to_viewer, true, true},
      {"away", -to_viewer, false, false},
      // Two thirds of the way round, its head turns back to the viewer as far as it can, and shows the nearer eye.
      {"away to its left", Euler(0, 60, 0) * -to_viewer, false, true},
      {"away to its right", Euler(0, -60, 0) * -to_viewer, true, false},
      {"to the viewer again", to_viewer, true, true},
  };
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.name);
    face(turn.way);
    for (const auto& [side, whole] : {std::pair{"_L", turn.left}, {"_R", turn.right}}) {
      if (whole) {
        EXPECT_GT(shown(side), 0.5f) << side;
      } else {
        EXPECT_LT(shown(side), 0.05f) << side;
        EXPECT_LT(Bone(Format("Brow{0}", side))->local_scale().x, 0.05f) << side;
      }
    }
  }
}

// Its eyes lie on the curve of the face, and their rims stand a little off it: one turned away sinks into the head, so
// that seen from the side no rim shows past the outline. Seen from the front, they stand where the skeleton sets them.
TEST_F(Cat, AnEyeTurnedAwaySinksIntoTheHeadAndComesBackToTheFront) {
  const Vec3 to_viewer = -Camera::main()->owner().forward();
  const auto sockets = [&] { return std::array{Bone("Eye_supporting_L"), Bone("Eye_supporting_R")}; };
  const auto face = [&](Vec3 way) {
    for (int frame = 0; frame < 20; ++frame) {
      cat->owner().set_rotation(LookRotation(way));
      game.Step();
    }
  };
  const std::array rest = {sockets()[0]->local_position(), sockets()[1]->local_position()};
  face(to_viewer);
  const auto at_rest = [&](size_t i) { return Distance(sockets()[i]->local_position(), rest[i]) < 1e-5f; };
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(at_rest(i)) << "from the front, eye " << i;

  for (const float turn : {90.0f, -90.0f}) {
    face(Euler(0, turn, 0) * to_viewer);
    const auto facing = [&](size_t i) { return glm::dot(sockets()[i]->forward(), to_viewer); };
    const size_t far = facing(0) < facing(1) ? 0 : 1;
    const Ref<SceneObject> socket = sockets()[far];
    const Vec3 moved = socket->parent()->TransformDirection(socket->local_position() - rest[far]);
    EXPECT_LT(glm::dot(moved, socket->forward()), -0.01f) << "the far eye, turned " << turn;
  }
  face(to_viewer);
  for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(at_rest(i)) << "back to the front, eye " << i;
}

TEST_F(Cat, NoBoneDriftsInTenMinutes) {
  std::vector<std::pair<Ref<SceneObject>, Vec3>> rest;
  const auto note = [&](const auto& self, const Ref<SceneObject>& bone) -> void {
    rest.emplace_back(bone, bone->position() + bone->forward() * 0.3f);
    for (const Ref<SceneObject>& child : bone->children()) self(self, child);
  };
  game.Wait(2);
  note(note, Bone("Root_M"));

  // Long frames, to keep the test short. What adds up does so by the frame, and 3,000 of them are plenty.
  Time::set_capture_frame_rate(5);
  for (int minute = 0; minute < 10; ++minute) {
    Stroke(3);
    game.Tap(PlaceOf("nose_n_M"));
    game.Step(300);
  }
  game.Until([&] { return LidOpening() > 50; });
  for (const auto& [bone, place] : rest) {
    const float sway = bone->name().starts_with("Tail") ? 0.8f : 0.25f;
    EXPECT_LT(Distance(bone->position() + bone->forward() * 0.3f, place), sway) << bone->name();
  }
}

TEST_F(Cat, ASolverStaysOffUntilEveryHoldOnItIsGone) {
  PetIk& ik = *cat->ik();
  SemaphoreCapture both = ik.Disable(), gaze = ik.DisableLookAtIk();
  game.Wait(2.1f);
  both.Dispose();
  cat->walker()->MoveTo({4, 0, 0});
  game.Wait(4);
  EXPECT_EQ(ik.GetFullBodyIkWeight(), 1);
  EXPECT_FALSE(cat->GetComponentInChildren<LookAtIk>()->enabled());
  EXPECT_LT(Distance(Bone("SL")->position(), Bone("frontToes_L")->position()), 0.05f) << "A paw was left behind";
  gaze.Dispose();
  game.Wait(1);
  EXPECT_NEAR(ik.GetMouseLookIkWeight(), 0.5f, 0.02f);
}

TEST_F(Cat, ItsOneShotsSwitchTheGazeAndThePawsOffWhileTheyPlay) {
  PetIk& ik = *cat->ik();
  const auto both_on = [&] { return ik.GetMouseLookIkWeight() == 1 && ik.GetFullBodyIkWeight() == 1; };
  struct Case {
    const char* trigger;
    bool gaze_off, paws_off;
  };
  for (const auto [trigger, gaze_off, paws_off] :
       {Case{"Jump", true, true}, Case{"Sniff", true, false}, Case{"Play", false, true}, Case{"Meow", false, false}}) {
    game.Until(both_on, "both solvers on");
    cat->animator()->SetTrigger(trigger);
    float gaze = 1, paws = 1;
    for (int frame = 0; frame < 150; ++frame) {
      game.Step();
      gaze = std::min(gaze, ik.GetMouseLookIkWeight());
      paws = std::min(paws, ik.GetFullBodyIkWeight());
    }
    EXPECT_EQ(gaze < 0.8f, gaze_off) << trigger;
    EXPECT_EQ(paws < 0.8f, paws_off) << trigger;
  }

  // Cut short before it switches the gaze on again, the wash leaves that to the clips the cat rests in.
  game.Until(both_on, "both solvers on");
  cat->animator()->SetTrigger("Wash");
  game.Wait(1);
  EXPECT_LT(ik.GetMouseLookIkWeight(), 1);
  cat->animator()->SetTrigger("Meow");
  game.Wait(5);
  EXPECT_TRUE(both_on()) << ik.GetMouseLookIkWeight();
}

TEST_F(Cat, AClipEventWithAWeightNeitherOffNorOnOnlySaysSo) {
  AnimationEventsReceiver& events = *cat->GetComponentInChildren<AnimationEventsReceiver>();
  PetIk& ik = *cat->ik();
  events.ML(0);
  test::LogCapture log;
  events.ML(0.5f);
  EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr(
                              "/mochi+anim ML called with invalid weight=0.5 when playing idle on layer Movement")));
  EXPECT_FALSE(ik.look_at_enabled());
  events.ML(0.995f);
  EXPECT_TRUE(ik.look_at_enabled());
}

TEST_F(Cat, FurTrailsBehindAWalkAndItsLayersComeBackAfterADressPreview) {
  const Ref<FurForceCS> fur = cat->object()->GetComponentInChildren<FurForceCS>();
  fur->addWindForce = fur->addGravityToForce = false;
  fur->addRigidbodyForce = true;
  fur->owner().AddComponent<RigidBody>()->is_kinematic = true;
  const Ref<Material> body = Bone("body")->GetComponent<Renderer>()->shared_materials()[0];
  cat->walker()->MoveTo({9, 0, 0});
  game.Step(60);
  EXPECT_LT(body->GetVector("_ForceGlobal").x, -0.5f);

  const Ref<Material> head = GetMaterial(*Bone("pHead")->GetComponent<Renderer>(), "MochiFur (Instance)");
  const Shader* start = head->shader();
  const int queue = head->render_queue();
  fur->SetViewQuality(EnumPetViewQuality::DRESS_PREVIEW);
  EXPECT_EQ(head->shader()->name, "FurUnlit0Layer");
  fur->SetViewQuality(EnumPetViewQuality::UNSPECIFIED);
  EXPECT_EQ(head->shader(), start);
  EXPECT_EQ(head->render_queue(), queue);
}

// The wind sways the fur a little in every frame; its materials take the force only once the tips would show it.
TEST_F(Cat, TheWindMovesTheFurOnlyByStepsThatShow) {
  const Ref<FurForceCS> fur = cat->object()->GetComponentInChildren<FurForceCS>();
  fur->addWindForce = true;
  fur->addGravityToForce = fur->addRigidbodyForce = false;
  const Ref<Material> body = Bone("body")->GetComponent<Renderer>()->shared_materials()[0];
  Vec4 shown = body->GetVector("_ForceGlobal");
  int changes = 0;
  for (int frame = 0; frame < 120; ++frame) {
    game.Step(1);
    const Vec4 now = body->GetVector("_ForceGlobal");
    if (now == shown) continue;
    ++changes;
    EXPECT_GE(Distance(now, shown), FurForceCS::APPLIED_TOLERANCE);
    shown = now;
  }
  EXPECT_GT(changes, 0);
  EXPECT_LT(changes, 60);
}

TEST_F(Cat, ABreedChangesThePictureAndFreesTheBakeBefore) {
  const auto coat = [&] {
    return Link<Texture>(Bone("body")->GetComponent<Renderer>()->material()->GetTexture("_MainTex"));
  };
  const Link<Texture> first = coat();
  const std::string ginger = Rendering::CaptureScreen()->pixels();
  cat->SetBreed("breeds/Silver");
  EXPECT_NE(Rendering::CaptureScreen()->pixels(), ginger);
  EXPECT_FALSE(first);

  test::LogCapture log;
  EXPECT_THROW(cat->SetBreed("breeds/Sphinx"), Exception);
  EXPECT_EQ(cat->GetComponent<BreedHandle>()->GetInfo().name, "Silver");
}

TEST(BreedFilter, TheFirstGroupThatIsAboutAMaterialDecides) {
  using namespace BreedDeserializerFilter;
  using Type = SerializerMaterialPropertyType;
  const SerializedMaterial fur{"pHead", "MochiFur"}, colour{"ColorLayer", "Layer"};
  const SerializedMaterialProperty fatness{.name = "_FatnessOverall", .type = Type::Float}, map{.type = Type::TexEnv};
  EXPECT_TRUE(FilterMaterialProperty(fur, fatness, Fatness));
  EXPECT_FALSE(FilterMaterialProperty(fur, fatness, Fatness | Fur));
  EXPECT_TRUE(FilterMaterialProperty(colour, map, ColorTex | Fur));
  EXPECT_FALSE(FilterMaterialProperty(colour, map, FurTex));

  const std::vector<SerializedComponent> parts{{"Walker", "{}"}, {"Eyes", R"({"scale":2,"shiftHor":1})"}};
  EXPECT_EQ(FilterComponents(parts, All | None).size(), 2);
  EXPECT_EQ(FilterComponents(parts, Blendshapes).at(0).json, R"({"shiftHor":1})");
}

}  // namespace
}  // namespace mochi
