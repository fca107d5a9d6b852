// The decor that design mode edits: the finger can carry it, an overlap tints it, and it sways while it rests.
// Releasing it puts its view back as it was.
#pragma once

#include "core/prelude.h"

namespace engine {
class AnimationClip;
class ClipPlayer;
class MeshRenderer;
class Shader;
}  // namespace engine

namespace mochi {

class StuffView;

class RoomDesignMovingDecor : public Object {
 public:
  enum class EnumCollisionState : int32_t { UNKNOWN = 0, COLLIDED = 1, NOT_COLLIDED = 2 };

  static constexpr char kTintProperty[] = "_Tint";

  RoomDesignMovingDecor(const Shader* collision_shader, Color collision_color)
      : collision_shader(collision_shader), collision_color(collision_color) {}

  void SetupStuff(const Ref<StuffView>& new_stuff, bool new_is_new);
  // Never UNKNOWN.
  EnumCollisionState GetCollisionState() const;
  // Clear of what it may not overlap, and standing on a surface that takes its kind.
  bool CanBePlacedInCurrentPosition() const;
  bool StandsOnASurface() const;
  void Update();
  void Release();

  // These are for the owner, who sets the decor up in its own steps.
  void ReleaseDndTargetAdapter();
  void AttachDndAdapter();

  Event<> OnPickUp;
  Event<> OnLetGo;

  Ref<StuffView> stuff;
  bool is_new = false;
  const Shader* collision_shader;
  Link<MeshRenderer> stuff_mesh_renderer;
  Ref<AnimationClip> animation_clip;
  const Shader* target_collision_shader = nullptr;
  Link<ClipPlayer> target_animation;
  Color collision_color;
  EnumCollisionState last_collision = EnumCollisionState::UNKNOWN;

 private:
  void SetCollisionMask();
  void SetTargetAnimation();
  Ref<AnimationClip> LoadAnimation() const;
  void ActivateCollisionMask(bool active);
  void ReleaseTargetAnimation();
  void RestoreStuffMeshRendererMaterialShader();
  void OnDndPickUp();
  void OnDndLetGo();
};

}  // namespace mochi
