#include "app/save/world_check.h"

#include <unordered_set>

#include "config/homes.h"
#include "config/pets.h"
#include "config/store/extensible_configs.h"
#include "config/wardrobe.h"
#include "core/containers/collections.h"
#include "core/prelude.h"

namespace mochi {
namespace {

bool KnownRoom(const ExtensibleConfigs& configs, const DataLocation& room) {
  return configs.EntryExists<ProtoRoom>(room.proto_id);
}

bool KnownDress(const ExtensibleConfigs& configs, const DataPetDress& dress) {
  return configs.EntryExists<ProtoDressable>(dress.proto_id);
}

// The introduction ends with the choice of a room, after the cat's; a level won also lies past it.
bool IsPastTheIntroduction(const DataWorld& world) { return world.player.location_id != 0 || world.player.level > 0; }

// The repairs, on a world that the check let in.

void MoveIntoAKnownRoom(std::string_view source, DataWorld& world, const std::vector<DataLocation>& known_rooms) {
  // No room at all is chosen until the introduction has been played.
  const uint32_t chosen = world.player.location_id;
  if (chosen == 0 || std::ranges::find(known_rooms, chosen, &DataLocation::proto_id) != known_rooms.end()) return;
  Log::Warn(
      Format("{0} chose a room that it does not have, or that the game does not know; the player moves into its "
             "first room",
             source));
  world.player.location_id = known_rooms.front().proto_id;
}

// Each placed decor has an id of its own, so a row that repeats one is the same decor again.
void LeaveOutRepeatedDecor(std::string_view source, std::vector<DataStuff>& stuffs) {
  std::unordered_set<uint32_t> seen;
  const size_t left_out =
      std::erase_if(stuffs, [&](const DataStuff& stuff) { return stuff.id != 0 && !seen.insert(stuff.id).second; });
  if (left_out > 0)
    Log::Warn(Format("{0} has {1} placed decor that repeat another's id; they are left out", source, left_out));
}

// Whether the value is one that the game has: the game looks up what each value shows and does.
template <engine::NamedEnum E>
bool Listed(E value) {
  return !engine::EnumTableOf<E>().NameOf(static_cast<int32_t>(value)).empty();
}

// A daily quest is drawn anew when it cannot be kept, so a world does not need it.
void LeaveOutUnknownDailyQuest(std::string_view source, DataWorld& world) {
  if (std::ranges::all_of(world.daily_quest_tasks, [](const auto& task) { return Listed(task.category); }) &&
      std::ranges::all_of(world.daily_quest_stages, [](const auto& stage) { return Listed(stage.status); }) &&
      std::ranges::all_of(world.daily_quest_rewards, [](const auto& reward) { return Listed(reward.category); }))
    return;
  Log::Warn(Format(
      "{0} has a daily quest whose tasks count events that the game does not know, or whose stages or rewards are of "
      "kinds that it does not have; it is left out, and a new one is drawn",
      source));
  world.daily_quests.clear();
  world.daily_quest_stages.clear();
  world.daily_quest_tasks.clear();
  world.daily_quest_rewards.clear();
}

// The tutorial reveals the home's parts one after another, and the home looks up how to reveal each; a part that the
// game does not have, as of a later version, lies past them all.
void ShowTheWholeHomeForAnUnknownPart(std::string_view source, DataTutorial& tutorial) {
  if (Listed(tutorial.hud_state)) return;
  Log::Warn(
      Format("{0} has a tutorial that shows a part of the home that the game does not have, {1}; the whole "
             "home shows",
             source, static_cast<int32_t>(tutorial.hud_state)));
  tutorial.hud_state = EnumUtil::GetValues<EnumTutorialHudState>().back();
}

// A name is shown in windows and hints, where laying out a text costs time for each of its bytes: a world of 16 MiB
// could hold a name that holds the game still for seconds whenever it is shown. No version gives longer names.
constexpr size_t kLongestName = 255;

void CutOverlongNames(std::string_view source, DataWorld& world) {
  size_t cut = 0;
  const auto shorten = [&](std::string& name) {
    if (name.size() <= kLongestName) return;
    size_t end = kLongestName;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;  // Not in a character.
    name.resize(end);
    ++cut;
  };
  shorten(world.player.name);
  for (DataPet& pet : world.pets) shorten(pet.name);
  if (cut > 0)
    Log::Warn(Format("{0} has {1} names longer than {2} bytes; they are cut to it", source, cut, kLongestName));
}

}  // namespace

WorldGate::Verdict WorldGate::Refusal(const ArrivingWorld& arriving, const ExtensibleConfigs& configs) {
  const DataWorld& world = arriving.game.world;
  if (world.player.ext_id.empty()) return {.refusal = "it names no player"};
  if (!arriving.own_key.empty() && world.player.ext_id != arriving.own_key)
    return {.refusal = "it is another player's, not the one whose game is played here"};
  if (arriving.misfit_numbers > 0) {
    return {.refusal =
                Format("{0} of its numbers are below zero or past the range of their fields", arriving.misfit_numbers)};
  }
  if (std::ranges::none_of(world.locations, [&](const DataLocation& room) { return KnownRoom(configs, room); })) {
    // A world of no rooms at all is no later version's.
    return {.refusal = "it has no room that the game knows", .may_suit_a_later_version = !world.locations.empty()};
  }
  if (world.pets.empty() && IsPastTheIntroduction(world)) {
    return {.refusal = "it is past the introduction and has no cat"};
  }
  for (const DataPet& pet : world.pets) {
    if (!configs.EntryExists<ProtoPet>(pet.proto_id)) {
      return {.refusal = "its cat is of a breed that the game does not know",
              .may_suit_a_later_version = pet.proto_id != 0};
    }
  }
  return {};
}

std::string WorldGate::Judge(const ArrivingWorld& arriving, const ExtensibleConfigs& configs) {
  return Refusal(arriving, configs).refusal;
}

WorldGate::Verdict WorldGate::Admit(ArrivingWorld arriving, const ExtensibleConfigs& configs) {
  if (Verdict refused = Refusal(arriving, configs); !refused.refusal.empty()) return refused;
  CheckedWorld checked;
  checked.source_ = arriving.source;
  checked.game_ = std::move(arriving.game);
  const DataWorld& world = checked.game_.world;
  std::ranges::partition_copy(world.locations, std::back_inserter(checked.shown_rooms_),
                              std::back_inserter(checked.unshown_rooms_),
                              [&](const DataLocation& room) { return KnownRoom(configs, room); });
  std::ranges::partition_copy(world.pets_dress, std::back_inserter(checked.shown_dresses_),
                              std::back_inserter(checked.unshown_dresses_),
                              [&](const DataPetDress& dress) { return KnownDress(configs, dress); });
  if (!checked.unshown_rooms_.empty() || !checked.unshown_dresses_.empty()) {
    Log::Info(
        Format("{0} keeps {1} rooms and {2} dresses that this version does not know; they are not shown, and "
               "go back to the server as they came",
               arriving.source, checked.unshown_rooms_.size(), checked.unshown_dresses_.size()));
  }
  Repair(checked);
  return {.world = std::move(checked)};
}

void WorldGate::Repair(CheckedWorld& checked) {
  DataWorld& world = checked.game_.world;
  MoveIntoAKnownRoom(checked.source_, world, checked.shown_rooms_);
  LeaveOutRepeatedDecor(checked.source_, world.stuffs);
  LeaveOutUnknownDailyQuest(checked.source_, world);
  ShowTheWholeHomeForAnUnknownPart(checked.source_, world.tutorial);
  CutOverlongNames(checked.source_, world);
}

}  // namespace mochi
