/*
 * Edits one decor at a time, held in moving, which the other methods read through target(). Show
 * takes over the camera, the pet's colliders and the control mode, and opens the panel that fits.
 * While state is NONE, OnStep looks for covered presses and updates moving. Accept, Exit and a
 * confirmed sale set state, change the decor through its controller or record, and call Hide,
 * which releases camera and colliders and fires OnClose. A tap on another decor can switch the
 * target without ending the mode.
 */
#include "home/design/room_design_hud.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/decor.h"
#include "config/store/extensible_configs.h"
#include "core/containers/collections.h"
#include "core/event_manager.h"
#include "core/scene/hierarchy.h"
#include "economy/decor_store/decor_placement_windows.h"
#include "economy/purchases/cashier.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/scene/layers.h"
#include "home/camera/camera_states.h"
#include "home/decor/placement_layer.h"
#include "home/decor/stuff_collision_helper.h"
#include "home/decor/stuff_controller.h"
#include "home/decor/stuff_view.h"
#include "home/design/room_design_moving_decor.h"
#include "home/design/room_design_panels.h"
#include "home/input/room_control_modes.h"
#include "home/screen/current_pet.h"
#include "home/screen/in_room_screen.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"
#include "ui/input/drag_n_drop_adapter.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using enum EnumPlacementState;
constexpr float kCameraLerp = 0.1f;
constexpr float kKeepFov = -1;

}  // namespace

REGISTER_COMPONENT(RoomDesignHud);

void RoomDesignHud::Describe(Description<RoomDesignHud>& d) {
  using Self = RoomDesignHud;
  d.Field("panel_place", &Self::panel_place).Required();
  d.Field("panel_buy", &Self::panel_buy).Required();
  d.Field("collision_shader", &Self::collision_shader);
  d.Field("collision_color", &Self::collision_color);
  d.Field("rotation_velocity", &Self::rotation_velocity);
  d.Field("rotation_min", &Self::rotation_min);
  d.Field("rotation_max", &Self::rotation_max);
}

ConfRef<ConfDecorPlacementSettings> RoomDesignHud::conf() {
  return Engine::conf().Get<ConfDecorPlacementSettings>("@game/decor_placement");
}

void RoomDesignHud::OnCreate() {
  OnClose.Subscribe(NoOwner(), [] {});
  moving = New<RoomDesignMovingDecor>(Shader::Find(collision_shader), collision_color);
  moving->OnPickUp.Subscribe(this, &RoomDesignHud::OnPickUp);
  moving->OnLetGo.Subscribe(this, &RoomDesignHud::OnLetGo);

  // The panels outlive no HUD, but a stored question still asks through a link.
  const Link<RoomDesignHud> self(this);
  // Turns a member question into a callable for a panel; once the HUD is gone it answers false.
  const auto ask = [self](bool (RoomDesignHud::*question)() const) {
    return [self, question] { return self && ((*self).*question)(); };
  };
  panel_place->OnBack.Subscribe(this, &RoomDesignHud::Exit);
  panel_place->OnSale.Subscribe(this, &RoomDesignHud::OnClickReject);
  panel_place->OnRotateLeft.Subscribe(this, &RoomDesignHud::RotateLeft);
  panel_place->OnRotateRight.Subscribe(this, &RoomDesignHud::RotateRight);
  panel_place->CanSale = ask(&RoomDesignHud::CanSale);
  panel_place->CanRotate = ask(&RoomDesignHud::CanRotate);
  panel_buy->OnBack.Subscribe(this, &RoomDesignHud::Exit);
  panel_buy->OnBuy.Subscribe(this, &RoomDesignHud::OnClickAccept);
  panel_buy->OnRotateLeft.Subscribe(this, &RoomDesignHud::RotateLeft);
  panel_buy->OnRotateRight.Subscribe(this, &RoomDesignHud::RotateRight);
  panel_buy->CanBuy = ask(&RoomDesignHud::CanBuy);
  panel_buy->CanRotate = ask(&RoomDesignHud::CanRotate);
}

Ref<StuffView> RoomDesignHud::target() const { return moving->stuff; }

bool RoomDesignHud::is_new() const { return moving->is_new; }

