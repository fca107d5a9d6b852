/*
 * Sets up a prepared game in which test scripts drive the cat through the real bound functions and
 * a few test ones. The constructor binds the symbols, `Start` builds the modules against them and
 * runs `test.main`, and `Finish` steps the game until the end callback changes `status`.
 */
#include "bindings_fixture.h"

#include "drive/prepared_game.h"

#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff.h"
#include "home/decor/stuff_view.h"
#include "home/screen/current_pet.h"
#include "home/screen/location_view.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"
#include "script/bindings/binder.h"
#include "script/registration/bindings_register.h"
#include "script/runtime/agents/node_spec.h"
#include "script/runtime/symbols/symbol_table.h"

namespace script {
namespace {

std::vector<std::string> seen;

struct SeenKind {};

}  // namespace
}  // namespace script

namespace mochi::bindings {

// Recording happens while the argument is read, which is why the function bound as `Seen` has an
// empty body. The specialization must stand before the binder first uses it.
template <>
struct Codec<script::SeenKind> {
  static std::string name() { return "any"; }
  static script::SeenKind Read(const DynVal& v) {
    // Indexed by the type's number, so the order must match that of `DynVal`. An object value that
    // holds null is noted as "nil".
    static const char* const kKinds[] = {"none", "number", "bool", "string", "object", "nil", "encoded"};
    script::seen.push_back(v.type() == DynVal::OBJ && !v.obj() ? "nil" : kKinds[v.type()]);
    return {};
  }
};

}  // namespace mochi::bindings

namespace script {

Bindings::Bindings() {
  WaitForHome(game);
  symbols = tql::SymbolTable::CreateBuiltins();
  mochi::BingindsRegister().Register(*symbols);
  mochi::bindings::Binder b(*symbols);
  b.Function("Seen", {"value"}, [](SeenKind) {});
  b.Function("SomeDecor", {}, SomeDecor);
  // `go_on` is read again at each poll, so a test can set it while the script is waiting.
  b.Function("WaitGoOn", {}, [] { return mochi::bindings::Poll([] { return mochi::bindings::DoneIf(go_on); }); });
  constexpr std::string_view kTestNames[] = {"Seen", "SomeDecor", "WaitGoOn"};
  b.Define(kTestNames);
  cat = mochi::CurrentPet()->GetView();
  ai = cat->GetComponent<mochi::Ai>();
  seen.clear();
}

Bindings::~Bindings() {
  // Members are destroyed after this body, so the scripts are reset while the game and the symbols
  // still exist.
  if (ai) ai->HardReset();
}

void Bindings::Start(Nodes body, std::vector<Module> more) {
  ai->HardReset();
  std::vector<Module> modules = ScriptModule::All();
  modules.push_back({.name = "test"});
  // `main` is added while "test" is still the last module, before the further ones are appended.
  modules.back().Func("main", std::move(body));
  for (Module& module : more) modules.push_back(std::move(module));
  tql::ReloadScripts(*symbols, WriteBundle(MakeTrees(modules, *symbols), tql::ModuleFormat::Plain));
  // Set before `Add`, because a script that ends in its first tick calls back during that call,
  // and a later assignment would overwrite its result.
  status = tql::BHS::RUNNING;
  ai->Add(mochi::ScriptNamed("test.main"), /*run_now=*/true,
          {engine::NoOwner(), [this](mochi::Brain&, tql::BHS end) { status = end; }});
}

void Bindings::Finish(int frames) {
  // If the frames run out, `status` stays RUNNING, which tells a test that the script did not end.
  for (int i = 0; i < frames && status == tql::BHS::RUNNING; ++i) game.Step();
}

engine::Ref<mochi::Stuff> Bindings::SomeDecor() {
  const auto views = mochi::LocationView::Current()->stuff()->GetAllStuffInCurrentLocation();
  for (const auto& view : views) {
    if (mochi::IsToy(view)) return view->stuff;
  }
  return views.empty() ? nullptr : views.front()->stuff;
}

std::vector<std::string> Bindings::TakeSeen() { return std::exchange(seen, {}); }

}  // namespace script
