/*
 * Checks how many particles a system emits, how long it plays and where its quads end up. Advance
 * steps a single system by an exact time, while Frame::Run and its helpers run the scene,
 * including activation and children. Counts are compared where the particles outlive the test, and
 * positions are read through QuadOf or from the collected draw list.
 */
#include "dial.h"
#include "engine/animation/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/rendering.h"
#include "support/frames.h"
#include "support/test_assets.h"

namespace engine {
namespace {

using test::IsNear;

Ref<ParticleSystem> SpawnSystem(const std::string& fields, const std::string& rest = "") {
  return test::Spawn("ParticleSystem: {" + fields + "}\n" + rest)->GetComponent<ParticleSystem>();
}

TEST(Particles, EmitAsManyAsTheirSourceSaysWhateverTheFrameTime) {
  const std::pair<const char*, int> cases[] = {
      {"burst: 7", 7},
      {"bursts: {0: 1, 0.5: 2}, loop: true", 7},
      {"rate: 10.5", 10},
      {"rate: 10, loop: true", 22},
      {"rate: 10, loop: true, delay: 1", 12},
      {"burst: 50, max_particles: 9", 9},
      {"burst: 5, play_on_enable: false", 0},
  };
  for (const auto& [fields, count] : cases) {
    // Three frames of 0.75 or 144 of 1/64 both make 2.25, and the lifetime of 9 keeps every
    // particle alive to be counted. A round lasts 1, so the looping bursts give 3 + 3 + 1 = 7, the
    // last 2 being due at 2.5. A rate of 10 gives 22.5, of which 22 are whole; a delay of 1 leaves
    // 12.5, so 12.
    for (const int frames : {3, 144}) {
      const auto system = SpawnSystem(std::string("lifetime: 9, ") + fields);
      for (int i = 0; i < frames; ++i) system->Advance(2.25f / frames);
      EXPECT_EQ(system->particle_count(), count) << fields;
    }
  }
}

TEST(Particles, PlayOutThenRestartOnActivationWithoutTouchingTheGamesRandomNumbers) {
  Random::Seed(5);
  const auto system = SpawnSystem("duration: 0.05, burst: 9, lifetime: [0.2, 0.4], speed: [1, 2], shape: Sphere");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(system->time(), 0);
    Frame::Run();
    EXPECT_EQ(system->particle_count(), 9);
    // Longer than the longest lifetime of 0.4, so the last particle is gone and playing ends,
    // while time() runs on past the duration of 0.05.
    test::RunSeconds(0.5f);
    EXPECT_FALSE(system->is_playing());
    EXPECT_GT(system->time(), 0.5f);
    system->object()->SetActive(false);
    system->object()->SetActive(true);
  }
  // The shared stream must still give its first number after the seed, so the random lifetimes,
  // speeds and directions have to be drawn from elsewhere.
  EXPECT_EQ(Random::stream().Bits(), RandomStream(5).Bits());
}

TEST(Particles, StopReachesChildrenAndLetsTheParticlesLiveOn) {
  const auto system = SpawnSystem("", "/Sparks: {ParticleSystem: {rate: 60, loop: true}}");
  const auto sparks = system->object()->Find("Sparks")->GetComponent<ParticleSystem>();
  test::RunSeconds(0.5f);
  system->Stop();
  // At a rate of 60 the count would soon grow, so an equal count five frames later means that
  // emission ended and the living particles stayed.
  const int count = sparks->particle_count();
  test::RunFrames(5);
  EXPECT_GT(count, 0);
  EXPECT_EQ(sparks->particle_count(), count);
  system->Clear();
  EXPECT_FALSE(sparks->is_playing());
}

TEST(Particles, TakeTheirObjectsScaleAndFollowItOnlyInLocalSpace) {
  for (const auto& [space, x] : {std::pair("Local", 5.0f), std::pair("World", 0.0f)}) {
    const auto system = SpawnSystem(
        std::string("burst: 1, speed: 1, direction: [1, 0], size_over_life: [1, 3], color: '#FF0000', space: ") + space,
        "scale: [2, 2, 0]\nrotation: 90");
    // This step only gives birth to the particle, at the origin, before the object moves. The 0.5
    // that follows is its whole age: turned by 90 degrees and scaled by 2, it travels 2 * 1 * 0.5
    // = 1 along y. Half way through its life the size is 2, doubled to 4.
    system->Advance(0.1f);
    system->object()->set_position({5, 0, 0});
    system->Advance(0.5f);
    const ParticleQuad quad = system->QuadOf(0);
    EXPECT_THAT(quad.center, IsNear(Vec3(x, 1, 0))) << space;
    EXPECT_THAT(quad.size, IsNear(Vec2(4, 4))) << space;
    EXPECT_EQ(quad.color, (Color{1, 0, 0, 1}));
  }
}

TEST(Particles, AFastEmitterLeavesAnEvenTrail) {
  const auto system = SpawnSystem("rate_over_distance: 1, space: World");
  Frame::Run();
  // Four units in one frame at one particle per unit must spread along the path at 1, 2, 3 and 4,
  // not pile up at the end.
  system->object()->set_position({4, 0, 0});
  Frame::Run();
  ASSERT_EQ(system->particle_count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_THAT(system->QuadOf(i).center, IsNear(Vec3(i + 1, 0, 0)));
}

TEST(Particles, AreDrawnFacingTheCameraEvenWhenTheirEmitterIsOutOfSight) {
  const auto camera = test::Spawn("{Camera: {}, position: [-10, 0, 0], rotation: [0, 90, 0]}")->GetComponent<Camera>();
  const auto system = SpawnSystem("burst: 3, space: World");
  Frame::Run();
  // The particles stay at the origin in world space, so culling by the emitter's own position
  // would wrongly hide them.
  system->object()->set_position({0, 500, 0});

  DrawList list;
  Rendering::Collect(View::Of(*camera), list);
  EXPECT_GE(list.flats().size(), 3u);
  // The camera looks along x, so quads that face it are flat in x.
  for (const FlatVertex& vertex : list.vertices()) EXPECT_NEAR(vertex.position.x, 0, 1e-4);
}

}  // namespace
}  // namespace engine