void RoomDesignHud::Show(const Ref<StuffView>& new_target, bool new_upgrade) {
  owner().SetActive(true);
  room_camera.Release();
  room_camera = InRoomCameraAutoDone(InRoomScreen::Current()->GetMainCamera());
  panel_buy->UpdatePrice(new_target->proto()->price);
  SetUpDecor(new_target, new_upgrade);
  panel_place->owner().SetActive(!new_upgrade);
  panel_buy->owner().SetActive(new_upgrade);
  // Reads target() and pushes onto room_camera, so both have to be set up above.
  FocusOnDecor();
  SetPetColliders(false);
  G::game->SetControlMode(New<DragFurnitureControlMode>(OnClickStuff(this, &RoomDesignHud::OnFurnitureClick)));
}

void RoomDesignHud::SetUpDecor(const Ref<StuffView>& new_target, bool new_upgrade) {
  moving->SetupStuff(new_target, new_upgrade);
}

void RoomDesignHud::OnStep() {
  if (state != NONE) return;
  TakeCoveredPress();
  moving->Update();
}

// A press on a decor in front of the edited one, where the edited one is under the finger too, carries the edited
// one: a new decor dropped behind a larger one could not be picked up otherwise.
void RoomDesignHud::TakeCoveredPress() {
  if (!Input::WentDown()) return;
  // Cleared by the next press and not by the release, because the click that ends this press
  // reaches OnFurnitureClick later and must still find it set.
  press_taken_ = false;
  const Ref<StuffView> decor = target();
  const PointerHit& press = Pointer::current().press_hit;
  const Ref<SceneObject> pressed = press.object;
  const Ref<Camera> camera = press.camera;
  if (!decor || !pressed || !camera || press.is_interface || pressed->IsWithin(*decor->scene_object)) return;
  // Just another decor in front gives way; a press on anything else stays where it landed.
  if (!pressed->GetComponentInParent<StuffController>()) return;
  const Ref<DragNDropAdapter> adapter = decor->scene_object->GetComponent<DragNDropAdapter>();
  if (!adapter || adapter->is_dragged()) return;
  // The ray goes through where the finger went down and collects the hits behind the nearest one
  // too, since the nearest belongs to the covering decor.
  const Ray ray = camera->ScreenPointToRay(Pointer::current().press_position);
  for (const RaycastHit& hit :
       Physics::RaycastAll(ray, camera->far_clip, camera->layer_mask & Physics::kDefaultLayers)) {
    if (!hit.object()->IsWithin(*decor->scene_object)) continue;
    press_taken_ = true;
    adapter->BeginDrag();
    return;
  }
}

void RoomDesignHud::OnPickUp() {
  carry_camera_ = room_camera.PushState(New<RoomDesignCameraState>(target()->scene_object, kCameraLerp));
}

void RoomDesignHud::OnLetGo() { FocusOnDecor(); }

void RoomDesignHud::FocusOnDecor() {
  room_camera.PushState(
      New<FocusOnPointCameraInRoomCameraState>(target()->scene_object->position(), kCameraLerp, kKeepFov));
}

bool RoomDesignHud::Accept() {
  // A refusal changes nothing, and design mode goes on; Exit relies on the false to revert
  // instead.
  if (!moving->CanBePlacedInCurrentPosition()) return false;
  state = ACCEPT;
  // For a new decor, paid_ is read right after this, so only a payment that calls back before the
  // call returns counts.
  AcceptChanges();
  // Unpaid decor must not stay behind, where a later move would keep it for free.
  if (is_new() && !paid_) {
    state = REJECT;
    RejectChanges();
  }
  Hide();
  return true;
}

void RoomDesignHud::AcceptChanges() {
  if (!is_new()) {
    target()->controller->Persist();
    return;
  }
  last_placed_new_decor = target();
  paid_ = false;
  // Persist runs only in the callback, so a decor that is not paid for is not stored as accepted
  // here.
  G::engine->cashier->WriteOffPurchasePrice(*target()->proto(), {this, [this] {
                                                                   target()->controller->Persist();
                                                                   paid_ = true;
                                                                 }});
}

// Leaving drops a new decor, but keeps an owned one's move if its spot is allowed and otherwise
// puts it back.
void RoomDesignHud::Exit() {
  if (is_new()) {
    state = REJECT;
    RejectChanges();
    Hide();
  } else if (!Accept()) {
    state = REVERT;
    RevertLastMove();
    Hide();
  }
}

void RoomDesignHud::RejectChanges() { target()->controller->Dispose(); }

// Works because the drag and Rotate change only the view, while Persist is what writes a placement
// to the record.
void RoomDesignHud::RevertLastMove() { target()->RestoreTransformFromDataState(); }

