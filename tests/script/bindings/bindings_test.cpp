// The game's script functions, called by built scripts on the cat of a running game.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/save/player.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/ui/rect_transform.h"
#include "home/screen/current_pet.h"
#include "pack/scripts/bundle_writer.h"
#include "pet/care/feed_game.h"
#include "pet/care/love_game.h"
#include "pet/care/pet_window.h"
#include "pet/model/pet.h"
#include "pet/rig/face/emotion.h"
#include "pet/view/pet_view.h"
#include "quests/tutorial/tutorial.h"
#include "script/registration/bindings_register.h"
#include "script/runtime/agents/ai.h"
#include "script/runtime/symbols/func_symbols.h"
#include "script/runtime/symbols/symbol_table.h"
#include "support/log_capture.h"
#include "ui/window_layer.h"

namespace script {
namespace {

using engine::Ref;
using mochi::EnumScriptState;
using tql::BHS;

class Bindings : public testing::Test {
 protected:
  Bindings() {
    WaitForHome(game);
    mochi::BingindsRegister().Register(*symbols);
    cat = mochi::CurrentPet()->GetView();
    ai = cat->GetComponent<mochi::Ai>();
  }

  // Replaces the cat's scripts, and gives the new one its first tick.
  void Start(Nodes body) {
    ai->HardReset();
    std::vector<Module> modules = ScriptModule::All();
    modules.push_back({.name = "test"});
    modules.back().Func("main", std::move(body));
    tql::ReloadScripts(*symbols, WriteBundle(MakeTrees(modules, *symbols), tql::ModuleFormat::Plain));
    status = BHS::RUNNING;
    ai->Add(mochi::ScriptNamed("test.main"), /*run_now=*/true,
            {engine::NoOwner(), [this](mochi::Brain&, BHS end) { status = end; }});
  }

