// An input mode of the home: it gets the room's clicks, and a step in each frame, while it is current.
#pragma once

#include "core/prelude.h"

namespace mochi {

class Game;
class StuffView;
class Thought;

class IGameControlMode : public Object {
 public:
  virtual void Activate() = 0;
  virtual void Update() = 0;
  virtual void Deactivate() = 0;
  virtual void OnClickPet(const Ref<SceneObject>& pet) = 0;
  virtual void OnClickFurniture(const Ref<StuffView>& furniture) = 0;
  virtual void OnClickThought(const Ref<Thought>& thought) = 0;
  virtual void OnClickCoveredDecor() = 0;
  virtual void OnClickFloor(Vec3 world_position, bool mandatory) = 0;
};

// Ignores everything. A mode that reacts to a few kinds of click derives from it.
class NoReactionControlMode : public IGameControlMode {
 public:
  void Activate() override {}
  void Update() override {}
  void Deactivate() override {}
  void OnClickPet(const Ref<SceneObject>& pet) override {}
  void OnClickFurniture(const Ref<StuffView>& furniture) override {}
  void OnClickThought(const Ref<Thought>& thought) override {}
  void OnClickCoveredDecor() override {}
  void OnClickFloor(Vec3 world_position, bool mandatory) override {}
};

// A window's mode, held while it shows (`Game::HoldControlMode`). Given back once, by Dispose.
class ControlModeHold {
 public:
  void Dispose();

 private:
  friend class Game;
  Link<Game> game_;
  uint64_t id_ = 0;
};

}  // namespace mochi
