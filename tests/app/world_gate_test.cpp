/*
 * Checks the gate that a world from outside passes before the game may use it. Each test takes one
 * good world, changes it and hands it over: Judge only gives the reason for a refusal, while Admit
 * gives a verdict with either that reason or a checked world. Some faults refuse the world; others
 * are repaired with a warning, and rows that are merely unknown are kept but not shown. One shared
 * set of configs decides what is known.
 */
#include <gmock/gmock.h>

#include <functional>

#include "app/save/game_state.h"
#include "app/save/state_helper.h"
#include "app/save/world_check.h"
#include "core/text/base64.h"
#include "data/runtime/record_bytes.h"
#include "support/log_capture.h"
#include "support/test_configs.h"

namespace mochi {
namespace {

using testing::HasSubstr;

constexpr char kKey[] = "the player's key";
// An id that the configs below do not have, used for rooms, breeds, dresses and event types alike.
constexpr uint32_t kUnknown = 0x0ABCDEF1;

const Ref<ExtensibleConfigs>& Configs() {
  // Built on the first call and kept for the whole run, so a reference to it stays valid.
  static const auto configs = test::MakeConfigs(
      "{ProtoRoom room: {}, ProtoRoom attic: {}, ProtoPet cat: {}, "
      "ProtoDressable hat: {}}");
  return configs;
}

uint32_t Id(std::string_view name) { return Configs()->GetIdBy(Format("@{0}", name)); }

// A player past the introduction, in their room with their cat and its hat.
ArrivingWorld Played() {
  // The own key equals the ext_id set below, and the gate refuses a world in which the two differ.
  ArrivingWorld arriving{.source = "The world", .own_key = kKey};
  DataWorld& world = arriving.game.world;
  // A room and a level that are not zero put the player past the introduction, where a cat is
  // required.
  world.player = {.id = 1, .location_id = Id("room"), .level = 3, .ext_id = kKey};
  world.locations = {{.proto_id = Id("room")}, {.proto_id = Id("attic")}};
  world.pets = {{.id = 7, .proto_id = Id("cat"), .room_id = Id("room")}};
  world.pets_dress = {{.id = 1, .pet_id = 7, .proto_id = Id("hat")}};
  world.stocks = {{.amount = 5, .proto_id = 1}};
  return arriving;
}

TEST(WorldGate, JudgesAWorldAsItCame) {
  const struct {
    const char* name;
    std::function<void(ArrivingWorld&)> change;
    const char* refusal;  // "" when the world is let in.
    // True where the refusal rests on ids that these configs lack, since a later version may know
    // them. Breed 0 or an empty list of rooms stays false: no newer configs would mend it.
    bool may_suit_a_later_version = false;
  } cases[] = {
      {"a played world", [](auto&) {}, ""},
      {"any player's, where any may come",
       [](auto& w) {
         // An empty own key turns off the comparison, so a foreign ext_id passes.
         w.own_key.clear();
         w.game.world.player.ext_id = "x";
       },
       ""},
      {"a new player's, before the introduction",
       [](auto& w) {
         // A world without a cat passes here because both values are 0. A row further down clears
         // the room but keeps level 3, and is refused.
         w.game.world.player.location_id = w.game.world.player.level = 0;
         w.game.world.pets.clear();
       },
       ""},
      {"another player's key", [](auto& w) { w.game.world.player.ext_id = "another key"; }, "another player's"},
      {"no key", [](auto& w) { w.game.world.player.ext_id.clear(); }, "names no player"},
      {"a number that did not fit", [](auto& w) { w.misfit_numbers = 1; }, "below zero or past the range"},
      {"no room", [](auto& w) { w.game.world.locations.clear(); }, "no room that the game knows"},
      {"only unknown rooms",
       [](auto& w) {
         // Unlike an empty list, these rooms may exist in a later version, so the text of the
         // refusal is the same but the flag is not.
         for (auto& room : w.game.world.locations) room.proto_id = kUnknown;
       },
       "no room that the game knows", true},
      {"no cat, past the introduction", [](auto& w) { w.game.world.pets.clear(); }, "has no cat"},
      {"no cat, with a level won",
       [](auto& w) {
         w.game.world.pets.clear();
         w.game.world.player.location_id = 0;
       },
       "has no cat"},
      {"a cat of breed 0", [](auto& w) { w.game.world.pets[0].proto_id = 0; }, "breed that the game does not know"},
      {"a cat of an unknown breed", [](auto& w) { w.game.world.pets[0].proto_id = kUnknown; }, "breed", true},
  };
  for (const auto& [name, change, refusal, may_suit_a_later_version] : cases) {
    // Made anew for each row, because the change edits it and Admit takes it away.
    ArrivingWorld arriving = Played();
    change(arriving);
    // The whole game is compared as bytes, so that a change to any saved field shows.
    const Bytes before = ToBytes(arriving.game);
    const std::string judged = WorldGate::Judge(arriving, *Configs());
    EXPECT_EQ(ToBytes(arriving.game), before) << name << ": the check changes nothing";
    if (*refusal == 0) {
      EXPECT_EQ(judged, "") << name;
    } else {
      EXPECT_THAT(judged, HasSubstr(refusal)) << name;
    }
    const WorldGate::Verdict verdict = WorldGate::Admit(std::move(arriving), *Configs());
    EXPECT_EQ(verdict.world.has_value(), *refusal == 0) << name;
    // Admit must give the very reason that Judge gave, and an empty one when it lets the world in.
    EXPECT_EQ(verdict.refusal, judged) << name;
    EXPECT_EQ(verdict.may_suit_a_later_version, may_suit_a_later_version) << name;
  }
}

// A daily quest that counts events, or has stages or rewards of kinds, that the game does not have is drawn anew.
TEST(WorldGate, LeavesOutADailyQuestOfKindsThatTheGameDoesNotHave) {
  // Each function spoils one row of one list, so that each list is shown to be checked by itself.
  const std::function<void(DataWorld&)> unknown[] = {
      [](auto& world) { world.daily_quest_tasks[0].category = static_cast<EnumEventType>(kUnknown); },
      [](auto& world) { world.daily_quest_stages[0].status = static_cast<EnumDailyQuestStageStatus>(9); },
      [](auto& world) { world.daily_quest_rewards[0].category = static_cast<EnumDailyQuestReward>(-1); },
  };
  for (size_t kind = 0; kind < std::size(unknown); ++kind) {
    ArrivingWorld arriving = Played();
    DataWorld& world = arriving.game.world;
    world.daily_quests = {{.id = 2000}};
    world.daily_quest_stages = {{.id = 2100}};
    world.daily_quest_tasks = {{.id = 2101, .category = EnumEventType::CAT_FEED}};
    world.daily_quest_rewards = {{.id = 2102}};
    // The unspoiled quest must get through first, or the empty lists below would prove nothing.
    // The world is not moved here, since the reference into it is used again on the next line.
    ASSERT_FALSE(WorldGate::Admit(arriving, *Configs()).world->game().world.daily_quests.empty());
    unknown[kind](world);
    const test::LogCapture log;
    const WorldGate::Verdict verdict = WorldGate::Admit(std::move(arriving), *Configs());
    ASSERT_TRUE(verdict.world) << kind;
    const DataWorld& checked = verdict.world->game().world;
    // One unknown kind removes the quest from all four lists, so that no stage, task or reward is
    // left without its quest.
    EXPECT_TRUE(checked.daily_quests.empty() && checked.daily_quest_stages.empty() &&
                checked.daily_quest_tasks.empty() && checked.daily_quest_rewards.empty())
        << kind;
    EXPECT_THAT(log.warnings, testing::Contains(HasSubstr("a new one is drawn"))) << kind;
  }
}

// What this version does not know is kept as it came, and only what it knows is shown; the repairs are logged.
TEST(WorldGate, KeepsUnknownRowsUnshownAndRepairsTheRest) {
  ArrivingWorld arriving = Played();
  DataWorld& world = arriving.game.world;
  world.locations.push_back({.proto_id = kUnknown, .xp = 40, .floor_look = "later"});
  world.pets_dress.push_back({.id = 2, .pet_id = 7, .proto_id = kUnknown});
  // The player stands in the unknown room, which is kept but cannot be shown, so the gate has to
  // choose a known one.
  world.player.location_id = kUnknown;
  // Two rows share id 3; one of them has to go.
  world.stuffs = {{.id = 3, .proto_id = 1}, {.id = 3, .proto_id = 2}};
  world.tutorial.hud_state = static_cast<EnumTutorialHudState>(13);
  const test::LogCapture log;
  const WorldGate::Verdict verdict = WorldGate::Admit(std::move(arriving), *Configs());
  ASSERT_TRUE(verdict.world);
  const CheckedWorld& checked = *verdict.world;
  // The full list still holds all three rooms, two shown and one not, so that saving the game
  // again loses nothing. The dresses split the same way, one and one.
  EXPECT_EQ(checked.game().world.locations.size(), 3u);
  EXPECT_EQ(checked.game().world.pets_dress.size(), 2u);
  ASSERT_EQ(checked.unshown_rooms().size(), 1u);
  // Compared as bytes to show that the xp and the floor came through too, not just the id.
  EXPECT_EQ(ToBytes(checked.unshown_rooms()[0]),
            ToBytes(DataLocation{.proto_id = kUnknown, .xp = 40, .floor_look = "later"}));
  ASSERT_EQ(checked.unshown_dresses().size(), 1u);
  EXPECT_EQ(checked.unshown_dresses()[0].proto_id, kUnknown);
  EXPECT_EQ(checked.shown_rooms().size(), 2u);
  EXPECT_EQ(checked.shown_dresses().size(), 1u);
  EXPECT_EQ(checked.game().world.player.location_id, Id("room"));
  EXPECT_EQ(checked.game().world.stuffs.size(), 1u);
  EXPECT_THAT(log.lines, testing::Contains(HasSubstr("keeps 1 rooms and 1 dresses that this version does not know")));
  EXPECT_THAT(log.warnings, testing::Contains(HasSubstr("chose a room")));
  EXPECT_THAT(log.warnings, testing::Contains(HasSubstr("repeat another's id")));
  EXPECT_EQ(checked.game().world.tutorial.hud_state, EnumTutorialHudState::HOME_BUTTON) << "The whole home shows";
  EXPECT_THAT(log.warnings, testing::Contains(HasSubstr("a part of the home that the game does not have, 13")));
}

// A name of a megabyte is cut where a character ends, and a name of the longest length is kept.
TEST(WorldGate, CutsNamesLongerThanAnyVersionGives) {
  ArrivingWorld arriving = Played();
  DataWorld& world = arriving.game.world;
  world.player.name = std::string(1'000'000, 'n');
  world.pets.push_back(world.pets[0]);
  // That makes 254 + 2 = 256 bytes. A cut at 255 would leave half a letter, so the whole letter
  // goes and 254 bytes remain.
  world.pets[0].name = std::string(254, 'n') + "Я";  // The letter's two bytes cross the bound.
  world.pets[1].name = std::string(255, 'n');
  const test::LogCapture log;
  const WorldGate::Verdict verdict = WorldGate::Admit(std::move(arriving), *Configs());
  ASSERT_TRUE(verdict.world);
  const DataWorld& admitted = verdict.world->game().world;
  // Gives 0 when anything but the letter n is in the name, so half a character left by the cut
  // would fail the checks.
  const auto length = [](const std::string& name) {
    return name.find_first_not_of('n') == name.npos ? name.size() : 0;
  };
  EXPECT_EQ(length(admitted.player.name), 255u);
  EXPECT_EQ(length(admitted.pets[0].name), 254u);
  EXPECT_EQ(length(admitted.pets[1].name), 255u);
  // Two names, the player's and the first cat's; the one of exactly 255 bytes is not counted.
  EXPECT_THAT(log.warnings, testing::Contains(HasSubstr("has 2 names longer than 255 bytes")));
}

// A saved game with a negative stock is refused, not read as a huge one.
TEST(WorldGate, ANegativeNumberOfASavedGameIsCountedAndRefused) {
  ArrivingWorld arriving = Played();
  // An amount whose bytes are easy to find in the encoded game. It is large but fits the unsigned
  // field, so the first decoding counts no misfit.
  arriving.game.world.stocks[0].amount = 0xDEADBEEF;
  std::string text;
  ASSERT_EQ(StateHelper::SaveToString(arriving.game, text), MetaIoError::SUCCESS);
  DataGame read;
  size_t misfits = 0;
  ASSERT_EQ(GameState::Decode(text, read, &misfits), GameState::Decoded::Whole);
  EXPECT_EQ(misfits, 0u);

  // The same stock of -5, in the 32-bit signed form.
  Bytes bytes = Base64::Decode(text);
  const Bytes amount = {0xCE, 0xDE, 0xAD, 0xBE, 0xEF};
  const auto found = std::ranges::search(bytes, amount);
  ASSERT_FALSE(found.empty());
  const Bytes minus_five = {0xD2, 0xFF, 0xFF, 0xFF, 0xFB};
  // Both forms take five bytes, so overwriting one with the other leaves the rest of the game
  // where it was.
  std::ranges::copy(minus_five, found.begin());
  // The text still decodes as whole; only the count tells that a number did not fit. A caller
  // therefore has to pass the count on to the gate, as is done below.
  ASSERT_EQ(GameState::Decode(Base64::Encode(bytes), read, &misfits), GameState::Decoded::Whole);
  EXPECT_EQ(misfits, 1u);
  arriving.game = read;
  arriving.misfit_numbers = misfits;
  EXPECT_THAT(WorldGate::Judge(arriving, *Configs()), HasSubstr("below zero"));
}

}  // namespace
}  // namespace mochi
