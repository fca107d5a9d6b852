/*
 * Keeps a pet's visible clothes in step with one shared list of worn items. A change goes into
 * that list first and then to Rebuild, which clears the masks, hides the cached models, applies
 * the worn items again and fires OnUpdate. A model is made once per item under the pet's root, and
 * its component moves the mesh to the pet's bones when it starts.
 */
#include "pet/look/dress.h"

#include "app/g.h"
#include "config/store/extensible_configs.h"
#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "engine/render/material.h"
#include "engine/render/mesh/skinned_mesh_renderer.h"
#include "pet/look/breed_data.h"
#include "ui/object_templates.h"

namespace mochi {
namespace {

// Slots 1 and 2 are crossed: slot 1 drives _FClothes2 and slot 2 drives _FClothes1. The others
// keep their number.
constexpr int dressSlot2ShaderPropertyIndex[] = {0, 2, 1, 3, 4, 5, 6, 7};

ConfRef<ProtoDressable> ProtoOf(uint32_t proto_id) { return G::self->conf->Get<ProtoDressable>(proto_id); }

}  // namespace

Dress::Dress(uint32_t pet_id, Link<SceneObject> view_root, std::shared_ptr<DressList> clothes)
    : pet_id_(pet_id), root_(std::move(view_root)), put_on_(std::move(clothes)) {
  Rebuild();
}

void Dress::Add(uint32_t proto_id) {
  const ConfRef<ProtoDressable> proto = ProtoOf(proto_id);
  // An item that covers two slots can push out two others, each with its own rebuild. An item worn
  // already gives way to its new copy, since they share their slots.
  for (const EnumDressSlots slot : proto->slots) CleanSlot(slot);
  put_on_->push_back(New<DressModel>(0, pet_id_, proto_id));
  Rebuild();
}

void Dress::Remove(uint32_t proto_id) { Remove(Find(proto_id)); }

void Dress::Remove(const Ref<DressModel>& dress) {
  // The copy matters: CleanSlot passes a reference into this very list, and erasing moves elements
  // while it still compares with the value. A null from Find matches no worn item, so nothing is
  // rebuilt.
  if (std::erase(*put_on_, Ref(dress)) > 0) Rebuild();
}

void Dress::Set(DressList list) {
  *put_on_ = std::move(list);
  Rebuild();
}

Ref<DressModel> Dress::Find(uint32_t proto_id) const {
  const auto found = std::ranges::find_if(*put_on_, [&](const auto& worn) { return worn->proto_id == proto_id; });
  return found == put_on_->end() ? nullptr : *found;
}

void Dress::CleanSlot(EnumDressSlots slot) {
  const auto found = std::ranges::find_if(*put_on_, [&](const Ref<DressModel>& worn) {
    return std::ranges::count(ProtoOf(worn->proto_id)->slots, slot) > 0;
  });
  if (found != put_on_->end()) Remove(*found);
}

void Dress::Rebuild() {
  // Masks are cleared before the worn ones are applied, or a removed item's mask would stay in the
  // fur.
  for (size_t slot = 1; slot < std::size(dressSlot2ShaderPropertyIndex); ++slot) {
    ApplySlotMasks(static_cast<EnumDressSlots>(slot), nullptr, false, false);
  }
  for (const auto& [proto_id, instance] : instances_) instance->SetActive(false);
  bool hides_body = false;
  // The |= runs ApplyDress for each item; a short-circuiting || would leave the items after the
  // first body-hiding one unshown.
  for (const Ref<DressModel>& worn : *put_on_) hides_body |= ApplyDress(*ProtoOf(worn->proto_id));
  // The fur leaves out its look at the map of clothes while nothing stands in for the body there.
  for (const Ref<Renderer>& renderer : GetComponentsR<Renderer>(root_)) {
    for (const Ref<Material>& material : renderer->shared_materials()) {
      if (material && material->shader() && material->shader()->FindProperty("_HidesBody"))
        material->SetFloat("_HidesBody", hides_body ? 1.0f : 0.0f);
    }
  }
  OnUpdate.Fire();
}

bool Dress::ApplyDress(const ProtoDressable& proto) {
  if (!instances_.contains(proto.id)) {
    const Ref<SceneObject> made = ObjectTemplates::New(proto.template_, root_);
    SetLayerRecursively(made, root_->layer());
    instances_[proto.id] = made;
  }
  const Ref<SceneObject> model = instances_[proto.id];
  // RebindBones searches under this root, so it must be set before the component starts.
  model->GetOrAddComponent<PetClothesView>()->root = root_;
  model->SetActive(true);
  const Ref<Texture> mask = ObjectTemplates::LoadSilent<Texture>(proto.mask);
  for (const EnumDressSlots slot : proto.slots) ApplySlotMasks(slot, mask, proto.hide_body, proto.hide_fur);
  return proto.hide_body && mask && !proto.slots.empty();
}

void Dress::ApplySlotMasks(EnumDressSlots slot, const Ref<Texture>& mask, bool hide_body, bool hide_fur) const {
  const int n = dressSlot2ShaderPropertyIndex[static_cast<int>(slot)];
  const Ref<SceneObject> node = GetChildRecursive(root_, BakingNodes::kClothes);
  const Ref<Material> material = node->GetComponentInChildren<Renderer>()->material();
  // Both switches stay at 0 without a mask, so the null mask from Rebuild turns a slot off.
  material->SetFloat(Format("_FClothes{0}", n), hide_fur && mask);
  material->SetFloat(Format("_TranspClothes{0}", n), hide_body && mask);
  material->SetTexture(Format("_FClothesTex{0}", n), mask);
}

void PetClothesView::RebindBones() {
  const Ref<SkinnedMeshRenderer> mesh = GetComponentInChildren<SkinnedMeshRenderer>();
  // Its own skeleton goes first, so that no search can find that.
  const Ref<SceneObject> own_skeleton = GetChildRecursive(object(), "Root_M");
  own_skeleton->SetParent(nullptr);
  own_skeleton->Destroy();
  // Bones are matched by name, so an item's rig must use the pet's bone names. The first joint
  // keeps its bone.
  for (SkinnedMeshRenderer::Joint& joint : mesh->joints().subspan(1)) {
    joint.bone = GetChildRecursive(root, joint.bone->name());
  }
}

}  // namespace mochi