void RoomDesignHud::SellOut() {
  const Ref<DecorSaleWindow> window = G::windows->GetOrCreateWindow<DecorSaleWindow>();
  window->on_close.Subscribe(this, [this](Window& closed) {
    if (static_cast<DecorSaleWindow&>(closed).accepted) OnAcceptSellOut();
  });
  window->Show(target()->proto());
}

void RoomDesignHud::OnAcceptSellOut() {
  // CanSale asks the same, but the window has been open since, so it is tested again right before
  // the reward.
  if (target()->stuff->owned_by) return;
  G::engine->cashier->GrantSellReward(*target()->proto());
  // A sale reports REJECT, as an unbought decor does; the SELL_DECOR event below sets it apart,
  // and fires once Hide is through.
  state = REJECT;
  RejectChanges();
  Hide();
  G::engine->event_manager->FireEvent(EnumEventType::SELL_DECOR);
}

// The caller sets state first, since OnClose passes it on at the end, after the camera and
// colliders have been put back.
void RoomDesignHud::Hide() {
  G::game->SetControlMode(New<NoReactionControlMode>());
  SetPetColliders(true);
  // A drag or its snap may be cut short here: its camera state ends, and the decor takes taps again.
  if (const auto carry = std::exchange(carry_camera_, nullptr)) carry->Done();
  room_camera.Release();
  // Fetched before the release, because target() reads it from moving.
  const Ref<StuffView> decor = target();
  moving->Release();
  if (decor && decor->scene_object && !decor->scene_object->is_doomed())
    SetLayerRecursively(decor->scene_object, Layers::Index(kDecorLayer));
  OnClose.Fire(state);
}

void RoomDesignHud::Rotate(float sign) {
  // With a fixed step of 0.02 s and the default velocity, a call turns 1.8 degrees, and from 29 it
  // stops at 30. The clamp needs rotation_y to run from -180 to 180: an angle of -10 given as 350
  // would jump to 30.
  const float angle = target()->rotation_y() + Time::kFixedStep * sign * rotation_velocity;
  target()->set_rotation_y(Clamp(angle, rotation_min, rotation_max));
}

bool RoomDesignHud::CanBuy() const { return moving->CanBePlacedInCurrentPosition(); }

bool RoomDesignHud::CanRotate() const {
  if (!target()) return false;
  const ProtoDecor& proto = *target()->proto();
  return proto.can_rotate != 0 && !Contains(conf()->cant_rotate, proto.layer);
}

bool RoomDesignHud::CanSale() const {
  const Ref<StuffView> decor = target();
  if (!decor) return false;
  // What stands on a decor is parented below its surface, and Dispose would hide it along with the
  // root.
  const bool nothing_on_it = !decor->placement_layer || !decor->placement_layer->HasStuff();
  return !Contains(decor->proto()->tags, EnumTag::NOT_FOR_SALE) && nothing_on_it && !decor->stuff->owned_by;
}

void RoomDesignHud::OnFurnitureClick(const Ref<StuffView>& clicked) {
  if (press_taken_ || clicked == target() || clicked->stuff->owned_by) return;
  // The current decor is stored before target() changes; one that is new or badly placed keeps the
  // focus instead.
  if (moving->CanBePlacedInCurrentPosition() && !is_new()) {
    target()->controller->Persist();
    SetUpDecor(clicked, false);
    FocusOnDecor();
    return;
  }
  const auto focus = InRoomScreen::Current()->GetMainCamera()->PushState(
      New<FocusOnPointCameraInRoomCameraState>(target()->scene_object->position(), kCameraLerp, kKeepFov));
  if (is_new()) focus->OnComplete.Subscribe(panel_buy, &RoomDesignBuyPanel::ShakeButtonBuy);
}

void RoomDesignHud::SetPetColliders(bool on) {
  if (!on) {
    const Ref<Pet> pet = CurrentPet();
    const Ref<PetView> view = pet ? pet->GetView() : nullptr;
    if (!view) return;
    for (const Ref<Collider>& collider : view->GetComponentsInChildren<Collider>()) {
      // Skips what is already off, so that turning back on does not enable a collider that was
      // disabled before design mode. This also keeps a repeated call from listing one twice.
      if (!collider->enabled()) continue;
      collider->set_enabled(false);
      switched_off_.emplace_back(collider);
    }
    return;
  }
  // The list is emptied as it is read, and the links let colliders that went away meanwhile be
  // passed over.
  for (const Link<Collider>& collider : std::exchange(switched_off_, {})) {
    if (collider) collider->set_enabled(true);
  }
}

}  // namespace mochi
