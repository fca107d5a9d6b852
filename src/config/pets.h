// Breeds, the kittens on offer, and the tuning of their care.
#pragma once

#include "config/conf_base.h"
#include "config/scripts.h"

namespace mochi {

struct ProtoPet : ProtoBase {
  RECORD(ProtoPet, ProtoBase);
  std::string breed;
  std::string breed_name = "Untitled Breed";
  std::string template_ = "pet_view";
  ConfScript script;
  ConfScript start_screen_script;
  ConfScript dress_store_script;
  ConfScript decor_store_script;
  ConfScript feed_game_script;
  ConfScript love_game_script;
  ConfScript photo_studio_script;
};

struct ProtoPetTableItem : BaseMetaStruct {
  RECORD(ProtoPetTableItem, BaseMetaStruct);
  uint32_t proto_id = 0;
  uint32_t room_id = 0;  // It is on offer while this room is open.
  ConfPrice price;
};

// "@game/pets"
struct ProtoPetTable : ProtoBase {
  RECORD(ProtoPetTable, ProtoBase);
  std::vector<std::string> names;
  std::vector<ProtoPetTableItem> list;
};

struct ProtoLoveGameParticleSystem : BaseMetaStruct {
  RECORD(ProtoLoveGameParticleSystem, BaseMetaStruct);
  std::string name;
  float min_emission = 0;
  float max_emission = 0;
  float min_love_value = 0;  // The progress from which it emits.
};

// "@game/cat_needs"
struct ProtoCatNeedsTable : ProtoBase {
  RECORD(ProtoCatNeedsTable, ProtoBase);
  uint32_t max_satiety = 0;
  uint32_t decrease_interval = 3600;  // Seconds for each point of satiety lost.
  float love_game_scale_fill = 1;     // Progress for each unit of love; at 0 or NaN, none would ever fill the game.
  uint32_t love_game_gems_reward = 1;
  float love_game_decrease_velocity = 0;
  float love_game_decrease_delay = 0;
  float love_game_control_point = 0;  // Above this progress, love that stalls begins to fall.
  std::string love_game_particle_emitter;
  std::vector<ProtoLoveGameParticleSystem> love_game_particles;
  uint32_t love_game_interval = 0;  // Seconds until the cat wants it again.
};

struct ConfAnimationTriggersSet : BaseMetaStruct {
  RECORD(ConfAnimationTriggersSet, BaseMetaStruct);
  std::string name;
  std::vector<std::string> anims;
};

// "@decor/decor_anim"
struct ProtoAnimationTriggersLists : ProtoBase {
  RECORD(ProtoAnimationTriggersLists, ProtoBase);
  std::vector<ConfAnimationTriggersSet> sets;
};

struct ConfAnimationWeight : BaseMetaStruct {
  RECORD(ConfAnimationWeight, BaseMetaStruct);
  float weight = 0;
  std::string trigger;
};

struct ConfAffectionLevel : BaseMetaStruct {
  RECORD(ConfAffectionLevel, BaseMetaStruct);
  uint32_t affection = 0;
  uint32_t booster_charge = 0;
  uint32_t max_charge = 0;
};

}  // namespace mochi
