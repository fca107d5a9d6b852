/*
 * Carries one decor through design mode by adding parts to its scene object and taking them off
 * again. SetupStuff releases the previous decor, resets the collision state and attaches a
 * kinematic body, a drag adapter, a tintable material and a selection clip. From then on the
 * adapter's callbacks stop or start the clip and pass the event to the owner, while Update swaps
 * the shader when the overlap state changes. ReleaseDndTargetAdapter undoes the attachments, so it
 * has to run while the stuff field still names the decor they sit on.
 */
#include "home/design/room_design_moving_decor.h"

#include "config/decor.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/physics/triggers.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "home/decor/placement_layer.h"
#include "home/decor/stuff_collision_helper.h"
#include "home/decor/stuff_view.h"
#include "ui/input/drag_n_drop_adapter.h"
#include "ui/object_templates.h"

namespace mochi {

using enum RoomDesignMovingDecor::EnumCollisionState;

void RoomDesignMovingDecor::SetupStuff(const Ref<StuffView>& new_stuff, bool new_is_new) {
  // Must come before the assignment below, because it cleans up whatever the stuff field points to
  // at that moment.
  ReleaseDndTargetAdapter();
  stuff = new_stuff;
  is_new = new_is_new;
  // GetCollisionState never returns UNKNOWN, so the next Update is sure to see a change and set
  // the shader for the new decor.
  last_collision = UNKNOWN;
  AttachDndAdapter();
}

RoomDesignMovingDecor::EnumCollisionState RoomDesignMovingDecor::GetCollisionState() const {
  // A decor without a collision helper counts as clear, so it never gets the tint.
  if (!stuff || !stuff->collision_helper) return NOT_COLLIDED;
  return stuff->collision_helper->IsCollidedWithOtherDecor() ? COLLIDED : NOT_COLLIDED;
}

void RoomDesignMovingDecor::AttachDndAdapter() {
  const Ref<SceneObject>& root = stuff->scene_object;
  // Kinematic, so that dragging moves the body and physics forces do not.
  root->GetOrAddComponent<RigidBody>()->is_kinematic = true;
  const Ref<DragNDropAdapter> adapter = root->GetOrAddComponent<DragNDropAdapter>();
  adapter->placement_layer = stuff->proto()->layer;
  adapter->on_pickup = {this, &RoomDesignMovingDecor::OnDndPickUp};
  adapter->on_release = {this, &RoomDesignMovingDecor::OnDndLetGo};
  SetCollisionMask();
  SetTargetAnimation();
}

void RoomDesignMovingDecor::SetCollisionMask() {
  if (!GetStuffBaseSceneObject(stuff)) {
    Log::Error("SetCollisionMask can't find target decor");
    return;
  }
  const Ref<MeshRenderer> renderer = AddStuffViewComponentOnce<MeshRenderer>(stuff);
  // Stored before the material check. If there is no material, target_collision_shader stays null
  // and ActivateCollisionMask refuses to touch the renderer.
  stuff_mesh_renderer = renderer;
  if (renderer->shared_materials().empty()) {
    Log::Errorf("SetCollisionMask can't find target decor material {0}", renderer->owner().name());
    return;
  }
  // A copy for this decor alone, so that the tint touches no other.
  target_collision_shader = renderer->material()->shader();
}

void RoomDesignMovingDecor::SetTargetAnimation() {
  const Ref<ClipPlayer> player = AddStuffViewComponentOnce<ClipPlayer>(stuff);
  if (!player) {
    Log::Error("Can't set animation to stuff");
    return;
  }
  // The clip is meant to start from OnDndLetGo, not as soon as the component is enabled.
  player->play_on_enable = false;
  // Kept even if the clip fails to load below, so that ReleaseTargetAnimation still removes the
  // player.
  target_animation = player;
  animation_clip = LoadAnimation();
  if (!animation_clip) {
    Log::Error("Can't load current stuff animation");
    return;
  }
  player->AddClip(animation_clip, animation_clip->name());
  player->default_clip = animation_clip;
}

Ref<AnimationClip> RoomDesignMovingDecor::LoadAnimation() const {
  switch (stuff->proto()->layer) {
    case EnumDecorPlacementLayer::TOY:
      return ObjectTemplates::Load<AnimationClip>("decor/animation/decor_select_floor_flat_animation_ac");
    case EnumDecorPlacementLayer::WALL:
      return ObjectTemplates::Load<AnimationClip>("decor/animation/decor_select_wall_animation_ac");
    default: return ObjectTemplates::Load<AnimationClip>("decor/animation/decor_select_3d_animation_ac");
  }
}

void RoomDesignMovingDecor::OnDndPickUp() {
  // Stopped before the owner hears of the pickup, so the clip does not play against the drag.
  if (target_animation) target_animation->Stop();
  OnPickUp.Fire();
}

void RoomDesignMovingDecor::OnDndLetGo() {
  if (target_animation && animation_clip) target_animation->Play(animation_clip->name());
  OnLetGo.Fire();
}

bool RoomDesignMovingDecor::CanBePlacedInCurrentPosition() const {
  return GetCollisionState() == EnumCollisionState::NOT_COLLIDED && StandsOnASurface();
}

bool RoomDesignMovingDecor::StandsOnASurface() const {
  // With no decor or no scene object there is nothing to hold up, and the answer is true. As
  // GetCollisionState gives NOT_COLLIDED without a decor, CanBePlacedInCurrentPosition is then
  // true as well.
  return !stuff || !stuff->scene_object || PlacementLayer::GetSurfaceUnder(stuff->scene_object, stuff->proto()->layer);
}

void RoomDesignMovingDecor::Update() {
  if (!stuff) return;
  const EnumCollisionState state = GetCollisionState();
  if (state == last_collision) return;
  ActivateCollisionMask(state == COLLIDED);
  // Recorded even if ActivateCollisionMask gave up, so its error is logged once per change of
  // state and not on each update.
  last_collision = state;
}

void RoomDesignMovingDecor::ActivateCollisionMask(bool active) {
  if (!collision_shader) {
    Log::Error("ActivateCollisionMask can't find collision_shader");
    return;
  }
  if (!target_collision_shader || !stuff_mesh_renderer) {
    Log::Error("ActivateCollisionMask can't find decor_shader");
    return;
  }
  const Ref<Material> material = stuff_mesh_renderer->material();
  if (active) {
    material->set_shader(collision_shader);
    material->SetColor(kTintProperty, collision_color);
  } else {
    material->set_shader(target_collision_shader);
  }
}

void RoomDesignMovingDecor::ReleaseTargetAnimation() {
  // Emptying the link first makes a second release return at the next line.
  const Ref<ClipPlayer> player = std::exchange(target_animation, nullptr);
  if (!player) return;
  // Fetched now, because the player is destroyed before its object is needed for the reset.
  const Ref<SceneObject> target = player->object();
  player->Stop();
  player->DestroyComponentNow();
  // A clip stopped halfway would leave a decor that design mode lets go of swollen or lifted.
  if (target && !target->is_doomed()) {
    target->set_local_scale(kOne);
    target->set_local_position(kZero);
  }
}

void RoomDesignMovingDecor::RestoreStuffMeshRendererMaterialShader() {
  if (target_collision_shader && stuff_mesh_renderer)
    stuff_mesh_renderer->material()->set_shader(target_collision_shader);
  // Both are cleared so that one decor's shader can't be put on the next decor's material.
  target_collision_shader = nullptr;
  stuff_mesh_renderer = nullptr;
}

void RoomDesignMovingDecor::ReleaseDndTargetAdapter() {
  // These two steps work through their own links, so they run even when the decor's scene object
  // is already gone.
  ReleaseTargetAnimation();
  RestoreStuffMeshRendererMaterialShader();
  if (!stuff || !stuff->scene_object || stuff->scene_object->is_doomed()) return;
  // The selection clip may have moved the raw view.
  if (stuff->raw_view) Tween::LocalPosition(stuff->raw_view).To(kZero, 0.1f, Easing::Linear);
  if (const auto adapter = stuff->scene_object->GetComponent<DragNDropAdapter>()) adapter->DestroyComponentNow();
  if (const auto body = stuff->scene_object->GetComponent<RigidBody>()) body->DestroyComponentNow();
}

void RoomDesignMovingDecor::Release() {
  // This leaves the stuff field set, which the reset below relies on.
  ReleaseDndTargetAdapter();
  if (!stuff || !stuff->raw_view) return;
  if (const Ref<SceneObject> target = GetStuffBaseSceneObject(stuff)) {
    target->set_local_scale(kOne);
    target->set_local_position(kZero);
  }
}

}  // namespace mochi