  BHS status = BHS::NONE;
  drive::Driver game{{.prepared = true}};
  Ref<tql::GlobalScope> symbols = tql::SymbolTable::CreateBuiltins();
  Ref<mochi::PetView> cat;
  Ref<mochi::Ai> ai;
};

Node Vec(double x, double y, double z) { return Call("vec3", x, y, z); }

Node SampleOf(const std::string& type) {
  if (type == "string") return "@stock/money";
  if (type == "Vec3") return Vec(1, 0, -2);
  if (type == "Quat") return Call("quat", 0, 90, 0);
  if (type == "GameObject") return Call("self");
  if (type == "Stuff") return Call("GetPetDesiredStuff");
  if (type == "ConfTagsFilter") return Make("ConfTagsFilter", {{"exclude", Array({"none"})}});
  if (type == "void^()") return Lambda({}, {}, {Call("nop")});
  return 1;
}

TEST_F(Bindings, EveryFunctionLeavesTheStackAsItsSignatureSays) {
  // These throw for the samples, or away from a level.
  const std::set<std::string> left_out{"Throw",
                                       "GetSwapCount",
                                       "SetStockCount",
                                       "SetStartBoosterEquiped",
                                       "PlayInRoomCameraAnimationTemp",
                                       "CreateGameObject",
                                       "EatPetFeed"};
  const test::LogCapture log;
  int called = 0;
  for (const Ref<tql::Symbol>& symbol : symbols->GetMembers()) {
    const auto function = symbol.As<tql::FuncBindSymbol>();
    if (!function || left_out.contains(symbol->name.s)) continue;
    for (const int omitted : std::set{0, function->def_args_num}) {
      SCOPED_TRACE(symbol->name.s);
      Node call = Call(symbol->name.s);
      for (int i = 0; i < function->args().Count() - omitted; ++i) {
        call.children.push_back(SampleOf(function->args()[i]->type.name.s));
      }
      // As a statement, it has exactly its declared results popped.
      EXPECT_NO_THROW(Start({call}));
      EXPECT_EQ(tql::Interpreter::instance().stack.Count(), 0);
      ++called;
    }
  }
  ai->HardReset();
  EXPECT_GT(called, 200);
}

TEST_F(Bindings, ValuesComputeAsScriptsExpect) {
  const Nodes truths{
      Call("round", 2.5) == 2 && Call("round", -3.5) == -4,
      Call("clamp", 5, 10, 0) == 10 && Call("lerp", 0, 10, 2) == 10,
      Call("H", "abc") == 0x052441C2,
      Call("C", "@no/such", 12345) == 12345,
      Vec(5, 2, 3).Call("Vec3.Sub", Vec(2, 2, -1)).Get("Vec3.len") == 5,
      Call("quat", 0, 90, 0).Call("Quat.Mult", Vec(0, 0, 1)).Call("Vec3.Equals", Vec(1, 0, 0)),
      Call("quat_look", Vec(0, 0, 1)).Get("Quat.angles").Get("Vec3.len") < 0.01,
      Make("Color").Get("Color.a") == 0,
      !Call("IsGameObjectActive", nullptr) && !Call("IsWindowVisible", "no such window"),
  };
  const test::LogCapture log;
  for (size_t i = 0; i < truths.size(); ++i) {
    Start({Call("Check", truths[i])});
    EXPECT_EQ(status, BHS::SUCCESS) << "row " << i;
  }
}

TEST_F(Bindings, TempEffectsEndWithTheirBlockHoweverItEnds) {
  const auto state = [&] {
    return std::tuple(cat->emotion()->Name, cat->walker()->walk_enabled, cat->GetMouseLookMode(),
                      mochi::Tutorial::can_be_windows_closed_by_background);
  };
  ai->Stop();
  const auto before = state();
  for (const char* ending : {"nop", "fail", "suspend"}) {
    Start({Call("PushPetEmotionTemp", mochi::EnumEmotion::Angry), Call("SetPetStatusTemp", false, false),
           Call("SetMouseLookModeTemp", mochi::EnumMouseLookMode::EYES_ONLY), Call("ActivateWindowsTutorialModeTemp"),
           Call("WaitNextFrame"), Call(ending)});
    EXPECT_EQ(state(), std::tuple(mochi::EnumEmotion::Angry, false, mochi::EnumMouseLookMode::EYES_ONLY, false));
    ai->Tick();
    ai->Stop();
    EXPECT_EQ(state(), before) << ending;
  }
}

TEST_F(Bindings, OneScriptTakesTheCatOverFromAnother) {
  Start({Call("StartScript", FunctionNamed("cat.live")), Call("SetOverrideStateTemp", true),
         Call("StateIs", EnumScriptState::OVERRIDE)});
  EXPECT_EQ(ai->state(), EnumScriptState::TO_OVERRIDE_SOFT);
  game.Until([&] { return status != BHS::RUNNING; });
  EXPECT_EQ(status, BHS::SUCCESS);
  EXPECT_EQ(ai->state(), EnumScriptState::NORMAL);
}

TEST_F(Bindings, AWaitOnAnAgentThatDiesFails) {
  const auto other = engine::SceneObject::Create("other_agent");
  other->AddComponent<mochi::Ai>();
  Start({Call("WaitState", EnumScriptState::OVERRIDE, Call("FindGameObject", "other_agent"))});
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
  Start({Call("TouchTheCat", Call("FindGameObject", "love")), Call("TouchTheCat", nullptr)});
  game.Step(2);
  EXPECT_GT(love->love(), 0);
  EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("TouchTheCat: null item")));

  const auto feeding = mochi::G::windows->GetOrCreateWindow<mochi::FeedWindow>();
  feeding->Show(pet, mochi::Engine::conf().Get<mochi::ProtoFood>("@food/fish"));
  game.Step(2);
  const auto portion = feeding->feed_game()->list()->owner().children().front()->GetComponent<mochi::FoodView>();
  Start({Call("EatPetFeed", Call("FindGameObject", "food_portion (copy)"))});
  game.Step(3);
  const engine::Vec2 mouth(feeding->feed_game()->mouth()->owner().position());
  EXPECT_LT(engine::Distance(engine::Vec2(portion->position()), mouth), 1);
  EXPECT_EQ(portion->state(), mochi::FoodView::EnumFoodState::IDLE);
  EXPECT_EQ(feeding->feed_game()->left_food(), 4);
}

TEST_F(Bindings, TheBotWinsALevel) {
  const auto level = [] { return mochi::G::engine->player->current_level(); };
  mochi::G::self->DebugActivateBot();
  game.Until([&, first = level()] { return level() > first; });
  game.Until("VictoryWindow");
  game.Gone("VictoryWindow");
}

}  // namespace
}  // namespace script
