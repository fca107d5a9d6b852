/*
 * Checks the path from YAML text to the configs that a running program reads. Small YAML snippets
 * are compiled in memory and read back through typed lookups, or compiled for the one error that
 * they must give. The binary patches and translation dictionaries that go into bundles are made
 * here and read back with the runtime classes. The last tests read the packed content itself, so
 * they serve its files before they load anything.
 */
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "config/game_settings.h"
#include "config/homes.h"
#include "config/m3_settings.h"
#include "config/pets.h"
#include "config/sounds.h"
#include "config/stores.h"
#include "config/texts.h"
#include "core/binary_patch.h"
#include "core/hash.h"
#include "core/text/strings.h"
#include "pack/configs/config_compiler.h"
#include "pack/configs/dictionary.h"
#include "pack/configs/patch_maker.h"
#include "pack/yaml.h"
#include "support/test_configs.h"

namespace mochi {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(ConfigSources, ShortFormsFillTheRightFields) {
  const auto store = test::MakeConfigs(R"(
    ProtoFoodStore store: {food: 3 fish for 100 money}
    ProtoRoom room: {home: "@home", levels: [10, 20], unlock_price: 5 money, decor: [[lamp, decor/lamp, 1.5]]}
    ProtoMatchThreeSettings m3: {match_square: true, mixes: [[A, B]], goals: {id: Stone, stone: Cup, template: cup}}
    ConfInitState start: {stocks: [7 money, fish], locations: [{proto_id: room, opened: true}]}
    ProtoPet pet: {script: pet/base.main}
    ConfSoundFxPresets fx: {presets: {fx: {ConfPitch: {steps: 3}}}})");
  const uint32_t money = Configs::ID("@money");
  // One line of text fills a whole purchase: "3 fish for 100 money" gives amount 3, the id of
  // @fish, price 100 and the id of @money. The single value also stands for a list of one, hence
  // at(0).
  const ConfPurchase fish = store->Get<ProtoFoodStore>("@store")->food.at(0);
  EXPECT_EQ(std::tuple(fish.amount, fish.proto_id, fish.price, fish.money),
            std::tuple(3, Configs::ID("@fish"), 100, money));

  const auto room = store->Get<ProtoRoom>("@room");
  EXPECT_EQ(room->home, "@home");
  // A bare number in `levels` fills the xp of a level, so [10, 20] makes two levels and the second
  // has xp 20.
  EXPECT_EQ(room->levels.at(1).xp, 20);
  EXPECT_EQ(room->unlock_price.proto_id, money);
  EXPECT_EQ(room->decor.at(0).x, 1.5f);

  const auto m3 = store->Get<ProtoMatchThreeSettings>("@m3");
  // The field is a number, so `true` must arrive as 1.
  EXPECT_EQ(m3->match_square, 1u);
  EXPECT_THAT(m3->mixes.at(0).chips, ElementsAre("A", "B"));
  // `goals` is written as one map without brackets and still becomes a list with one goal.
  EXPECT_EQ(m3->goals.at(0).stone, EnumStone::Cup);
  EXPECT_EQ(m3->goals.at(0).template_, "cup");

