// One piece of decor that stands in one of the player's rooms. It has no scene object: that is its StuffView's.
#pragma once

#include "config/conf_ref.h"
#include "core/prelude.h"

namespace mochi {

class Stuff;
struct DataStuff;
struct ProtoDecor;

// Claims one decor at a time, by setting its `owned_by`.
class IStuffOwner {
 public:
  virtual ~IStuffOwner() = default;
  virtual Ref<Stuff> stuff() const = 0;
  // Releases what it owned before.
  virtual void Own(const Ref<Stuff>& stuff) = 0;
  virtual void Release(const Ref<Stuff>& stuff) = 0;
};

// A change does not mark the game for saving.
class Stuff : public Object {
 public:
  Stuff(ConfRef<ProtoDecor> proto, const DataStuff& row, bool accepted);

  uint32_t proto_id() const;
  void SetState(Vec3 new_position, float new_rotation, float new_scale, bool is_accepted);
  void SetLook(std::string_view new_look);
  DataStuff Save() const;

  const ConfRef<ProtoDecor> proto;
  uint32_t id;
  std::string quest_id;  // The name by which quest commands find it.
  uint32_t location_id;
  Vec3 position;
  float rotation;  // Degrees about the vertical.
  float scale;
  uint32_t parent_id;
  std::string look;  // Empty for the default one.
  bool accepted;     // Until the player confirms it, it is not saved.
  Link<IStuffOwner> owned_by;
};

inline namespace StuffExtensions {

bool IsToy(const Ref<Stuff>& stuff);
// Empty unless it is a toy that has one.
std::string GetRandomPlayToyAnimationTrigger(const Ref<Stuff>& stuff);

}  // namespace StuffExtensions
}  // namespace mochi
