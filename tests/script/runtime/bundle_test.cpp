/*
 * Checks how bundles of script modules are read, run and refused. The helpers build a bundle by
 * hand in MessagePack: a count of entries, then for each a format, the id 7 and a blob with the
 * module's tree. The loader reads this index when it is constructed and a tree only when its
 * module is asked for, so damage can show at either point. Later tests take whole modules through
 * the fixture instead.
 */
#include "data/runtime/lz4_block.h"
#include "pack/scripts/tree_maker.h"
#include "script/runtime/ast/ast_reader.h"
#include "script/runtime/loading/script_host.h"
#include "script_fixture.h"
#include "support/damage.h"
#include "support/log_capture.h"

namespace script {
namespace {

using namespace tql;
using mochi::Bytes;
using Bundle = ScriptTest;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes BigEndian(uint32_t n) { return {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)}; }
// 0xCE marks a 32-bit unsigned number, whose bytes follow with the highest first: U32(5) is CE 00
// 00 00 05.
Bytes U32(uint32_t n) { return Bytes{0xCE} + BigEndian(n); }
// 0xDB marks a string with a 32-bit length. The id is the one LoadSeventh asks for, so two entries
// in one bundle clash.
Bytes Entry(uint8_t format, const Bytes& blob) { return Bytes{format, 7, 0xDB} + BigEndian(blob.size()) + blob; }
Bytes ModuleAround(const Bytes& child) { return Bytes{0x93, 0x91} + child + Bytes{7, 0xA1, 'm'}; }

Ref<AST_Module> LoadSeventh(const Bytes& bundle) { return ModuleLoader(bundle, /*strict=*/true).LoadModule(7); }

TEST_F(Bundle, ReadsTheStoredForm) {
  // A call with one argument, the literal 5 stored as an integer, and one field from a later version.
  const Bytes literal = Bytes{0x94} + U32(246902930) + Bytes{1, 5, 0xA0};
  // The header 0x9A announces ten items, the last of which, 99, has to be passed over. Distinct
  // values such as 11 to 14 reveal a field read from the wrong place.
  const Bytes call = Bytes{0x9A} + U32(42771415) + Bytes{0x91} + literal + Bytes{3, 11, 12, 0xA1, 'f', 1, 13, 14, 99};
  Bytes packed = mochi::Lz4Block::Compress(ModuleAround(call));
  packed[0] = 3;  // The stated length is only a hint.

  for (const Bytes& entry : {Entry(0, ModuleAround(call)), Entry(1, packed)}) {
    const auto module = LoadSeventh(Bytes{1} + entry);
    EXPECT_EQ(module->name, "m");
    const AST_Call& read = *module->children.at(0).As<AST_Call>();
    EXPECT_EQ(
        std::tie(read.type, read.nname1, read.nname2, read.name, read.cargs_bits, read.scope_ntype, read.line_num),
        std::tuple(EnumCall::FUNC, 11u, 12u, "f", 1u, 13u, 14u));
    EXPECT_EQ(read.children.at(0).As<AST_Literal>()->nval, 5);
    EXPECT_FALSE(ModuleLoader(Bytes{1} + entry, true).LoadModule({7, 1, ""}));
  }
  // A bundle of no entries is well formed: asking for a module gives nothing, and does not throw.
  EXPECT_FALSE(LoadSeventh({0}));
}

TEST_F(Bundle, KnowsEveryClassId) {
  for (const uint32_t id :
       {246837896, 59352479,  240440595, 117209009, 127311748, 232512499, 19638951,  44443142, 121447213,
        168955538, 207366473, 42971075,  183750514, 234453676, 42771415,  204244643, 93587594, 87387238,
        246902930, 78094287,  224392343, 119043746, 192507281, 31901170,  47604479,  58382586, 235544635}) {
    EXPECT_TRUE(AutogenBundle::createById(id)) << id;
  }
}

TEST_F(Bundle, RefusesDamage) {
  // The child is its class id alone: fields missing at the end are accepted, as the last check
  // shows.
  const Bytes fine = ModuleAround(Bytes{0x91} + U32(93587594));
  Bytes bottomless;
  // Each turn opens a node inside the one before, 7 bytes at a time, and the innermost child never
  // comes. The move lets the buffer grow without a copy in each turn.
  for (int i = 0; i < 100'000; ++i) bottomless = std::move(bottomless) + Bytes{0x92} + U32(240440595) + Bytes{0x91};

  // The first four fail in the index, such as a count of 2 before a single entry. The others fail
  // when module 7 is asked for: a list that claims 0x7FFFFFFF children with no bytes behind it
  // must end in an error too.
  const std::pair<Bytes, std::string> cases[] = {
      {{}, "damaged"},
      {Bytes{2} + Entry(0, fine), "damaged"},
      {Bytes{1, 0, 7, 0xDB, 0xFF, 0xFF, 0xFF, 0xFF}, "damaged"},
      {Bytes{2} + Entry(0, fine) + Entry(0, fine), "Key already exists: 7"},
      {Bytes{1} + Entry(2, fine), "Unknown format"},
      {Bytes{1} + Entry(0xFF, fine), "Unknown format"},  // -1: any number indexes, and fails only when asked for
      {Bytes{1} + Entry(1, {1, 2}), "Can't load module :7"},
      {Bytes{1} + Entry(1, {0xFF, 0xFF, 0xFF, 0xFF, 0xF0}), "Can't load module :7"},
      {Bytes{1} + Entry(0, {0x93, 0xDD, 0x7F, 0xFF, 0xFF, 0xFF}), "Can't load module :7"},
      {Bytes{1} + Entry(0, ModuleAround({0x91, 42})), "Can't load module :7"},
      {Bytes{1} + Entry(0, ModuleAround(Bytes{0x93} + U32(121447213) + Bytes{0, 0xA0})), "Can't load module :7"},
      {Bytes{1} + Entry(0, ModuleAround(bottomless)), "Can't load module :7"},
  };
  for (const auto& [bundle, text] : cases) EXPECT_THAT([&] { LoadSeventh(bundle); }, ThrowsText(text));
  EXPECT_TRUE(LoadSeventh(Bytes{1} + Entry(0, fine)));
}

// A tree as deep as a module may be runs, and is built and torn down, without a C++ stack that overflows; a deeper one
// is refused as it is read.
TEST_F(Bundle, TheDeepestTreeThatReadsRuns) {
  const auto nested_ifs = [](int depth) {
    Node body = Note("deep");
    for (int i = 0; i < depth; ++i) body = If(true, {body});
    return body;
  };
  const auto nested_sums = [](int depth) {
    Node sum = 1;
    for (int i = 0; i < depth; ++i) sum = 1 + sum;
    return sum;
  };
  // 60 nested ifs and 390 sums read and run; 190 ifs read but open too many scopes; 1000 levels
  // are refused by the reader.
  EXPECT_EQ(Play({nested_ifs(60)}), "deep");
  EXPECT_EQ(Play({Note(nested_sums(390))}), "391");
  // Blocks that read but hold more scopes than a script may open fail as they are built.
  EXPECT_THAT([&] { Play({nested_ifs(190)}); }, ThrowsText("A script stack is full"));
  for (const Node& deeper : {nested_ifs(1000), Note(nested_sums(1'000))}) {
    EXPECT_THAT([&] { Play({deeper}); }, ThrowsText("Can't load module"));
  }
}

// A downloaded bundle can come damaged from a server that lists the checksum of whatever it holds.
TEST_F(Bundle, DamageInAnyPartNamesTheBundle) {
  Module a{.name = "a"};
  a.Func("f", {Note(1), Call("b.f")});
  Module b{.name = "b"};
  b.Func("f", {Sleep(2)});
  const test::LogCapture log;
  for (const ModuleFormat format : {ModuleFormat::Plain, ModuleFormat::Lz4}) {
    const Bytes intact = WriteBundle(MakeTrees(std::vector{a, b}, *symbols), format);
    // Taken from the intact bundle, as a damaged index may list other ids.
    const std::vector<uint32_t> ids = ModuleLoader(intact, true).module_ids();
    for (const test::Damage& damage : test::SmallChanges(intact)) {
      std::string error = "no error";
      try {
        ModuleLoader loader(damage.bytes, /*strict=*/true);
        for (const uint32_t id : ids) loader.LoadModule(id);
      } catch (const std::exception& failure) {
        error = failure.what();
      }
      // A change that need not show may leave a bundle that loads. When there is an error, it must
      // name the bundle in either case.
      if (!damage.always_shows && error == "no error") continue;
      EXPECT_THAT(error, testing::MatchesRegex("tql.bytes is damaged: .+")) << damage.what;
    }
  }
}

TEST_F(Bundle, ModulesThatImportEachOtherLoadOnceAndAgainAfterAReload) {
  Module a{.name = "a"};
  a.Func("f", {Call("b.f")});
  a.Global("x", Eval({Note("a")}));
  Module b{.name = "b"};
  b.Func("f", {Call("a.f")});
  b.Global("y", Eval({Note("b")}));
  Load({a, b});
  // Loading a brings in b through its import, and b's globals are worked out first. Asking for b
  // afterwards finds it already loaded.
  EXPECT_TRUE(Interpreter::instance().LoadModule("a"));
  EXPECT_FALSE(Interpreter::instance().LoadModule("b"));
  EXPECT_EQ(TakeNotes(), "b a");
  Load({a, b});
  EXPECT_EQ(TakeNotes(), "b a");

  // Slowly waits a tick, but a global must get its value in one go. The 1 is already worked out by
  // then, and the check of the stacks shows that it is taken away.
  b.Global("z", 1 + Call("Slowly", 1, 1));
  EXPECT_THAT([&] { Load({a, b}); }, ThrowsText("Global initialization bad status: RUNNING"));
  EXPECT_TRUE(StacksAreEmpty());
}

}  // namespace
}  // namespace script
