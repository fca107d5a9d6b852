// Every function, method and name that the game shows to scripts.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "bindings_fixture.h"
#include "config/decor.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "config/wardrobe.h"
#include "core/event_manager.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "economy/decor_store/decor_store_item.h"
#include "economy/decor_store/decor_store_window.h"
#include "economy/dress_store/dress_item.h"
#include "engine/base/scope_exit.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "home/screen/current_pet.h"
#include "pack/scripts/bundle_writer.h"
#include "pet/care/feed_game.h"
#include "pet/care/love_game.h"
#include "pet/care/pet_window.h"
#include "pet/model/pet.h"
#include "pet/rig/face/emotion.h"
#include "pet/view/pet_view.h"
#include "quests/locks/lock.h"
#include "quests/tutorial/tutorial.h"
#include "script/bindings/binder.h"
#include "script/bindings/codec.h"
#include "script/registration/bindings_register.h"
#include "script/runtime/agents/brain.h"
#include "script/runtime/agents/brain_snapshots.h"
#include "script/runtime/symbols/class_symbols.h"
#include "script/runtime/symbols/func_symbols.h"
#include "script/runtime/symbols/symbol_table.h"
#include "support/log_capture.h"
#include "ui/object_templates.h"
#include "ui/window_layer.h"

namespace script {
namespace {

using engine::Ref;
using mochi::EnumScriptState;
using tql::BHS;

// These tests run small scripts, built as node trees, against the functions that the game binds,
// and check how each script ends, what it logs and what it changes in the game. The first group
// works from the symbol table: helpers list the callees, pick a sample argument by the name of its
// declared type and look up the expected ending, and a sweep then calls them. The later tests take
// single features, such as step budgets, waits, the bot, locks and stocks. `Start` runs a body and
// `status` tells how it stands, so `status` is read after `Start` or after the frames that a wait
// needs. Step budgets, locks and tutorial switches are static, so what one script or test sets is
// seen by the next until it is put back.
Node SampleOf(const std::string& type) {
  if (type == "string") return "@stock/money";
  if (type == "Vec3") return Vec(1, 0, -2);
  if (type == "Quat") return Call("quat", 0, 90, 0);
  if (type == "Color") return Call("color", 1, 0.5, 0, 1);
  if (type == "GameObject") return Call("self");
  if (type == "Stuff") return Call("SomeDecor");
  if (type == "ManualCameraMode") return Call("FollowGameObjectByCameraTemp");
  if (type == "ConfTagsFilter") return Make("ConfTagsFilter", {{"exclude", Array({"none"})}});
  if (type == "void^()") return Lambda({}, {}, {Call("nop")});
  // Numbers and booleans share this sample, and so does a type name without a line above. A newly
  // bound object type needs a sample of its own there, or the sweep hands it the number 1.
  return 1;
}

// The kind of value that a result of this type arrives as.
std::string KindOf(const std::string& type) {
  if (type == "bool") return "bool";
  if (type == "string") return "string";
  // For these three the sweep checks that a result arrived in its place, not what it holds.
  if (type == "Vec3" || type == "Quat" || type == "Color") return "none";
  if (type == "GameObject" || type == "Stuff" || type == "ManualCameraMode") return "object";
  return "number";
}

// Cuts at each comma and trims nothing, so "Vec3,bool,float" gives three parts. An empty text
// gives no parts, and a comma at the end adds none. A type whose own name holds a comma would be
// cut in two.
std::vector<std::string> Split(const std::string& types) {
  std::vector<std::string> parts;
  std::stringstream in(types);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

// One callable for the sweep. An empty `self` marks a free function; it decides both the kind of
// call node that is built and whether an object goes in front of the arguments.
struct Callee {
  std::string name;  // "Class.Method" for a method.
  std::string self;  // The class of a method.
  engine::Ref<tql::FuncBindSymbol> symbol;
};

// Walks the table in its own order and goes one level down, into bound classes. `As` gives null
// for a symbol of another kind, so enumerations and fields drop out without a check of their own.
std::vector<Callee> EveryCallee(const tql::GlobalScope& symbols) {
  std::vector<Callee> callees;
  for (const engine::Ref<tql::Symbol>& symbol : symbols.GetMembers()) {
    if (const auto function = symbol.As<tql::FuncBindSymbol>()) callees.push_back({symbol->name.s, "", function});
    const auto type = symbol.As<tql::ClassBindSymbol>();
    if (!type) continue;
    for (const engine::Ref<tql::Symbol>& member : type->GetMembers()) {
      if (const auto method = member.As<tql::FuncBindSymbol>()) {
        // The joined name, such as "GameObject.MoveTo", serves both as the name in the call node
        // and as the key in the table of expected endings, so the two must be spelled alike.
        callees.push_back({symbol->name.s + "." + member->name.s, symbol->name.s, method});
      }
    }
  }
  return callees;
}

// THROWS stands for an exception that leaves `Start`, and WAITS for a status that is neither
// success nor failure.
enum class Ending { SUCCEEDS, FAILS, WAITS, THROWS };

// How each call ends with the samples in the furnished room, where it is not a plain success: the samples name no
// path, state or stock, and the room is not a level.
struct Expected {
  std::string name;
  Ending given;                       // With every argument.
  // Left empty, the ending in `given` holds for both ways of calling.
  std::optional<Ending> defaulted{};  // With the defaults, where that differs.
};

// The order of rows has no meaning, but a name should stand once, since the search stops at the
// first match. A row with two endings differs by call: "ShakeUIElementTemp" succeeds with every
// argument and fails with its defaults. A newly bound function needs a row only if its samples
// lead to something other than success.
const std::vector<Expected> kNotPlainSuccesses{
    {"GameObject.MoveTo", Ending::WAITS},
    {"GameObject.ColorTo", Ending::FAILS},
    {"GameObject.GetChild", Ending::FAILS},
    {"GameObject.ButtonInteractable", Ending::FAILS},
    {"GameObject.SetImageColor", Ending::FAILS},
    {"GameObject.SetButtonActive", Ending::FAILS},
    {"GameObject.InsertText", Ending::FAILS},
    {"GameObject.ClickWindow", Ending::FAILS},
    {"GameObject.PlayAnimation", Ending::FAILS},
    {"GetStuffJumpOnPoints", Ending::FAILS},
    {"GetStuffJumpOffPoints", Ending::FAILS},
    {"CreateGameObject", Ending::FAILS},
    {"DestroyGameObject", Ending::FAILS},
    {"FindGameObject", Ending::FAILS},
    {"FindGameObjectWithoutErrorMessage", Ending::FAILS},
    {"Throw", Ending::THROWS},
    {"Wait", Ending::WAITS},
    {"WaitRandomSeconds", Ending::WAITS},
    {"WaitNextFrame", Ending::WAITS},
    {"WaitForClick", Ending::WAITS},
    {"SetAnimInteger", Ending::FAILS},
    {"SetAnimTrigger", Ending::FAILS},
    {"FireAnimatorTriggerAndWaitForAnimatorState", Ending::FAILS},
    {"WaitMouseButtonDown", Ending::WAITS},
    {"WaitPetWalksTo", Ending::WAITS},
    {"WaitPetWalksAndLooksTo", Ending::WAITS},
    {"WaitEnsureWalkPetTo", Ending::WAITS},
    {"RotatePetLookAtCamera", Ending::WAITS},
    {"RotatePetLookAtPhotoStudioCamera", Ending::THROWS},
    {"WaitForPetStops", Ending::WAITS},
    {"MoveCameraToPointTemp", Ending::WAITS},
    {"FocusCameraOnPointTemp", Ending::WAITS},
    {"PlayInRoomCameraAnimationTemp", Ending::THROWS},
    {"SetInputActive", Ending::FAILS},
    {"ShakeUIElementTemp", Ending::SUCCEEDS, Ending::FAILS},
    {"HighlightUIElementTemp", Ending::SUCCEEDS, Ending::FAILS},
    {"HighlightRoom", Ending::FAILS},
    {"SetOverrideStateTemp", Ending::WAITS},
    {"WaitGameObjectActive", Ending::WAITS},
    {"WaitUIAnimatorState", Ending::WAITS},
    {"SetStartBoosterEquiped", Ending::THROWS},
    {"WaitAnimatorState", Ending::FAILS},
    {"WaitAnimatorStateWithTag", Ending::FAILS, Ending::WAITS},
    {"GetCurrentAnimationLength", Ending::FAILS, Ending::SUCCEEDS},
    {"SetStockCount", Ending::THROWS},
    {"GetSwapCount", Ending::THROWS},
    {"SetTempLock", Ending::FAILS},
    {"StateChanged", Ending::WAITS},
    {"WaitForQuestEvent", Ending::WAITS},
    {"EatPetFeed", Ending::THROWS},
};

// For "GetCurrentAnimationLength" this gives FAILS with every argument and SUCCEEDS with the
// defaults. "Wait" has one ending, so it gives WAITS for both, and "vec3", which has no row, gives
// SUCCEEDS.
Ending EndingOf(const std::string& name, bool defaulted) {
  const auto row = std::ranges::find(kNotPlainSuccesses, name, &Expected::name);
  if (row == kNotPlainSuccesses.end()) return Ending::SUCCEEDS;
  return defaulted ? row->defaulted.value_or(row->given) : row->given;
}

TEST_F(Bindings, EveryFunctionAndMethodGivesItsDeclaredResults) {
  std::set<std::string> built_in;
  // A separate table of built-ins supplies the names to leave out, because the table under test
  // holds them beside the game's own.
  const Ref<tql::GlobalScope> built_ins = tql::SymbolTable::CreateBuiltins();
  for (const auto& symbol : built_ins->GetMembers()) built_in.insert(symbol->name.s);
  const test::LogCapture log;
  int calls = 0;
  for (const Callee& callee : EveryCallee(*symbols)) {
    // `Seen` records the results of the sweep and `SomeDecor` supplies the sample of type Stuff,
    // so both are tools here and not subjects.
    if (built_in.contains(callee.name) || callee.name == "Seen" || callee.name == "SomeDecor" ||
        callee.name == "WaitGoOn") {
      continue;
    }
    const tql::FuncBindSymbol& function = *callee.symbol;
    // A set, so that a function without defaults, where both numbers are 0, runs once and not
    // twice. The others run with every argument and then with all their defaults left out
    // together; the counts between are not tried.
    for (const int omitted : std::set{0, function.def_args_num}) {
      SCOPED_TRACE(callee.name + (omitted > 0 ? " with its defaults" : " with all arguments"));
      Nodes args;
      // The object goes first and is not counted among the declared parameters, which the loop
      // below adds after it.
      if (!callee.self.empty()) args.push_back(SampleOf(callee.self));
      // Defaults are dropped from the end. "StartScript" has three parameters and two defaults, so
      // it is called with three arguments and then with the function alone.
      for (int i = 0; i < function.args().Count() - omitted; ++i) {
        args.push_back(SampleOf(function.args()[i]->type.name.s));
      }
      const Node call(callee.self.empty() ? Node::Kind::Call : Node::Kind::MethodCall, callee.name, args);
      // Each declared result goes into a variable of its own, and from there to `Seen`.
      const std::string result = function.GetFuncType().ret_type().name.s;
      // Several results are declared as one name with commas, so the split gives the number of
      // variables to fill. "void" must be caught first, or it would count as one result.
      const std::vector<std::string> types = result == "void" ? std::vector<std::string>{} : Split(result);
      Nodes targets;
      for (size_t i = 0; i < types.size(); ++i) targets.push_back(Node(Node::Kind::Variable, "r" + std::to_string(i)));
      Nodes body{types.empty() ? call : SetEach(targets, call)};
      for (const Node& target : targets) body.push_back(Seen(target));

      // This value stands if `Start` throws, because the assignment below is then skipped and the
      // handler has nothing to do.
      Ending ending = Ending::THROWS;
      try {
        Start(body);
        ending = status == BHS::SUCCESS ? Ending::SUCCEEDS : status == BHS::FAILURE ? Ending::FAILS : Ending::WAITS;
      } catch (const std::exception&) {
      }
      EXPECT_EQ(ending, EndingOf(callee.name, omitted > 0));
      std::vector<std::string> kinds;
      // The `Seen` statements come after the call in the same body, so they are reached when it
      // succeeds. For any other ending the list stays empty, and a result noted then is an error.
      if (ending == Ending::SUCCEEDS) std::ranges::transform(types, std::back_inserter(kinds), KindOf);
      EXPECT_EQ(TakeSeen(), kinds);
      // Arguments are taken and results given exactly as declared, however the call went.
      EXPECT_EQ(tql::Interpreter::instance().stack.Count(), 0);
      // A call that waits is still under way here, and without the reset it would be carried into
      // the next callee's run.
      ai->HardReset();
      ++calls;
    }
  }
  // Keeps the sweep from passing on a table that is empty or much too short. It counts runs, not
  // functions: by the numbers in the next test, 105 functions without defaults and 67 with them
  // come to 239 runs, and methods bring the rest.
  EXPECT_GT(calls, 250);
}

TEST_F(Bindings, NamesStandInTheOrderThatScriptsSee) {
  std::vector<std::string> names;
  for (const auto& symbol : symbols->GetMembers()) names.push_back(symbol->name.s);
  // Gives a position in the table, or the number of names when the name is absent. A difference of
  // exactly 1 between two positions means that nothing was registered between them.
  const auto at = [&](const std::string& name) { return std::ranges::find(names, name) - names.begin(); };
  EXPECT_EQ(at("EnumRpcError"), at("EnumServerError") + 1);
  EXPECT_EQ(at("ConfTagsFilter"), at("EnumTutorialStep") + 1);
  EXPECT_EQ(at("EnumGameScreen"), at("ConfTagsFilter") + 1);
  EXPECT_EQ(at("Quat"), at("EnumQevStatsEvent") + 1);
  EXPECT_EQ(at("Vec3"), at("Quat") + 1);
  // The test's own functions begin right after the game's last one, which is what lets the loop
  // below end at "PlayAudio" and count no helper.
  EXPECT_EQ(at("PlayAudio") + 1, at("Seen"));
  EXPECT_LT(at("SetTempLock"), at("StateIs"));
  EXPECT_EQ(at("RotatePetLookAtPhotoStudioCamera"), at("RotatePetLookAtCamera") + 1);

  // Gives null for a name that is not a function. The loop below depends on that to pass over
  // other symbols in its range.
  const auto function = [&](const std::string& name) {
    return symbols->resolve(tql::HashedName(name)).As<tql::FuncBindSymbol>();
  };
  EXPECT_EQ(function("vec3")->GetFuncType().GetName().s, "Vec3^(float,float,float)");
  EXPECT_EQ(function("StartScript")->GetFuncType().GetName().s, "void^(void^(),GameObject,int)");
  EXPECT_EQ(function("StartScript")->def_args_num, 2);
  // The shipped scripts call each function with as many arguments as these counts let them leave out.
  std::map<int, int> by_defaults;
  std::vector<std::string> two_or_more, agent_not_last;
  int functions = 0, with_agent = 0;
  // Both ends are included. The range rests on the order checked above: a function registered
  // before "Quat" or after "PlayAudio" would be missed by all the counts that follow.
  for (auto name = names.begin() + at("Quat"); name <= names.begin() + at("PlayAudio"); ++name) {
    const Ref<tql::FuncBindSymbol> f = function(*name);
    if (!f) continue;
    ++functions;
    ++by_defaults[f->def_args_num];
    if (f->def_args_num >= 2) two_or_more.push_back(*name);
    for (int i = 0; i < f->args().Count(); ++i) {
      if (f->args()[i]->name.s != "agent" || f->args()[i]->type.name.s != "GameObject") continue;
      ++with_agent;
      // Tells whether a parameter follows the agent. In "StartScript" the agent has index 1 of 3,
      // and 2 < 3 puts the name on the list; an agent in last place does not get there.
      if (i + 1 < f->args().Count()) agent_not_last.push_back(*name);
    }
  }
  EXPECT_EQ(functions, 172);
  // The game's classes, with the tags filter among them, their methods, and the config enumerations.
  std::vector<std::string> classes;
  // Unlike the counts above, these run over the whole table, so a class, method or enumeration
  // added anywhere changes them. Fields of a class are not counted as methods.
  int methods = 0, enumerations = 0;
  for (const auto& symbol : symbols->GetMembers()) {
    if (symbol.As<tql::EnumSymbol>()) ++enumerations;
    const Ref<tql::ClassBindSymbol> bound = symbol.As<tql::ClassBindSymbol>();
    if (!bound) continue;
    classes.push_back(symbol->name.s);
    for (const auto& member : bound->GetMembers()) methods += member.As<tql::FuncBindSymbol>() ? 1 : 0;
  }
  EXPECT_EQ(classes.size(), 9u) << testing::PrintToString(classes);
  EXPECT_EQ(methods, 24);
  EXPECT_EQ(enumerations, 69);
  // The counts add up to the 172 functions above, and the last three, 11 + 3 + 1, to the 15 names
  // listed next. A changed default therefore shows up here first, and in the list if it crosses
  // two.
  EXPECT_EQ(by_defaults, (std::map<int, int>{{0, 105}, {1, 52}, {2, 11}, {3, 3}, {4, 1}}));
  EXPECT_THAT(two_or_more,
              testing::UnorderedElementsAre(
                  "FireAnimatorTriggerAndWaitForAnimatorState", "WalkPetTo", "WaitPetWalksTo", "WaitPetWalksAndLooksTo",
                  "FocusCameraOnPointTemp", "HighlightUIElementTemp", "HideGameObjectTemp", "WaitAnimatorStateWithTag",
                  "StateSet", "StartScript", "StartScriptTemp", "FollowGameObjectByCameraTemp", "ShakeUIElementTemp",
                  "WaitAnimatorState", "PopupShow"));
  EXPECT_EQ(with_agent, 55);
  EXPECT_THAT(agent_not_last, testing::UnorderedElementsAre("WaitAnimatorState", "StartScript", "StartScriptTemp"));
  // Scripts hold items as plain numbers, so each item keeps the value that the shipped scripts were built with.
  const auto items = [&](const std::string& name) {
    // One text holds names, values and order together, so a renamed, moved or renumbered item
    // makes the comparison fail. Each item ends with a comma and a space, the last one too.
    std::string text;
    for (const auto& item : symbols->resolve(tql::HashedName(name)).As<tql::EnumSymbol>()->GetMembers()) {
      text += ::fmt::format("{} {}, ", item->name.s, item.As<tql::EnumItemSymbol>()->val);
    }
    return text;
  };
  // The gaps matter: OVERRIDE is 2 and the next item is 7, so numbers given by position would
  // break scripts that hold the old ones.
  EXPECT_EQ(items("EnumScriptState"), "NONE 0, NORMAL 1, OVERRIDE 2, TO_OVERRIDE_SOFT 7, TO_OVERRIDE_HARD 8, ");
  EXPECT_EQ(items("EnumPositionType"), "NONE -1, CURRENT 0, XYZ 2, ");
  EXPECT_EQ(items("EnumGameScreen"),
            "INITIALIZATION 1, LOADING 2, IN_ROOM 3, MATCH_THREE 4, SELECT_PET 7, PHOTO_STUDIO 8, ");
  EXPECT_EQ(items("EnumEmotion"),
            "Normal 0, Fear 1, ShreckPussInButs 2, Upset 3, Angry 4, Treacherous 5, Slippy 6, Happy 7, Alert 8, Sad 9, "
            "Normal1 10, Normal2 11, Happy2 12, ");
  EXPECT_EQ(items("EnumContestConditionType"),
            "TIME_SINCE_INSTALL 1, TIME_SINCE_LAST_SESSION 2, NO_INFINITE_LIVES 4, M3_LEVEL_LESS 5, M3_LEVEL_MORE 6, "
            "TIME_BETWEEN_CONTEST 7, WAIT_ANOTHER_CONTEST 8, WAIT_ROOM 9, ");
  EXPECT_THAT(items("EnumQevStatsEvent"), testing::HasSubstr("VIRAL_RECIVE 12, VIRAL_SEND 14, "));
  EXPECT_THAT(items("EnumTutorialStep"), testing::EndsWith("PAW_BOOSTER 19, HOME_BUTTON 20, "));
  // Named before it was declared, and found all the same.
  const Ref<tql::Type> stuff = function("GetStuffJumpOnPoints")->args()[0]->type.Get();
  ASSERT_TRUE(stuff);
  EXPECT_EQ(stuff->GetName().s, "Stuff");
  EXPECT_THAT([&] { mochi::BingindsRegister().Register(*symbols); }, testing::Throws<std::exception>());
}

TEST_F(Bindings, ValuesComputeAsScriptsExpect) {
  // Each row is a node, so the comparisons run inside the script and not in C++. Halves round to
  // the even neighbour, 2.5 to 2 and -3.5 to -4. Swapped bounds still clamp, and `lerp` stops at
  // its end. (5,2,3) less (2,2,-1) is (3,0,4), of length 5. `Vec3.Equals` allows a difference of
  // 0.000001 but not 0.001.
  const Nodes truths{
      Call("round", 2.5) == 2 && Call("round", -3.5) == -4,
      // Where adding a half would round in single precision.
      Call("round", 0.49999997) == 0 && Call("round", 8388609) == 8388609,
      Call("clamp", 5, 10, 0) == 10 && Call("lerp", 0, 10, 2) == 10,
      Call("H", "abc") == 0x052441C2,
      Call("C", "@no/such", 12345) == 12345,
      Vec(5, 2, 3).Call("Vec3.Sub", Vec(2, 2, -1)).Get("Vec3.len") == 5,
      Call("quat", 0, 90, 0).Call("Quat.Mult", Vec(0, 0, 1)).Call("Vec3.Equals", Vec(1, 0, 0)),
      Vec(1, 2, 3).Call("Vec3.Equals", Vec(1, 2, 3.000001)) && !Vec(1, 2, 3).Call("Vec3.Equals", Vec(1, 2, 3.001)),
      Call("vec3_angle", Vec(0, 0, 0), Vec(1, 0, 0)) == 0,
      Call("quat_look", Vec(0, 0, 1)).Get("Quat.angles").Get("Vec3.len") < 0.01,
      Call("quat", 0, -0.003, 0).Get("Quat.angles").Get("Vec3.len") < 0.01,
      Make("Color").Get("Color.a") == 0,
      !Call("IsGameObjectActive", nullptr) && !Call("IsWindowVisible", "no such window"),
  };
  const test::LogCapture log;
  // Each row is a script of its own, so one that fails is named by its index and does not hide
  // those after it.
  for (size_t i = 0; i < truths.size(); ++i) {
    Start({Call("Check", truths[i])});
    EXPECT_EQ(status, BHS::SUCCESS) << "row " << i;
  }
  // Scene objects come from the game, never from a script.
  EXPECT_THAT([&] { Start({Discard(Make("GameObject"))}); },
              testing::ThrowsMessage<std::exception>(testing::HasSubstr("Not allowed")));
}

// A script that calls the game without waiting is charged with the work that its calls did: the objects that they made
// and those that a search of the scene looked at. It is stopped, with its line, long before a budget's worth of steps
// of that work, and the game goes on.
TEST_F(Bindings, AScriptThatMakesOrSeeksObjectsWithoutWaitingIsStoppedByTheirWork) {
  // The limit is static and shared by every script, so the old value is kept here and put back by
  // the guard, also when the test leaves early.
  const int64_t budget = std::exchange(tql::Interpreter::steps_without_waiting, 100'000);
  const engine::ScopeExit restore([&] { tql::Interpreter::steps_without_waiting = budget; });
  const std::pair<const char*, const char*> calls[] = {{"CreateGameObject", "debug/placement_marker"},
                                                       {"FindGameObjectWithoutErrorMessage", "no/such/object"}};
  for (const auto& [function, path] : calls) {
    SCOPED_TRACE(function);
    const test::LogCapture log;
    const size_t objects = engine::Scene::CountObjects();
    const uint64_t work = engine::SceneObject::work_done;
    // `Try` takes the failure of a search that finds nothing, so the loop goes on until the budget
    // ends it.
    Start({While(true, {Try({Call(function, path)})})});
    EXPECT_EQ(status, BHS::FAILURE);
    // The call that goes past the budget still stands, and none after it runs.
    EXPECT_LE(engine::SceneObject::work_done - work,
              100'000 + engine::SceneObject::kMakingWork + 10 * engine::Scene::CountObjects());
    // The budget pays for this many whole objects, and the one that crosses it is still made,
    // hence the 1 added.
    EXPECT_LE(engine::Scene::CountObjects() - objects, 100'000 / engine::SceneObject::kMakingWork + 1);
    // Exactly one error is expected, so the many searches that find nothing must not log any of
    // their own.
    EXPECT_THAT(log.errors,
                testing::ElementsAre(testing::HasSubstr(::fmt::format(
                    "The script test.main went 100000 steps without waiting, and was stopped in {}", function))));
    game.Step();
    EXPECT_THAT(log.exceptions, testing::IsEmpty());
  }
}

// A field that gives a number is read in place by a loop of plain assignments, which counts its passes on the same
// budget that the field's work is charged to: a field that searches the scene stops the loop after a budget's worth
// of searching, not after a budget's worth of passes.
TEST_F(Bindings, APlainLoopThatReadsAFieldThatSearchesIsStoppedByItsWork) {
  const int64_t budget = std::exchange(tql::Interpreter::steps_without_waiting, 100'000);
  const engine::ScopeExit restore([&] { tql::Interpreter::steps_without_waiting = budget; });
  // Static, so that the field's function can count without capturing anything. It outlives the
  // test body, which is why it is set to 0 again below.
  static int reads = 0;
  reads = 0;
  mochi::bindings::Binder probe(*symbols);
  probe.Class("Probe");
  probe.Field("searched", [](mochi::bindings::GameObject) {
    ++reads;
    // Stands in for a search of the scene by adding to the same counter, at a fixed price that
    // makes the number of reads predictable.
    engine::SceneObject::work_done += 1000;
    return 1;
  });
  constexpr std::string_view kProbe[] = {"Probe"};
  probe.Define(kProbe);
  const auto probed = engine::SceneObject::Create("probed");
  const test::LogCapture log;
  Start({Set("o", Call("FindGameObject", "probed")), Set("n", 0),
         While(true, {Set("n", "n"_v + "o"_v.Get("Probe.searched"))})});
  EXPECT_EQ(status, BHS::FAILURE);
  EXPECT_GE(reads, 10);
  // At 1000 steps a read, 100 reads use up the budget and one more may cross it. A loop charged
  // for its passes alone would go far beyond 101.
  EXPECT_LE(reads, 100'000 / 1000 + 1);
  EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr(
                              "The script test.main went 100000 steps without waiting, and was stopped")));
}

// A field that hands a script a list, read in a loop that never waits, is charged for each text that it copies, as a
// call of the game is charged for its work: a read of 2,000 texts costs the budget 4,000 steps, and not one.
TEST_F(Bindings, AScriptThatReadsABigFieldWithoutWaitingIsStoppedByWhatItCopies) {
  const int64_t budget = std::exchange(tql::Interpreter::steps_without_waiting, 100'000);
  const engine::ScopeExit restore([&] { tql::Interpreter::steps_without_waiting = budget; });
  // One text is exactly one step's worth of bytes, so the bytes of 2,000 texts make up 2,000 of
  // the 4,000 steps that a read costs.
  const std::string tag(tql::Interpreter::kBytesPerStep, 't');
  const test::LogCapture log;
  // Filling the list does not wait either, so it draws on the same budget before the first read.
  // That is why the bounds below are loose: 25 reads would take the whole 100,000 steps, and 10
  // are enough to show that the loop ran.
  Start({Set("tags", Array({})), Set("i", 0), While("i"_v < 2000, {"tags"_v.Call("[].Add", tag), Increment("i")}),
         Set("filter", Make("ConfTagsFilter")), Set("filter"_v.Get("ConfTagsFilter.include"), "tags"_v),
         While(true, {Seen("filter"_v.Get("ConfTagsFilter.include"))})});
  EXPECT_EQ(status, BHS::FAILURE);
  const size_t reads = TakeSeen().size();
  EXPECT_GE(reads, 10u);
  EXPECT_LE(reads, 100'000u / 4000);
  EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr(
                              "The script test.main went 100000 steps without waiting, and was stopped")));
  game.Step();
  EXPECT_THAT(log.exceptions, testing::IsEmpty());
}

TEST_F(Bindings, AWaitOnAnAgentThatDiesFails) {
  const auto other = engine::SceneObject::Create("other_agent");
  other->AddComponent<mochi::Ai>();
  Start({Call("WaitState", EnumScriptState::OVERRIDE, Call("FindGameObject", "other_agent"))});
  // Destroyed at once, so the agent is already gone at the tick below. It never reached the
  // awaited state, and the wait has to end in failure instead of going on for good.
  other->DestroyNow();
  ai->Tick();
  EXPECT_EQ(status, BHS::FAILURE);
}

// As the bot plays them: a stroke counts as one, and a portion put at the mouth is not eaten until it is dragged.
TEST_F(Bindings, TheBotStrokesTheCatAndPutsItsFoodAtItsMouth) {
  const auto pet = mochi::CurrentPet();
  mochi::G::windows->GetOrCreateWindow<mochi::PetWindow>()->Show(pet, mochi::G::engine->daily_quest_manager);
  game.Step(2);
  const auto love = mochi::G::windows->GetWindow<mochi::PetWindow>()->GetLoveGame();
  const test::LogCapture log;
  // The second touch has no object. It must end in a logged error and not in an exception, which
  // would leave `Start` and fail the test.
  Start({Call("TouchTheCat", Call("FindGameObject", "love")), Call("TouchTheCat", nullptr)});
  game.Step(2);
  EXPECT_GT(love->love(), 0);
  EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("TouchTheCat: null item")));

  const auto feeding = mochi::G::windows->GetOrCreateWindow<mochi::FeedWindow>();
  feeding->Show(pet, mochi::Engine::conf().Get<mochi::ProtoFood>("@food/fish"));
  game.Step(2);
  const auto portion = feeding->feed_game()->list()->owner().children().front()->GetComponent<mochi::FoodView>();
  Start({Call("EatPetFeed", Call("FindGameObject", "food_portion (copy)"))});
  // The mouth follows the jaw from then on, so the portion is where the mouth was at the call.
  const engine::Vec2 mouth(feeding->feed_game()->mouth()->owner().position());
  EXPECT_LT(engine::Distance(engine::Vec2(portion->position()), mouth), 1);
  game.Step(3);
  EXPECT_EQ(portion->state(), mochi::FoodView::EnumFoodState::IDLE);
  EXPECT_EQ(feeding->feed_game()->left_food(), 4);
}

TEST_F(Bindings, TheBotWinsALevel) {
  const auto level = [] { return mochi::G::engine->player->current_level(); };
  mochi::G::self->DebugActivateBot();
  // `first` is read once, when the lambda is made, while `level()` is read anew at each check. The
  // level must rise before the test looks for the window, and the bot then has to close that
  // window too.
  game.Until([&, first = level()] { return level() > first; });
  game.Until("VictoryWindow");
  game.Gone("VictoryWindow");
}

// Every message of the tree, the nodes' own first.
void CollectMessages(const mochi::BrainSnapshotNode& node, std::vector<std::string>& messages) {
  messages.push_back(node.message);
  for (const auto& child : node.children) CollectMessages(*child, messages);
}

TEST_F(Bindings, AWaitForAChangeOfStateSaysWhatItWaitsOnAndWhatItSaw) {
  const test::LogCapture log;
  Start({Call("StateChanged")});
  ai->brain->snap_shooter = std::make_unique<mochi::BrainSnapShooter>(ai->brain);
  ai->brain->snap_shooter->set_take_snapshots(mochi::SNP_TAKE);
  // One frame with the state unchanged lets the wait run again, which gives both a snapshot to
  // read and the "still NORMAL" line.
  game.Step();
  ASSERT_FALSE(ai->brain->snap_shooter->snapshots().empty());
  std::vector<std::string> messages;
  CollectMessages(*ai->brain->snap_shooter->snapshots().back()->node, messages);
  EXPECT_THAT(messages, testing::Contains("(NORMAL)"));
  EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("Script_StateChanged: still NORMAL - do nothing")));

  ai->set_state(EnumScriptState::OVERRIDE);
  game.Step();
  EXPECT_EQ(status, BHS::SUCCESS);
  EXPECT_THAT(log.errors,
              testing::Contains(testing::HasSubstr("Script_StateChanged: caught state changed: NORMAL -> OVERRIDE")));
}

// A dress of the dress store, and a decor of the decor store.
std::vector<std::pair<std::string, uint32_t>> StoreItems(drive::Driver& game) {
  const auto clothes = mochi::Engine::conf().Get<mochi::ProtoClothesStore>("@game/clothes");
  const uint32_t dress_id = clothes->sections.at(0).list.at(0);
  const Ref<mochi::DressItem> dress = mochi::ObjectTemplates::New<mochi::DressItem>("windows/dress_window/dress_view");
  dress->Setup(dress_id, nullptr);
  // The script finds its objects by name, so the dress, which is made here outside any window,
  // gets a name of its own.
  dress->owner().set_name("dress_under_test");

  mochi::G::windows->ShowWindow<mochi::DecorStoreWindow>();
  Ref<mochi::DecorStoreItem> decor;
  // The window may take some frames to fill, so this waits for an item that exists and also has
  // its `proto`, whose id is read below.
  game.Until([&] {
    const auto items = engine::Scene::Find("windows")->GetComponentsInChildren<mochi::DecorStoreItem>();
    if (!items.empty()) decor = items.front();
    return decor && decor->proto;
  });
  return {{"dress_under_test", dress_id}, {decor->owner().name(), decor->proto->id}};
}

TEST_F(Bindings, ATemporaryLockClosesAStoreItemUntilLiftedAndRefusesTwice) {
  test::LogCapture log;
  for (const auto& [name, proto_id] : StoreItems(game)) {
    struct Row {
      bool block;
      BHS ends;
      std::string logs;
    };
    // The rows depend on their order, as each starts from the list that the one before it left:
    // lock, lock again, lift, lift again. The last leaves the id out of the list, as the first row
    // found it.
    for (const Row& row : {Row{true, BHS::SUCCESS, ""},
                           Row{true, BHS::FAILURE, ::fmt::format("TempLock list already have {}", proto_id)},
                           Row{false, BHS::SUCCESS, ""},
                           Row{false, BHS::FAILURE, ::fmt::format("There is no {} in TempLock list", proto_id)}}) {
      SCOPED_TRACE(::fmt::format("{}: block {} {}", name, row.block, row.logs));
      // Without this, a message from an earlier row could satisfy the check of a later one.
      log.errors.clear();
      Start({Call("SetTempLock", Call("FindGameObject", name), row.block)});
      EXPECT_EQ(status, row.ends);
      // A refused second lock must leave one entry and not two, or a single lift would not open
      // the item.
      EXPECT_EQ(std::ranges::count(mochi::TempLock::list, proto_id), row.block ? 1 : 0);
      if (!row.logs.empty()) EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr(row.logs)));
      // The item shows the lock at once.
      const Ref<engine::SceneObject> item = engine::Scene::Find(name);
      if (const auto dress = item->GetComponent<mochi::DressItem>()) {
        // A dress that the player has stays open even while its id is on the list.
        EXPECT_EQ(dress->IsLocked(), row.block && !mochi::StockUtil::HaveAny(proto_id));
      } else {
        // A decor may be locked for other reasons as well, so after a lift the test asks only that
        // the sign agrees with `IsLocked`, not that the item is open.
        EXPECT_EQ(item->GetComponent<mochi::DecorStoreItem>()->tf_lock->active_self(),
                  item->GetComponent<mochi::DecorStoreItem>()->IsLocked());
        if (row.block) EXPECT_TRUE(item->GetComponent<mochi::DecorStoreItem>()->IsLocked());
      }
    }
  }
  // The object of the call is the script's own business.
  EXPECT_ANY_THROW(Start({Call("SetTempLock", nullptr)}));
}

