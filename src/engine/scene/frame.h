// Runs the scene, one frame at a time.
#pragma once

namespace engine {

// Where the engine's systems join a frame, in the frame's order.
enum class Stage {
  Input,
  Callbacks,  // HTTP and service answers.
  Triggers,   // In each fixed step, after the components' own.
  Pointer,
  // Frame steps, then routines.
  Animation,
  Tweens,
  Particles,
  // Late steps.
  Ik,
  Layout,
  Draw,
  // End-of-frame steps and waits, then destruction.
  Finish,
};

// Defined at namespace scope beside the system: `const FrameSystem kAnimators(Stage::Animation, AdvanceAnimators);`
class FrameSystem {
 public:
  FrameSystem(Stage stage, void (*run)());
};

namespace Frame {

// `elapsed` is the real time since the last frame.
void Run(float elapsed = 1.0f / 60);

// These tell every created component of an active object.
void NotifyPause(bool paused);
void NotifyQuit();

}  // namespace Frame
}  // namespace engine
