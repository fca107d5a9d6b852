/*
 * Carries one decor between its saved row and the running game. The constructor copies the row's
 * fields, the setters change them in place, and Save builds a fresh row from them.
 */
#include "home/decor/stuff.h"

#include "app/g.h"
#include "config/decor.h"
#include "data/saved/home_rows.h"
#include "home/rooms/room_level.h"

namespace mochi {

// The row's proto_id is not read: the config passed in decides it, here and in Save. Acceptance is
// no part of the row, so the caller states it.
Stuff::Stuff(ConfRef<ProtoDecor> proto, const DataStuff& row, bool accepted)
    : proto(std::move(proto)),
      id(row.id),
      quest_id(row.quest_id),
      location_id(row.location_id),
      position(row.x, row.y, row.z),
      rotation(row.rotation),
      scale(row.scale),
      parent_id(row.parent_id),
      look(row.look),
      accepted(accepted) {}

uint32_t Stuff::proto_id() const { return proto->id; }

void Stuff::SetState(Vec3 new_position, float new_rotation, float new_scale, bool is_accepted) {
  position = new_position;
  rotation = new_rotation;
  scale = new_scale;
  accepted = is_accepted;
}

void Stuff::SetLook(std::string_view new_look) { look = StoredLook(new_look); }

// The player's id is not kept in the object but filled in at this point.
DataStuff Stuff::Save() const {
  return {.player_id = G::PLAYER_ID(),
          .id = id,
          .proto_id = proto->id,
          .location_id = location_id,
          .x = position.x,
          .y = position.y,
          .z = position.z,
          .scale = scale,
          .rotation = rotation,
          .parent_id = parent_id,
          .look = look,
          .quest_id = quest_id};
}

bool StuffExtensions::IsToy(const Ref<Stuff>& stuff) { return stuff && stuff->proto.Is<ProtoToy>(); }

std::string StuffExtensions::GetRandomPlayToyAnimationTrigger(const Ref<Stuff>& stuff) {
  // Also covers an unset stuff, and makes the cast to ProtoToy below valid.
  if (!IsToy(stuff)) return "";
  const std::vector<std::string>& triggers = stuff->proto.As<ProtoToy>()->play_animation_triggers;
  return triggers.empty() ? "" : triggers[Random::Int(0, std::ssize(triggers))];
}

}  // namespace mochi