  const auto start = store->Get<ConfInitState>("@start");
  // A stock without a number counts as one: "7 money" gives 7 and "fish" gives 1, 8 together.
  EXPECT_EQ(start->stocks.at(0).amount + start->stocks.at(1).amount, 8u);
  EXPECT_EQ(start->locations.at(0).proto_id, room->id);
  // The script's name is split at the dot, and each half is hashed on its own into a node.
  EXPECT_EQ(store->Get<ProtoPet>("@pet")->script.nodes, (ConfTQL{Hash::CRC28("pet/base"), Hash::CRC28("main")}));
  const auto presets = store->Get<ConfSoundFxPresets>("@fx");
  // The key ConfPitch inside `fx` picks the class of the record. The cast to a reference throws if
  // another class was made, which fails the test.
  EXPECT_EQ(dynamic_cast<const ConfPitch&>(*presets->presets.at(0).fx.at(0)).steps, 3u);
}

TEST(ConfigSources, ExtendingReplacesListsAndAmendingAddsToThem) {
  // The amendment stands before the toy that it changes, and the ball before the base that it
  // extends, so the result must not depend on the order of declaration.
  const auto store = test::MakeConfigs(R"(
    amend toy/ball: {play_animation_triggers: Roll, xp: 7}
    ProtoToy toy/:
      ball: {extends: toy/base, price: {amount: 9}, play_animation_triggers: [Kick]}
      base: {abstract: true, price: 5 money, play_animation_triggers: [Sniff], layer: TOY})");
  const auto ball = store->Get<ProtoToy>("@toy/ball");
  // The ball's own list replaces the inherited one, so Sniff is gone; the amendment then appends
  // Roll to Kick.
  EXPECT_THAT(ball->play_animation_triggers, ElementsAre("Kick", "Roll"));
  // Records merge field by field, unlike lists: the ball gives only the amount 9, and the money
  // comes from the base's "5 money".
  EXPECT_EQ(std::tuple(ball->price.amount, ball->price.proto_id, ball->xp), std::tuple(9, Configs::ID("@money"), 7));
  EXPECT_EQ(ball->layer, EnumDecorPlacementLayer::TOY);
  // The abstract base lends its fields but is not stored, so the ball is the only entry.
  EXPECT_EQ(store->Count(), 1);
}

TEST(ConfigSources, AMistakeIsReportedOnceWithItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"ProtoStok a:", "unknown class 'ProtoStok'"},
      {"ConfPrice a:", "unknown class"},
      {"a: {name: A}", "needs a class"},
      {"ProtoFood @money:", "already declared at stocks:1"},
      {"ProtoStock a: {prise: 1}", "did you mean 'price'"},
      {"ProtoStock a: {id: 1}", "unknown ProtoStock field 'id'"},
      {"ProtoFood a: {satiety: -1}", "satiety"},
      {"ProtoDecor a: {layer: ROOF}", "FLOOR, WALL"},
      {"ProtoStock a: {price: 5 mony}", "did you mean '@money'"},
      {"ProtoStock a: {price: [money, 1, 2]}", "at most 2"},
      {"ProtoRoom a: {home: money}", "expected a ProtoHome, but money is a ProtoStock"},
      {"ConfTipsTable a: {hints: [{level_id: 1, sprite_asset_name: money}]}", "expected a ConfHint"},
      {"ProtoStock a: {abstract: true, price: 1 a}", "abstract"},
      {"ProtoStock a: {icon: nowhere}", "unknown asset 'nowhere'"},
      {"ProtoScript a: {script: cat.fly}", "unknown script 'cat.fly'"},
      {"ProtoRoom a: {extends: money}", "a ProtoRoom cannot extend a ProtoStock"},
      {"{ProtoStock a: {extends: b}, b: {extends: a}}", "circle"},
      {"ProtoStock a: {stored: patch}", "a patch must extend"},
      {"amend nothing: {name: A}", "unknown config id"},
      {"ConfFeaturesForTestTable a: {features: [{type: BUY_LIVES}]}", "at least 1"},
      {"ConfDailyQuest a: {stages: [{possible_reward: [{chance: -0.5}]}]}", "chance must not be negative"},
      {"ConfMatchThreeLevelInfo a: {level: 1, width: 17, height: 2}",
       "the game would leave it out: the level @a has a board of 17 x 2, and a board holds at most 16 x 16"},
  };
  for (const auto& [yaml, message] : cases) {
    pack::PackContext context({});
    pack::ConfigCompiler compiler(context);
    // Each case gets a fresh compiler that already knows one stock, so that a case can refer to
    // money, clash with it or misspell it.
    compiler.Declare(pack::ParseYaml("ProtoStock money:", "stocks"));
    compiler.Declare(pack::ParseYaml(std::string("\n") + yaml, "f"));
    compiler.Compile();
    compiler.CheckIds();
    compiler.CheckAssets();
    compiler.CheckScripts();
    // All the checks run even after a failed one, and exactly one error is allowed: a later step
    // must not report the same mistake again.
    EXPECT_THAT(context.errors(), ElementsAre(testing::AllOf(testing::StartsWith("f:2: "), HasSubstr(message))))
        << yaml;
  }
}

TEST(PatchMaker, RebuildsAnyTargetAndCopiesWhatItCan) {
  Bytes base(2000);
  // A fixed seed makes the same noise on every run. The unsigned arithmetic wraps by definition,
  // and the shift takes the better mixed upper bits.
  std::ranges::generate(base, [seed = 1u]() mutable { return (seed = seed * 1103515245 + 12345) >> 16; });
  Bytes edited = base;
  edited.insert(edited.begin() + 700, 300, 0xEE);
  edited.back() ^= 1;
  // The pairs cover an insertion, a removal, an empty base, an empty target and a target of two
  // bytes.
  for (const auto& [from, to] : {std::pair(base, edited), {edited, base}, {{}, base}, {base, {}}, {base, {1, 2}}}) {
    Bytes rebuilt;
    EXPECT_EQ(BinaryPatch::Apply(from, pack::MakePatch(from, to), rebuilt), 0);
    EXPECT_EQ(rebuilt, to);
  }
  // The 300 inserted bytes and the changed last one make 301 if stored as they are. That leaves at
  // most 48 bytes for all else, so the other 1999 bytes must be copied from the base.
  EXPECT_LT(pack::MakePatch(base, edited).size(), 350u);
}

