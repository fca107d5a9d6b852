#include "config/daily_quests.h"
#include "config/downloads.h"
#include "config/game_settings.h"
#include "config/m3_level.h"
#include "config/m3_settings.h"
#include "config/pets.h"
#include "config/stocks.h"
#include "data/runtime/lz4_block.h"
#include "data/runtime/record_bytes.h"
#include "data/runtime/record_type.h"
#include "desktop/services/desktop_services.h"
#include "pack/configs/bundle_writer.h"
#include "pack/configs/patch_maker.h"
#include "pack/files.h"
#include "support/damage.h"
#include "support/hex.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_assets.h"
#include "support/test_configs.h"

namespace mochi {
namespace {

using test::FromHex;
using testing::HasSubstr;

struct RawEntry {
  int32_t format;
  uint32_t id;
  Bytes payload;
  uint32_t class_id = ConfBase::Type().class_id();
  uint32_t strid_hash = 0;
};

Bytes BundleOf(const std::vector<RawEntry>& entries) {
  MsgPackDataWriter writer;
  writer.BeginArray(static_cast<int32_t>(entries.size()));
  for (const RawEntry& entry : entries) {
    writer.BeginArray(5);
    writer.WriteI32(entry.format);
    for (const uint32_t number : {entry.id, entry.strid_hash, entry.class_id}) writer.WriteU32(number);
    writer.WriteRaw(entry.payload);
    writer.EndArray();
  }
  return writer.TakeBytes();
}

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

const Bytes kRecord = FromHex("92 00 A2 40 61");  // A ConfBase "@a".

TEST(Configs, ReadsEachFormatFromFixedBytes) {
  const std::string base = " CE 0A 80 44 EF ";
  Configs configs;
  ASSERT_TRUE(configs.Load(
      FromHex("94"
              " 96 FF CE 06 49 AD 6A CE 21 D4 54 82" +
              base + "92 09 A1 69 C0" +  // Inline, with a sixth element.
              " 95 00 00 00" + base + "A4 92 00 A1 72" + " 95 FE 02 00" + base + "A9 04 00 00 00 40 92 00 A1 7A" +
              " 95 02 03 00" + base + "B4 AD 01 04 04 04 00 00 00 02 00 00 00 00 03 00 00 00 01 01 70")));
  EXPECT_EQ(Configs::ID("@game/settings"), 0x0649AD6Au);
  EXPECT_EQ(configs.Get<ConfBase>("@game/settings")->id, 0x0649AD6Au);
  EXPECT_EQ(configs.Resolved(), 0);
  EXPECT_EQ(configs.StrID(0) + configs.StrID(2) + configs.StrID(3), "rzp");
  EXPECT_EQ(configs.Resolved(), 3);
  EXPECT_FALSE(configs.Find<ConfBase>("")) << "a hash of 0 is no string id";
}

// A number that drives a fall, a wait or a draw, read from a config that is inline, or read on demand, keeps its
// default when it lies outside its field's bound, with one line that names the config, the field and the value.
TEST(Configs, ANumberOutsideItsBoundKeepsItsDefault) {
  const float kInf = std::numeric_limits<float>::infinity(), kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float ConfMatchThreeFeel::* field;
    std::string_view name;
    float value;
    std::string_view logged;
  };
  // A speed of 0 or less never lands a chip, nor does a push that never fades; a wait that never ends holds the board.
  const Case cases[] = {
      {&ConfMatchThreeFeel::chip_max_velocity, "chip_max_velocity", 0, "0"},
      {&ConfMatchThreeFeel::chip_max_velocity, "chip_max_velocity", -13, "-13"},
      {&ConfMatchThreeFeel::chip_max_velocity, "chip_max_velocity", kNaN, "NaN"},
      {&ConfMatchThreeFeel::chip_acceleration, "chip_acceleration", 0, "0"},
      {&ConfMatchThreeFeel::chip_acceleration_after_explosion, "chip_acceleration_after_explosion", -kInf, "-Infinity"},
      {&ConfMatchThreeFeel::impulse_magnitude_fade_multiplier, "impulse_magnitude_fade_multiplier", 0, "0"},
      {&ConfMatchThreeFeel::swap_duration, "swap_duration", kInf, "Infinity"},
      {&ConfMatchThreeFeel::delay_after_explosion, "delay_after_explosion", kInf, "Infinity"},
  };
  const ConfMatchThreeFeel defaults;
  for (const pack::Stored stored : {pack::Stored::Inline, pack::Stored::Lz4}) {
    for (const Case& bad : cases) {
      SCOPED_TRACE(::fmt::format("{} = {}, {}", bad.name, bad.value, engine::EnumName(stored)));
      ProtoMatchThreeSettings settings;
      settings.strid = "@match_three/settings";
      settings.id = Configs::ID(settings.strid);
      settings.feel.swap_duration = 0.5f;  // Good values stay.
      settings.feel.*bad.field = bad.value;
      test::LogCapture log;
      Configs configs;
      configs.Load(pack::WriteBundle({{pack::BundleEntry{&settings, stored}}}));
      const ConfMatchThreeFeel& feel = configs.Get<ProtoMatchThreeSettings>(settings.strid)->feel;
      EXPECT_EQ(feel.*bad.field, defaults.*bad.field);
      if (bad.field != &ConfMatchThreeFeel::swap_duration) EXPECT_EQ(feel.swap_duration, 0.5f);
      EXPECT_THAT(log.errors,
                  testing::ElementsAre(HasSubstr(::fmt::format(
                      "@match_three/settings gives feel.{} = {}, outside its bounds", bad.name, bad.logged))));
    }
  }
  EXPECT_GT(defaults.chip_max_velocity, 0);
  EXPECT_GT(defaults.chip_acceleration, 0);
  EXPECT_GT(defaults.impulse_magnitude_fade_multiplier, 0);
}

// A config of class C, with room in the lists whose numbers are bounded.
template <class C>
std::shared_ptr<C> Fresh(std::string_view strid) {
  auto conf = std::make_shared<C>();
  conf->strid = strid;
  conf->id = Configs::ID(conf->strid);
  if constexpr (std::same_as<C, ProtoMatchThreeSettings>) conf->bombs.resize(1);
  if constexpr (std::same_as<C, ProtoCatNeedsTable>) conf->love_game_particles.resize(1);
  if constexpr (std::same_as<C, ConfDailyQuest>) conf->stages.resize(1);
  return conf;
}

// A config whose number at `at` is `value` keeps the field's default, with one line that names the field.
template <class C, class Number>
void ExpectItsDefault(std::string_view strid, std::string_view path, double value, Number& (*at)(C&)) {
  SCOPED_TRACE(::fmt::format("{} = {}", path, value));
  const std::shared_ptr<C> conf = Fresh<C>(strid);
  const Number kept = at(*conf);
  at(*conf) = static_cast<Number>(value);
  const test::LogCapture log;
  Configs configs;
  configs.Load(pack::WriteBundle({{pack::BundleEntry{conf.get(), pack::Stored::Lz4}}}));
  C read = *configs.Get<C>(strid);
  EXPECT_EQ(at(read), kept);
  EXPECT_THAT(log.errors, testing::ElementsAre(HasSubstr(::fmt::format(" gives {} = ", path))));
}

// Each number of a config that drives a loop, a fall, a wait, a count of things made or a division, with the value
// that would hang or break the game where it is used.
TEST(Configs, EachNumberThatDrivesTheGameIsBounded) {
  const double kInf = std::numeric_limits<double>::infinity(), kNaN = std::numeric_limits<double>::quiet_NaN();
  using S = ProtoMatchThreeSettings;
  using N = ProtoCatNeedsTable;
  const auto settings = [](std::string_view path, double value, auto at) {
    ExpectItsDefault<S>("@match_three/settings", path, value, at);
  };
  const auto needs = [](std::string_view path, double value, auto at) {
    ExpectItsDefault<N>("@game/cat_needs", path, value, at);
  };
  // A landing's tween that never ends keeps the chip off its cell; one of NaN cells puts it nowhere.
  for (const double bad : {kInf, -1.0}) {
    settings("feel.chip_ease_t", bad, +[](S& s) -> float& { return s.feel.chip_ease_t; });
  }
  settings("feel.chip_ease_size", kNaN, +[](S& s) -> float& { return s.feel.chip_ease_size; });
  // A bomb's wave of NaN or of a huge force sends the chips that it pushes where no fall brings them back.
  for (const double bad : {kNaN, 1e30}) {
    settings("bombs[0].explosion_wave_force", bad, +[](S& s) -> float& { return s.bombs[0].explosion_wave_force; });
  }
  settings("bombs[0].explosion_wave_radius", -kInf, +[](S& s) -> float& { return s.bombs[0].explosion_wave_radius; });
  // Satiety is lost a point for each interval, and an interval of 0 stopped the cat's model with an error.
  needs("decrease_interval", 0, +[](N& n) -> uint32_t& { return n.decrease_interval; });
  // The love game fills by love times the scale: 0 or NaN never fills, and a NaN fall leaves love NaN for ever.
  for (const double bad : {0.0, kNaN}) {
    needs("love_game_scale_fill", bad, +[](N& n) -> float& { return n.love_game_scale_fill; });
  }
  needs("love_game_decrease_velocity", kNaN, +[](N& n) -> float& { return n.love_game_decrease_velocity; });
  // Its particles: a rate of infinity cannot be counted into particles, and a start at 1 divides by 0.
  needs(
      "love_game_particles[0].max_emission", kInf,
      +[](N& n) -> float& { return n.love_game_particles[0].max_emission; });
  needs(
      "love_game_particles[0].min_emission", -5, +[](N& n) -> float& { return n.love_game_particles[0].min_emission; });
  needs(
      "love_game_particles[0].min_love_value", 1,
      +[](N& n) -> float& { return n.love_game_particles[0].min_love_value; });
  // The feeding game makes an object for each portion.
  for (const double bad : {2e9, 0.0}) {
    ExpectItsDefault<ProtoFood>(
        "@stock/fish", "feed_count", bad, +[](ProtoFood& food) -> uint32_t& { return food.feed_count; });
  }
  // A stage draws each of its tasks and rewards with a walk of the list of those possible, which it then shortens: a
  // count as large as a list of a million costs some 10^12 steps.
  ExpectItsDefault<ConfDailyQuest>(
      "@game/daily_quest", "stages[0].task_count", 1e6,
      +[](ConfDailyQuest& quest) -> uint32_t& { return quest.stages[0].task_count; });
  ExpectItsDefault<ConfDailyQuest>(
      "@game/daily_quest", "stages[0].reward_count", 4e9,
      +[](ConfDailyQuest& quest) -> uint32_t& { return quest.stages[0].reward_count; });
  // A level's moves are done at 0: one that starts below never ends, and a win burns each move left a tenth of a
  // second at a time.
  ExpectItsDefault<ConfMatchThreeLevelInfo>(
      "@match_three/level_1", "limit", -5, +[](ConfMatchThreeLevelInfo& level) -> int32_t& { return level.limit; });
  ExpectItsDefault<OldConfMatchThreeLevelInfo>(
      "@match_three/level_1", "limit", 2e9, +[](OldConfMatchThreeLevelInfo& level) -> int32_t& { return level.limit; });
  // The defaults that stand in are good ones.
  EXPECT_GT(N().decrease_interval, 0u);
  EXPECT_GT(N().love_game_scale_fill, 0);
  EXPECT_GT(ConfMatchThreeLevelInfo().limit, 0);
}

// A negative weight among a daily quest's tasks leaves a draw that picks none, and tries again for ever. The bound is
// found in the records of lists of records.
TEST(Configs, ABoundHoldsInTheListsOfAConfig) {
  ConfDailyQuest quest;
  quest.strid = "@game/daily_quest";
  quest.id = Configs::ID(quest.strid);
  quest.stages.resize(2);
  quest.stages[1].possible_tasks.resize(3);
  quest.stages[1].possible_tasks[0].chance = 2;
  quest.stages[1].possible_tasks[2].chance = -1;
  test::LogCapture log;
  Configs configs;
  configs.Load(pack::WriteBundle({{pack::BundleEntry{&quest, pack::Stored::Inline}}}));
  const auto read = configs.Get<ConfDailyQuest>(quest.strid);
  EXPECT_EQ(read->stages[1].possible_tasks[0].chance, 2);
  EXPECT_EQ(read->stages[1].possible_tasks[2].chance, 0);
  EXPECT_THAT(log.errors, testing::ElementsAre(HasSubstr("stages[1].possible_tasks[2].chance = -1")));
  // The packer reads content by the names of the fields, marked or not.
  EXPECT_EQ(ConfDailyQuestElement::Type().fields()[0].name, "chance");
  EXPECT_EQ(ConfMatchThreeFeel::Type().fields()[2].name, "chip_max_velocity");
}

TEST(Configs, ResolvesAPatchOnAPatchOnACompressedEntryByStringId) {
  const auto store = test::MakeConfigs(R"(
    ProtoStock a: {stored: lz4, description: A long text that all three entries have in common}
    b: {extends: a, stored: patch, name: B}
    ProtoFood c: {extends: b, stored: patch, satiety: 9})");
  EXPECT_EQ(store->bundle.Item(0).format, ConfEntry::FMT_LZ4);
  EXPECT_EQ(store->bundle.Item(2).format, static_cast<int32_t>(Configs::ID("@b")));

  const auto food = store->Get<ProtoFood>("@c");
  EXPECT_EQ(food->name, "B");
  EXPECT_EQ(food->satiety, 9u);
  EXPECT_THAT(food->description(), HasSubstr("in common"));
  EXPECT_EQ(store->Resolved(), 1);
}

TEST(Configs, ADamagedTableThrowsOrKeepsWhatCameBefore) {
  const RawEntry good{0, 1, kRecord, ConfBase::Type().class_id(), 77};
  const std::pair<RawEntry, const char*> cases[] = {
      {{0, 1, kRecord}, "A config bundle is damaged: entry 2 repeats the id 1 or the hash 0 of a string id"},
      {{0, 2, kRecord, good.class_id, 77}, "entry 2 repeats the id 2 or the hash 77 of a string id"},
      {{-3, 2, kRecord}, "A config bundle is damaged: Unknown format: -3"}};
  for (const auto& [bad, message] : cases) {
    EXPECT_THAT(ErrorOf([&] { Configs().Load(BundleOf({good, bad})); }), HasSubstr(message));
    Configs lenient;
    lenient.strict_loading_verification = false;
    EXPECT_FALSE(lenient.Load(BundleOf({good, bad})));
    EXPECT_EQ(lenient.Count(), 1);
  }
}

TEST(Configs, ADamagedEntryIsTriedThreeTimesAndHarmsNoOther) {
  const Bytes patch = pack::MakePatch(kRecord, kRecord);
  const std::pair<RawEntry, const char*> cases[] = {
      {{1, 9, pack::MakePatch({}, kRecord)}, "Binary patch error: -2"},
      {{1, 9, pack::MakePatch(kRecord, {})}, "Restriction 'res_len > 0' failed"},
      {{5, 9, patch}, "Bad ref id: 5"},
      {{9, 9, patch}, "cycle"},
      {{2, 9, patch}, "cycle"},
      {{-2, 9, {1, 2, 3}}, "too short"},
      {{-2, 9, FromHex("FF FF FF FF F0")}, "damaged"},
      {{0, 9, FromHex("91 00")}, "Bad config read 9 DATA_MISSING"},
      {{0, 9, kRecord, 4}, "Unable create by id 4"},
      {{0, 9, ToBytes(ConfPrice()), ConfPrice::Type().class_id()}, "Bad config cast 9"},
  };
  for (const auto& [bad, message] : cases) {
    Configs configs;
    configs.Load(BundleOf({{0, 1, kRecord}, {9, 2, patch}, bad}));
    const test::LogCapture log;
    EXPECT_THAT(ErrorOf([&] { configs.Find<ConfBase>(9u); }), HasSubstr(message));
    EXPECT_THAT(log.errors, testing::ElementsAre(HasSubstr("Suppressing exception"), HasSubstr(message)));
    EXPECT_EQ(configs.Item(2).status, ConfEntry::ST_UNRESOLVED);
    EXPECT_EQ(configs.StrID(1), "@a");
  }
}

// A downloaded bundle can come damaged from a server that lists the checksum of whatever it holds.
TEST(Configs, DamageInAnyPartNamesTheBundleAndSaysWhatIsWrong) {
  const Bytes intact = test::CompileConfigs(R"(
    ProtoStock a: {stored: lz4, description: A long text that all three entries have in common}
    b: {extends: a, stored: patch, name: B}
    ProtoFood c: {stored: inline, satiety: 9}
    ProtoStock d: {stored: raw, name: D})");
  const test::LogCapture log;
  for (const test::Damage& damage : test::SmallChanges(intact)) {
    Configs configs;
    configs.path = ExtensibleConfigs::BUNDLE_PATH;
    const std::string error = ErrorOf([&] {
      configs.Load(damage.bytes);
      for (int32_t i = 0; i < configs.Count(); ++i) configs.FindRecord(ConfBase::Type(), configs.Item(i).id);
    });
    if (!damage.always_shows && error == "no error") continue;
    EXPECT_THAT(error, testing::MatchesRegex("configs/packed_bundle.en.bytes is damaged: .+")) << damage.what;
  }
}

TEST(Lz4Block, TheStatedLengthIsOnlyAHint) {
  const Bytes plain(5000, 7);
  for (const uint8_t stated : {0x00, 0xFF}) {
    Bytes packed = Lz4Block::Compress(plain);
    std::fill_n(packed.begin(), 4, stated);
    Bytes output;
    Lz4Block::Decompress(packed, output);
    EXPECT_EQ(output, plain);
    EXPECT_LE(output.capacity(), 255 * packed.size());
  }
}

TEST(Configs, AReleasedRecordIsReadAfreshUnlessItWasInline) {
  const auto store = test::MakeConfigs("{ProtoStock a: {name: A}, ProtoStock b: {stored: inline}}");
  const auto first = store->Get<ProtoStock>("@a");
  store->MarkReleased(*first);
  EXPECT_EQ(store->Get<ProtoStock>(first->id), first);
  store->PurgeMarkedToRelease();
  EXPECT_EQ(store->Resolved(), 0);
  EXPECT_NE(store->Get<ProtoStock>("@a"), first);
  EXPECT_EQ(first->name, "A");

  store->Release(*store->Get<ProtoStock>("@b"));
  const test::LogCapture log;
  EXPECT_THAT(ErrorOf([&] { store->Get<ProtoStock>("@b"); }), HasSubstr("inline"));
}

TEST(ExtensibleConfigs, ExplainsEachFailedLookUp) {
  const auto store = test::MakeConfigs("ConfGameSettings game/settings:");
  EXPECT_EQ(ErrorOf([&] { store->Get<ConfBase>(""); }), "Strid is empty or null");
  EXPECT_EQ(ErrorOf([&] { store->Get<ConfBase>("@x"); }), "Invalid config: @x");
  EXPECT_EQ(ErrorOf([&] { store->GetIdBy("@x"); }), "Invalid config: @x");
  EXPECT_EQ(ErrorOf([&] { store->Get<ConfBase>(0); }), "Unable find config by id equals 0");
  EXPECT_EQ(ErrorOf([&] { store->Get<ConfBase>(5); }), "Unable find config by id 5. Total available configs 1");
  EXPECT_EQ(ErrorOf([&] { store->Find<ProtoStock>("@game/settings"); }),
            "Unable resolve config #105491818 '@game/settings' as ProtoStock because it has type ConfGameSettings and "
            "these types are not related");
  EXPECT_TRUE(store->EntryExists<ProtoBase>(105491818));
  EXPECT_FALSE(store->EntryExists<ProtoBase>(105491818, true));
  EXPECT_EQ(ErrorOf([] { Configs::ID(""); }), "Not a config name: it is empty");
  EXPECT_EQ(ErrorOf([] { Configs::ID("@"); }), "Not a config name: \"@\" alone");
  EXPECT_EQ(ErrorOf([] { Configs::ID("stock/money"); }),
            "Not a config name: \"stock/money\" does not begin with \"@\"");
}

TEST(ExtensibleConfigs, AnExtensionShadowsTheBundle) {
  const auto store = test::MakeConfigs("{ProtoStock a: {name: old}, ProtoStock b: {name: kept}}");
  store->extension = test::MakeConfigs("ProtoFood a: {name: new}")->bundle;
  EXPECT_EQ(store->Get<ProtoStock>("@a")->name + store->Get<ProtoStock>("@b")->name, "newkept");

  std::vector<std::string_view> classes;
  store->Foreach([&](const ConfEntry& entry) { classes.push_back(entry.class_type()->name()); });
  EXPECT_THAT(classes, testing::ElementsAre("ProtoFood", "ProtoStock"));

  store->extension_checksum = 7;
  store->WarnState(EnumConfigExtensionState::DOWNLOAD_FAILED);
  store->WarnState(EnumConfigExtensionState::META_GET_FAILED);
  EXPECT_EQ(store->GetExtensionSummary(), "7|8");
}

TEST(ExtensibleConfigs, AMetaFileGivesItsRecordOrNothing) {
  ConfExternalConfigBundleInfo info;
  info.checksum = 5;
  EXPECT_EQ(ExtensibleConfigs::ParseExtBundleMeta(pack::WriteBundle({{pack::BundleEntry{&info}}}))->checksum, 5u);
  for (const Bytes& other : {Bytes(), BundleOf({{0, 0, kRecord}}), BundleOf({{0, 0, kRecord, info.CLASS_ID()}})}) {
    EXPECT_FALSE(ExtensibleConfigs::ParseExtBundleMeta(other));
  }
}

// A bundle that the program carries is read through a copy in the data folder, as the platform hands such files out.
TEST(Configs, ABuiltInBundleIsReadThroughItsCopyInTheDataFolder) {
  const test::TempDir folder;
  const desktop::DesktopServices services{{.data_dir = folder / "data"}};
  test::AddAssets("TextAsset configs/carried: packed bytes");
  const std::string text = "packed bytes";
  EXPECT_EQ(Configs::GetStream("configs/carried", /*is_streaming=*/false), Bytes(text.begin(), text.end()));
  EXPECT_EQ(pack::ReadFile(folder / "data/configs/carried.bytes"), text);
}

}  // namespace
}  // namespace mochi
