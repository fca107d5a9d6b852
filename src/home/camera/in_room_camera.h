// The room's camera. It keeps a stack of states, and the one on top moves it.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Camera;
}

namespace mochi {

class InRoomCamera;

struct CameraRange {
  float Clamp(float x) const { return engine::Clamp(x, min, max); }

  float min;
  float max;
};

// A share of the way from `from` to `to`, or `to` itself once what would be left is too little to see. An easing that
// never arrives moves the view by a little in every frame, and the room, which is drawn again only where it changed
// while the view keeps still, would be drawn whole in each.
Vec3 EaseTowards(Vec3 from, Vec3 to, float share);
float EaseTowards(float from, float to, float share);

class InRoomCameraState : public Object {
 public:
  // Comes again whenever the state is back on top, and takes the camera over from wherever it stands.
  virtual void Start(InRoomCamera& camera) {}
  virtual void Update(InRoomCamera& camera) = 0;
};

// A state that ends. One that ends below the top stays in the stack until those above it have ended too.
class InRoomCameraFiniteState : public InRoomCameraState {
 public:
  bool is_done() const { return is_done_; }
  // Harmless the second time.
  void Done();

  Event<InRoomCameraState&> on_complete;

 protected:
  virtual void OnDone() {}

 private:
  bool is_done_ = false;
};

class InRoomBaseCameraFiniteState : public InRoomCameraFiniteState {
 public:
  void Update(InRoomCamera& camera) final {
    if (!is_done() && CheckIfDone(camera)) Done();
  }

 protected:
  // Moves the camera by one frame.
  virtual bool CheckIfDone(InRoomCamera& camera) = 0;
};

class InRoomCamera : public Component {
 public:
  static void Describe(Description<InRoomCamera>& d);

  Ref<Camera> engine_camera() const { return camera_; }
  // The bounds hold for the shape of screen that the interface is designed for. A narrower screen sees less of the
  // room across, and reaches as far on each side as that one does; and the range reaches further right by what a
  // panel covers, so that all of the room can be brought beside the panel.
  CameraRange x_range() const;

  // The share of the screen's width, from its right edge, that a panel covers while it shows: the room is seen
  // beside it.
  void set_covered_right(float share) { covered_right_ = Clamp(share, 0.0f, 0.9f); }
  float covered_right() const { return covered_right_; }
  // How much of the room's back the panel hides, in the room's units.
  float HiddenWidth() const;
  // Across the room's back, what a share of the screen's height spans.
  float AtTheBack(float share_of_height) const;
  // Where the camera stands, across, for that place to be in the middle of the part of the room that is seen.
  float FacingX(float x) const { return x + HiddenWidth() / 2; }
  // The middle of the part of the room that is seen, across.
  float SeenMiddleX() const;

  // Unset while the stack is empty.
  Ref<InRoomCameraState> CurrentState() const { return states_.empty() ? nullptr : states_.back(); }
  template <class State>
  Ref<State> PushState(Ref<State> state) {
    Push(state);
    return state;
  }
  // When that state is on top, drops the finished ones and starts the one that is then on top.
  void InvalidateState(InRoomCameraState& source_state);

 private:
  void OnStep() override;
  void Push(const Ref<InRoomCameraState>& state);

  Link<Camera> camera_;
  float x_min_ = -20;
  float x_max_ = 20;
  float back_depth_ = 20;  // From the camera to the room's back wall.
  float covered_right_ = 0;
  std::vector<Ref<InRoomCameraState>> states_;
};

// For an owner that has one state at a time: each push finishes the one before.
class InRoomCameraAutoDone {
 public:
  InRoomCameraAutoDone() = default;
  explicit InRoomCameraAutoDone(const Ref<InRoomCamera>& camera) : camera_(camera) {}

  template <class State>
  Ref<State> PushState(Ref<State> state) {
    Replace(state);
    return camera_->PushState(std::move(state));
  }
  // Does not finish the last state.
  void Release() { *this = {}; }

 private:
  void Replace(Ref<InRoomCameraState> state);

  Link<InRoomCamera> camera_;
  Ref<InRoomCameraState> state_;
};

}  // namespace mochi