TEST(Dictionary, PacksTextsAndPluralsAndRefusesWhatWouldBreakOnScreen) {
  pack::PackContext context({});
  pack::Dictionary dictionary(EnumLanguage::ru);
  dictionary.Add(context, pack::ParseYaml("{Yes: Да, a day: [день, '{0} дня', '{0} дней']}", "one"));
  // Repeating "Yes" with the same translation is no error. The other three entries are refused:
  // two plural forms where Russian needs three, {1} in place of {0}, and an empty text.
  dictionary.Add(context, pack::ParseYaml("{Yes: Да, cat: [кот, кота], 'Hi {0}': 'Привет, {1}', No: }", "two"));
  dictionary.Add(context, pack::ParseYaml("Yes: Ага", "three"));
  EXPECT_THAT(context.errors(), ElementsAre(HasSubstr("3 plural forms"), HasSubstr("placeholder"),
                                            HasSubstr("a translation"), HasSubstr("differently at one:1")));
  // "+100" was never added and still counts as covered, while "No" was added without a translation
  // and does not.
  EXPECT_TRUE(dictionary.Covers("Yes") && dictionary.Covers("+100") && !dictionary.Covers("No"));

  Configs bundle;
  bundle.Load(dictionary.ToBundle());
  const auto packed = bundle.Get<ConfI18NDict>(0u);
  // Refused entries are left out of the bundle, and the later "Ага" does not displace the first
  // "Да".
  ASSERT_EQ(packed->msgs.size(), 2u);
  EXPECT_EQ(packed->msgs[0].translation, "Да");
  EXPECT_THAT(packed->msgs[1].plurals, ElementsAre("день", "{0} дня", "{0} дней"));
}

TEST(PackedContent, UsesEveryFormatAndEveryEntryResolves) {
  test::ServePackedDataFiles();
  const auto store = engine::New<ExtensibleConfigs>();
  store->LoadBundle();
  std::set<int32_t> formats;
  store->Foreach([&](const ConfEntry& entry) {
    // A patch stores the id of its base as its format, so min folds those many values into 1; the
    // others stay as they are.
    formats.insert(std::min(entry.format, 1));
    EXPECT_EQ(store->GetIdBy(store->StrID(entry.id)), entry.id);
  });
  // The set is sorted, so the order here is fixed, and the test fails if the content stops using
  // one of the formats.
  EXPECT_THAT(formats, ElementsAre(-2, -1, 0, 1));

  for (const char* language : {"en", "ru"}) {
    Configs dictionary;
    dictionary.Load(ExtensibleConfigs::GetDictFileName(language));
    EXPECT_EQ(dictionary.Get<ConfI18NDict>(0u)->lang, language);
  }
}

// The Russian texts address the player as "вы", as the windows do, and Granny does too: a familiar "ты" among them
// reads as a slip. The words are those of the familiar form that texts such as these would use.
TEST(PackedContent, TheRussianTextsAddressThePlayerPolitely) {
  // Forms are kept in lower case and compared as whole words, so "нажми" does not match inside
  // "нажмите".
  static const std::set<std::u32string> kFamiliar = {
      U"ты",      U"тебя",       U"тебе",      U"тобой",    U"твой",     U"твоя",   U"твоё",
      U"твои",    U"нажми",      U"выбери",    U"перетащи", U"пройди",   U"сделай", U"поделись",
      U"закрой",  U"играй",      U"береги",    U"скажи",    U"погладь",  U"беги",   U"представься",
      U"примерь", U"здравствуй", U"закончишь", U"хочешь",   U"получаешь"};
  const auto is_familiar = [](std::string_view text) {
    std::u32string word;
    // The added space ends the last word, which would otherwise never be looked up. Whatever is
    // not a Russian letter ends a word, and the exchange empties it for the next one even when it
    // does not match.
    for (const char32_t letter : StringExtensions::ToCodePoints(std::string(text) + " ")) {
      if (letter >= U'А' && letter <= U'я') {
        // The letters from А to я are contiguous in Unicode, with each capital 32 below its small
        // letter: Т, U+0422, becomes т, U+0442. Ё and ё lie outside that range and need their own
        // branch.
        word += letter < U'а' ? static_cast<char32_t>(letter + (U'а' - U'А')) : letter;
      } else if (letter == U'Ё' || letter == U'ё') {
        word += U'ё';
      } else if (kFamiliar.contains(std::exchange(word, {}))) {
        return true;
      }
    }
    return false;
  };
  // Tries the matcher first, since one that finds nothing would let the test pass on any text.
  ASSERT_TRUE(is_familiar("Нажми сюда.") && is_familiar("А ТЫ?") && !is_familiar("Нажмите сюда, вы."));

  test::ServePackedDataFiles();
  Configs dictionary;
  dictionary.Load(ExtensibleConfigs::GetDictFileName("ru"));
  const auto& messages = dictionary.Get<ConfI18NDict>(0u)->msgs;
  // Keeps an empty or nearly empty dictionary from passing as free of slips.
  ASSERT_GT(messages.size(), 300u);
  std::vector<std::string> slips;
  // Gathers the keys of all slips, plural forms included, so that one failure lists every text to
  // correct.
  for (const ConfI18NMsg& message : messages) {
    if (is_familiar(message.translation) || std::ranges::any_of(message.plurals, is_familiar))
      slips.push_back(message.msg);
  }
  EXPECT_THAT(slips, testing::IsEmpty());
}

TEST(PackedContent, CanBeAmendedByATest) {
  // The snippet is laid over the real content: satiety changes, and the name, which it does not
  // mention, stays.
  const auto fish = test::ContentConfigs("amend food/fish: {satiety: 77}")->Get<ProtoFood>("@food/fish");
  EXPECT_EQ(fish->satiety, 77u);
  EXPECT_EQ(fish->name, "Fish");
}

}  // namespace
}  // namespace mochi
