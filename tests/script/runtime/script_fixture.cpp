/*
 * Binds a handful of functions into the script symbols, runs scripts that call them and turns what
 * they did into one line of text. Bound nodes talk to the script through the interpreter's value
 * stack, popping arguments and pushing results, and write to a single list of notes that outlives
 * any one test. Modules are built against the symbols that the constructor has filled, so the
 * bindings come before any load.
 */
#include "script_fixture.h"

#include "script/runtime/loading/script_host.h"
#include "script/runtime/symbols/func_symbols.h"

namespace script {
namespace {

using namespace tql;

std::vector<std::string>& Notes() { return Immortal<std::vector<std::string>>(); }
Interpreter& Interp() { return Interpreter::instance(); }

std::string TextOf(const DynVal& value) {
  const std::string text = value.ToString();
  // Cuts at the last ":<", so an earlier one inside the value stays; without the mark, rfind gives
  // npos and the text is kept whole.
  return text.substr(0, text.rfind(":<"));
}

struct Action : BehaviorTreeTerminalNode {
  explicit Action(std::function<void()> act) : act(std::move(act)) {}
  void init() override { act(); }
  std::function<void()> act;
};

struct SleepNode : BehaviorTreeTerminalNode {
  void init() override { left = Interp().GetFuncArgsInfo().IsDefaultArgUsed(0) ? 1 : Interp().PopValue()->num(); }
  // With left at 2 this answers RUNNING, RUNNING, then SUCCESS.
  BHS execute() override { return left-- > 0 ? BHS::RUNNING : BHS::SUCCESS; }
  double left = 0;
};

struct SlowlyNode : SleepNode {
  void init() override {
    // The ticks are the last argument and so on top of the stack; they must be popped before the
    // value.
    SleepNode::init();
    value = Interp().PopValue()->num();
  }
  BHS execute() override {
    const BHS status = SleepNode::execute();
    if (status == BHS::SUCCESS) Interp().PushValue(DynVal::NewNum(value));
    return status;
  }
  double value = 0;
};

struct NoteTempNode : BehaviorTreeTerminalNode {
  void init() override {
    // Kept in the node, as the argument has left the stack by the time defer() needs it.
    name = Interp().PopValue()->str();
    Notes().push_back("+" + name);
  }
  void defer() override { Notes().push_back("-" + name); }
  std::string name;
};

FuncNodeCreator Acting(std::function<void()> act) {
  return [act] { return New<Action>(act); };
}

}  // namespace

ScriptTest::ScriptTest() : symbols(InitScripts(UserBindings())) {
  const auto bind = [&](const char* name, const char* result, int args, FuncNodeCreator creator, int defaults = 0) {
    const auto function = New<FuncBindSymbol>(name, symbols->type(result), creator, defaults);
    for (int i = 0; i < args; ++i) function->define(New<FuncArgSymbol>(std::to_string(i), symbols->type("any")));
    symbols->define(function);
  };
  bind("Note", "void", 1, Acting([] { Notes().push_back(TextOf(*Interp().PopValue())); }));
  bind("Sleep", "void", 1, New<SleepNode>, /*defaults=*/1);
  bind("Slowly", "int", 2, New<SlowlyNode>);
  bind("NoteTemp", "void", 1, New<NoteTempNode>);
  bind("Pair", "int,int", 0, Acting([] {
         // Pushed in reverse, so that 1 is on top and is popped first.
         for (const int n : {2, 1}) Interp().PushValue(DynVal::NewNum(n));
       }));
  // Reads `hook` at the call, so a test may set it after the fixture is made.
  bind("Hook", "void", 0, Acting([] { hook(); }));
  bind("Throw", "void", 0, Acting([] { Fail("boom"); }));
}

void ScriptTest::Load(const std::vector<Module>& modules, ModuleFormat format) {
  ReloadScripts(*symbols, WriteBundle(MakeTrees(modules, *symbols), format));
}

Ref<mochi::Ai> ScriptTest::NewAgent(const std::string& name) {
  return engine::SceneObject::Create(name)->AddComponent<mochi::Ai>();
}

mochi::Brain::OnCompleteCb ScriptTest::NoteEnd(const std::string& label) {
  return {engine::NoOwner(),
          [label](mochi::Brain&, BHS status) { Notes().push_back(label + ":" + engine::EnumName(status)); }};
}

std::string ScriptTest::TakeNotes() { return fmt::to_string(fmt::join(std::exchange(Notes(), {}), " ")); }

std::string ScriptTest::Play(Module main) {
  main.name = "main";
  Load({main}, ModuleFormat::Plain);
  const auto agent = NewAgent();
  const auto note_failure = [](mochi::Brain&, BHS status) {
    if (status != BHS::SUCCESS) Notes().push_back(engine::EnumName(status));
  };
  // Also stops the agent when a script throws out of Play, which DeepestDown relies on for empty
  // stacks. On a normal return it runs after the notes are taken.
  const engine::ScopeExit stop([&] { agent->Stop(); });
  Notes().clear();
  agent->Add(mochi::ScriptNamed("main.main"), /*run_now=*/true, {engine::NoOwner(), note_failure});
  for (int tick = 0; tick < 20 && !agent->brain->empty(); ++tick) {
    Notes().push_back("|");
    agent->Tick();
  }
  EXPECT_TRUE(StacksAreEmpty());
  return TakeNotes();
}

std::string ScriptTest::Play(Nodes body) {
  Module main;
  main.Func("main", std::move(body));
  return Play(std::move(main));
}

int ScriptTest::DeepestDown(const Module& functions) {
  int low = 1;
  int high = 300;
  // Halves the range between a depth taken to run and one taken to fail; neither end is tried
  // itself. The first n is 150: if that fails, 75 is next. If nothing fails, the answer is 299.
  while (low + 1 < high) {
    const int n = (low + high) / 2;
    // A fresh copy each round, so that "main" is added just once.
    Module m = functions;
    m.Func("main", {Note(Call("down", n))});
    bool ran = true;
    try {
      Play(m);
    } catch (const std::exception& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr("A script stack is full"));
      ran = false;
    }
    EXPECT_TRUE(StacksAreEmpty());
    TakeNotes();
    (ran ? low : high) = n;
  }
  return low;
}

bool ScriptTest::StacksAreEmpty() {
  const Interpreter& interp = Interp();
  return interp.stack.Count() + interp.mstack.Count() + interp.call_stack.Count() + interp.func_ctx_stack.Count() +
             interp.node_ctx_stack.Count() + interp.node_stack.Count() ==
         0;
}

}  // namespace script
