/*
 * Times whole engine frames over scenes full of animated objects: a blended rig, looping clips
 * beside tweens, and particle systems. Each benchmark builds its scene and leaves the rest to
 * MeasureFrames, which warms it up, times it and clears it, so that the next one starts without
 * these objects.
 */
#include "allocations.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/tween.h"
#include "engine/reflect/describe.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

void MeasureFrames(benchmark::State& state) {
  for (int i = 0; i < 120; ++i) Frame::Run();
  {
    // Built after the warm-up and destroyed before the scene is cleared, so neither adds to the
    // count.
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) Frame::Run();
  }
  Scene::Clear();
}

void FrameOfAFortyBoneRig(benchmark::State& state) {
  const Ref<SceneObject> root = SceneObject::Create("rig");
  std::string bones;
  for (Ref<SceneObject> bone = root; const int i : std::views::iota(0, 40)) {
    bone = SceneObject::Create(fmt::format("Bone{}", i), bone);
    bones += bone->name() + ",";
  }
  // The bone names keep their last comma, so one track key names the whole chain:
  // "Bone0,Bone1,...,Bone39,:rotation.x+".
  const std::string clip =
      R"({"loop": true, "length": 1, "tracks": {")" + bones + R"(:rotation.x+": {"keys": [9, -9]}}})";
  const Ref<Animator> animator = root->AddComponent<Animator>();
  // Doubled braces are fmt's escape for single ones. {0} puts the same clip under both blend keys,
  // and a Speed of 0.5 lies midway between them.
  OverwriteFromJson(*animator, fmt::format(R"({{"controller": {{"parameters": {{"Speed": "float 0.5"}}, "states": {{
      "move": {{"blend": "Speed", "clips": {{"0": {0}, "1": {0}}}}}}}}}}})",
                                           clip));
  MeasureFrames(state);
}
BENCHMARK(FrameOfAFortyBoneRig);

void FrameOfAHundredClipsAndTweens(benchmark::State& state) {
  for (int i = 0; i < 100; ++i) {
    const Ref<SceneObject> chip = SceneObject::Create("chip");
    const Ref<ClipPlayer> player = chip->AddComponent<ClipPlayer>();
    OverwriteFromJson(*player, R"({"clip": {"loop": true, "length": 1, "tracks": {"scale+": {"wave": 0.1}}}})");
    player->Play();
    Tween::Position(chip).To(kUp, 1e6f);
  }
  MeasureFrames(state);
}
BENCHMARK(FrameOfAHundredClipsAndTweens);

void FrameOfTwoThousandParticles(benchmark::State& state) {
  for (int i = 0; i < 20; ++i) {
    const Ref<ParticleSystem> system = SceneObject::Create("fountain")->AddComponent<ParticleSystem>();
    OverwriteFromJson(*system, R"({"loop": true, "rate": 100, "speed": [1, 3], "gravity": 5, "drag": 1})");
  }
  MeasureFrames(state);
}
BENCHMARK(FrameOfTwoThousandParticles);

}  // namespace
}  // namespace engine
