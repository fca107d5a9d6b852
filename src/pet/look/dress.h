// The clothes that a pet wears: their models on its skeleton, and their masks in its fur.
#pragma once

#include <map>

#include "config/wardrobe.h"
#include "core/prelude.h"

namespace engine {
class Texture;
}

namespace mochi {

struct DressModel : Object {
  DressModel(uint32_t id, uint32_t pet_id, uint32_t proto_id) : id(id), pet_id(pet_id), proto_id(proto_id) {}

  uint32_t id;  // 0 until it is first saved.
  uint32_t pet_id;
  uint32_t proto_id;
};

using DressList = std::vector<Ref<DressModel>>;

class Dress : public Object {
 public:
  // It shares the list with the pet.
  Dress(uint32_t pet_id, Link<SceneObject> view_root, std::shared_ptr<DressList> clothes);

  // First takes off whatever is in its way.
  void Add(uint32_t proto_id);
  void Remove(uint32_t proto_id);
  void Remove(const Ref<DressModel>& dress);
  bool IsWearing(uint32_t proto_id) const { return Find(proto_id).is_set(); }
  DressList GetList() const { return *put_on_; }
  void Set(DressList list);

  Event<> OnUpdate;

 private:
  Ref<DressModel> Find(uint32_t proto_id) const;
  void CleanSlot(EnumDressSlots slot);
  void Rebuild();
  // Whether it stands in for the body somewhere.
  bool ApplyDress(const ProtoDressable& proto);
  void ApplySlotMasks(EnumDressSlots slot, const Ref<Texture>& mask, bool hide_body, bool hide_fur) const;

  uint32_t pet_id_;
  Link<SceneObject> root_;
  std::shared_ptr<DressList> put_on_;
  std::map<uint32_t, Link<SceneObject>> instances_;  // Kept, hidden, when they are taken off.
};

// Moves an item's mesh from the skeleton that it came with to the pet's.
class PetClothesView : public Component {
 public:
  void OnStart() override { RebindBones(); }

  Link<SceneObject> root;

 private:
  void RebindBones();
};

}  // namespace mochi
