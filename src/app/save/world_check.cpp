#include "app/save/world_check.h"

#include <functional>
#include <unordered_set>

#include "config/homes.h"
#include "config/pets.h"
#include "config/store/extensible_configs.h"
#include "config/wardrobe.h"
#include "core/containers/collections.h"
#include "core/prelude.h"
#include "data/saved/data_game.h"

namespace mochi::WorldCheck {
namespace {

template <class Row, class Unknown>
void LeaveOut(std::string_view source, std::vector<Row>& rows, std::string_view what, Unknown unknown) {
  if (const size_t left_out = std::erase_if(rows, unknown); left_out > 0)
    Log::Warn(Format("{0} has {1} {2} that the game does not know; they are left out", source, left_out, what));
}

// A daily quest is drawn anew when it cannot be kept, so a world does not need it.
void LeaveOutUnknownDailyQuest(std::string_view source, DataWorld& world) {
  const auto known = EnumUtil::GetValues<EnumEventType>();
  if (std::ranges::all_of(world.daily_quest_tasks, [&](const auto& task) { return Contains(known, task.category); }))
    return;
  Log::Warn(Format(
      "{0} has a daily quest whose tasks count events that the game does not know; it is left out, and a new one is "
      "drawn",
      source));
  world.daily_quests.clear();
  world.daily_quest_stages.clear();
  world.daily_quest_tasks.clear();
  world.daily_quest_rewards.clear();
}

// Each placed decor has an id of its own, so a row that repeats one is the same decor again.
void LeaveOutRepeatedDecor(std::string_view source, std::vector<DataStuff>& stuffs) {
  std::unordered_set<uint32_t> seen;
  LeaveOut(source, stuffs, "placed decor that repeat another's id",
           [&](const DataStuff& stuff) { return stuff.id != 0 && !seen.insert(stuff.id).second; });
}

}  // namespace

std::string Refusal(DataGame& game, const ExtensibleConfigs& configs, std::string_view source) {
  DataWorld& world = game.world;
  // A world that is refused is left as it came, so that the log speaks only of why.
  const auto known_room = [&](const DataLocation& room) { return configs.EntryExists<ProtoRoom>(room.proto_id); };
  if (world.player.ext_id.empty()) return "it names no player";
  if (std::ranges::none_of(world.locations, known_room)) return "it has no room that the game knows";
  for (const DataPet& pet : world.pets) {
    if (pet.proto_id != 0 && !configs.EntryExists<ProtoPet>(pet.proto_id))
      return "its cat is of a breed that the game does not know";
  }

  LeaveOut(source, world.locations, "rooms", std::not_fn(known_room));
  // No room at all is chosen until the introduction has been played.
  const uint32_t chosen = world.player.location_id;
  if (chosen != 0 && std::ranges::find(world.locations, chosen, &DataLocation::proto_id) == world.locations.end()) {
    Log::Warn(Format("{0} chose a room that it does not have; the player moves into its first room", source));
    world.player.location_id = world.locations.front().proto_id;
  }
  LeaveOutRepeatedDecor(source, world.stuffs);
  LeaveOut(source, world.pets_dress, "dresses",
           [&](const DataPetDress& dress) { return !configs.EntryExists<ProtoDressable>(dress.proto_id); });
  LeaveOutUnknownDailyQuest(source, world);
  return "";
}

}  // namespace mochi::WorldCheck