// A stock is set to an amount, never below none, and read back as it is.
TEST_F(Bindings, AStockIsSetToAnAmountAndNeverBelowNone) {
  const uint32_t coins = mochi::Engine::conf().GetIdBy("@stock/money");
  // Each row starts from the amount that the last one left. Asking for 5 twice covers a change of
  // nothing, and -1 leaves the 5 in place, where a clamp would give 0; the call succeeds all the
  // same.
  for (const auto& [asked, left] : {std::pair(8, 8u), std::pair(5, 5u), std::pair(5, 5u), std::pair(-1, 5u)}) {
    SCOPED_TRACE(asked);
    Start({Call("SetStockCount", coins, asked), Call("Check", Call("GetStockCount", coins) == left)});
    EXPECT_EQ(status, BHS::SUCCESS);
    EXPECT_EQ(mochi::StockUtil::GetAmount(coins), left);
  }
}

// Only the awaited kind of event ends the wait, and only one that comes while it waits.
TEST_F(Bindings, AWaitForAnEventEndsOnThatEventAlone) {
  const auto fire = [](mochi::EnumEventType type) { mochi::G::engine->event_manager->FireEvent(type); };
  // Fired before the script starts. If it were remembered, the wait would end early and the check
  // for RUNNING below would fail.
  fire(mochi::EnumEventType::CAT_FEED);
  Start({Call("WaitForQuestEvent", mochi::EnumEventType::CAT_FEED)});
  game.Step();
  fire(mochi::EnumEventType::CAT_CARESS);
  game.Step(2);
  EXPECT_EQ(status, BHS::RUNNING);
  fire(mochi::EnumEventType::CAT_FEED);
  game.Step();
  EXPECT_EQ(status, BHS::SUCCESS);
}

// Every switch goes back to how it starts, and the temporary locks stay.
TEST_F(Bindings, ResettingTheTutorialPutsEverySwitchBackAndKeepsTheLocks) {
  using mochi::Tutorial;
  for (bool* flag :
       {&Tutorial::food_game_tutorial, &Tutorial::charge_booster_tutorial, &Tutorial::block_thoughts_on_click_pet,
        &Tutorial::hide_food_game_button, &Tutorial::block_decor_editor}) {
    *flag = true;
  }
  // This switch starts as true, so false is its changed value. A reset that merely cleared every
  // switch would be caught here.
  Tutorial::can_be_windows_closed_by_background = false;
  Tutorial::boosters_lock = {7, 8};
  mochi::TempLock::list = {9};
  Start({Call("ResetTutorialVariables")});
  EXPECT_EQ(status, BHS::SUCCESS);
  EXPECT_EQ(std::tuple(Tutorial::food_game_tutorial, Tutorial::charge_booster_tutorial,
                       Tutorial::block_thoughts_on_click_pet, Tutorial::hide_food_game_button,
                       Tutorial::block_decor_editor, Tutorial::can_be_windows_closed_by_background),
            std::tuple(false, false, false, false, false, true));
  EXPECT_THAT(Tutorial::boosters_lock, testing::IsEmpty());
  EXPECT_THAT(mochi::TempLock::list, testing::ElementsAre(9u));
}

}  // namespace
}  // namespace script
