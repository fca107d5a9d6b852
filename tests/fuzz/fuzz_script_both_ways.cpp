// Runs random script functions of numbers, booleans, texts, arrays and objects both ways: with the plain arguments and
// results of bound calls handed to them, and node by node, with those on the value stack.
// The two must note the same values, fail with the same errors and the same script call stacks, run out of stack at
// the same depth and out of steps at the same call, and log the same lines.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <random>

#include "engine/base/engine_log.h"
#include "pack/scripts/bundle_writer.h"
#include "script/bindings/binder.h"
#include "script/runtime/agents/base_ai.h"
#include "script/runtime/calls/call_nodes.h"
#include "script/runtime/calls/func_nodes.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/loading/script_host.h"
#include "script/runtime/nodes/plain_expressions.h"
#include "script/runtime/symbols/func_symbols.h"

namespace script {
namespace {

using engine::New;
using tql::EnumBinaryOp;

std::vector<std::string>& Notes() { return engine::Immortal<std::vector<std::string>>(); }

struct NoteNode : tql::BehaviorTreeTerminalNode {
  void init() override {
    const std::string text = tql::Interpreter::instance().PopValue()->ToString();
    Notes().push_back(text.substr(0, text.rfind(":<")));
  }
};

const engine::Ref<tql::GlobalScope>& Symbols() {
  static const engine::Ref<tql::GlobalScope> symbols = [] {
    auto made = tql::InitScripts(tql::UserBindings());
    const auto note = New<tql::FuncBindSymbol>("Note", made->type("void"), New<NoteNode>);
    note->define(New<tql::FuncArgSymbol>("value", made->type("any")));
    made->define(note);
    mochi::bindings::Binder binder(*made);
    binder.Function("Noted", {"x", {"n", 3}, {"flag", true}}, [](float x, int n, bool flag) {
      Notes().push_back(mochi::Format("noted {0} {1} {2}", x, n, flag));
    });
    constexpr std::string_view kBound[] = {"Noted"};
    binder.Define(kBound);
    engine::EngineLog::SetPrintThreshold(engine::LogType::Exception);
    engine::EngineLog::AddHook([](const engine::LogEntry& entry) {
      // Without the time of day that the game's log puts first.
      const std::string_view text = entry.text.substr(entry.text.find(' ') + 1);
      if (entry.type >= engine::LogType::Warning) Notes().push_back("log: " + std::string(text));
    });
    return made;
  }();
  return symbols;
}

// A program of a few functions, each of which may call any of them, and a main that notes what some calls give.
class Program {
 public:
  // The input's bytes make the first choices, and a generator seeded with them the rest, so that a short input still
  // makes a program of some size.
  Program(FuzzedDataProvider& in, uint64_t seed) : in_(in), more_(seed) {
    module_.Class("Box", {{"size", "float"}, {"label", "string"}});
    has_global_ = Coin();
    const int count = Pick(1, 4);
    for (int i = 0; i < count; ++i) arities_.push_back(Pick(0, 3));
    for (int i = 0; i < count; ++i) {
      std::vector<std::string> variables;
      Params params;
      for (int p = 0; p < arities_[i]; ++p) variables.push_back(kNames[p]);
      for (int p = 0; p < arities_[i]; ++p) params.emplace_back(kNames[p]);
      Nodes body;
      // A recursion that ends, at a depth that main gives, so that it can end just short of what the stacks hold.
      if (arities_[i] > 0 && Coin()) body.push_back(If("a"_v <= 0, {Return(Leaf(variables))}));
      // A bound call at each level, so that the stacks fill with its arguments too, or not, as they are handed.
      if (arities_[i] > 0 && Coin()) body.push_back(Noted(variables));
      if (arities_[i] > 0 && Coin()) {
        Node call = Call(Function(i), "a"_v - 1);
        for (int p = 1; p < arities_[i]; ++p) call.children.push_back(Leaf(variables));
        for (int held = Pick(0, 5); held > 0; --held) call = Leaf(variables) + call;
        body.push_back(Return(call));
      }
      for (Node& statement : Statements(variables, 3)) body.push_back(std::move(statement));
      module_.Func(Function(i), params, body);
    }
    if (has_global_) module_.Global("g", Coin() ? Node(1) : RandomCall({}, 2));
    Nodes main;
    std::vector<std::string> locals;
    if (Coin()) {
      main.push_back(Set("m"_v, Expression({}, 2)));
      locals.push_back("m");
    }
    for (int i = Pick(1, 4); i > 0; --i) main.push_back(Coin() ? Call("Note", RandomCall(locals, 2)) : Noted(locals));
    module_.Func("main", main);
    module_.name = "main";
  }

  const Module& module() const { return module_; }

 private:
  template <class T = int>
  T Pick(T low, T high) {
    if (in_.remaining_bytes() > 0) return in_.ConsumeIntegralInRange<T>(low, high);
    return std::uniform_int_distribution<T>(low, high)(more_);
  }
  bool Coin() { return Pick(0, 1) == 1; }

  static constexpr const char* kNames[] = {"a", "b", "c", "d", "e", "f"};

  static std::string Function(int i) { return "f" + std::to_string(i); }

  Node Leaf(const std::vector<std::string>& variables) {
    switch (Pick(0, 9)) {
      case 0: return Pick(-3, 3);
      case 1: return Pick(-40, 40) / 8.0;
      case 2: return Coin();
      case 3: return Pick(0, 3) == 0 ? Node("t") : Node(nullptr);
      case 4:
        if (has_global_) return Node(Node::Kind::Variable, "g");
        return 0;
      case 5:
        // An element of an array, or a member of an object, which a variable holds or which is made there.
        if (Has(variables, "list")) return "list"_v[Pick(-1, 3)];
        if (Has(variables, "box")) return Coin() ? "box"_v.Get("Box.size") : "box"_v.Get("Box.label");
        return Array({Pick(0, 3), "t"})[Pick(0, 2)];
      default:
        if (variables.empty()) return Pick(0, 2);
        return {Node::Kind::Variable, variables[Pick<size_t>(0, variables.size() - 1)]};
    }
  }

  static bool Has(const std::vector<std::string>& variables, const char* name) {
    return std::ranges::find(variables, name) != variables.end();
  }

  Node RandomCall(const std::vector<std::string>& variables, int depth) {
    const int callee = Pick<int>(0, static_cast<int>(arities_.size()) - 1);
    Node call = Call(Function(callee));
    for (int i = 0; i < arities_[callee]; ++i) {
      if (i > 0 || !Coin()) {
        call.children.push_back(Expression(variables, depth - 1));
      } else if (std::ranges::find(variables, "a") == variables.end()) {
        call.children.push_back(Pick(0, 140));
      } else {
        call.children.push_back("a"_v - 1);
      }
    }
    return call;
  }

  // A call of a bound function, with some of its arguments left to their defaults.
  Node Noted(const std::vector<std::string>& variables) {
    Node call = Call("Noted");
    for (int i = Pick(1, 3) - 1; i >= 0; --i) {
      call.children.push_back(!call.children.empty() && Pick(0, 3) == 0 ? Default() : Expression(variables, 2));
    }
    return call;
  }

  Node Expression(const std::vector<std::string>& variables, int depth) {
    if (depth <= 0) return Leaf(variables);
    switch (Pick(0, 10)) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const auto op = static_cast<EnumBinaryOp>(Pick(1, 15));
        Node left = Expression(variables, depth - 1);
        return {Node::Kind::Binary, op, {std::move(left), Expression(variables, depth - 1)}};
      }
      case 4: return -Expression(variables, depth - 1);
      case 5: return !Expression(variables, depth - 1);
      case 6: return Coin() ? ToInt(Expression(variables, depth - 1)) : ToText(Expression(variables, depth - 1));
      case 7:
      case 8: return RandomCall(variables, depth);
      case 9: {
        // A call under operands that wait for it, whose nodes hold a value each, as the value stack fills.
        Node held = RandomCall(variables, depth);
        for (int i = Pick(1, 6); i > 0; --i) held = Leaf(variables) + held;
        return held;
      }
      default: return Leaf(variables);
    }
  }

  // A variable that one branch sets may be missing when another is read. Every function gives a value.
  Nodes Statements(std::vector<std::string> variables, int depth) {
    Nodes statements;
    for (int i = Pick(1, 4); i > 0; --i) {
      switch (Pick(0, 6)) {
        case 0:
        case 1: {
          const size_t name = Pick<size_t>(0, std::size(kNames) - 1);
          statements.push_back(Set(Node(Node::Kind::Variable, kNames[name]), Expression(variables, 3)));
          if (std::ranges::find(variables, kNames[name]) == variables.end()) variables.push_back(kNames[name]);
          break;
        }
        case 4: {
          // An array or an object, a defer block, or a statement that may fail in the middle of an expression and
          // whose failure the block around it keeps.
          switch (Pick(0, 4)) {
            case 0:
              statements.push_back(Set("list"_v, Array({Expression(variables, 1), Leaf(variables), "t"})));
              if (!Has(variables, "list")) variables.push_back("list");
              break;
            case 1:
              statements.push_back(
                  Set("box"_v, Make("Box", {{"size", Expression(variables, 1)}, {"label", Coin() ? "t" : "u"}})));
              if (!Has(variables, "box")) variables.push_back("box");
              break;
            case 2: statements.push_back(Defer({Call("Note", Expression(variables, 2))})); break;
            case 3: statements.push_back(Noted(variables)); break;
            default: {
              // A call fails once the budget of steps is spent.
              Node risky = Set("r"_v, Leaf(variables) + (Leaf(variables) * RandomCall(variables, 1)));
              statements.push_back(Coin() ? Try({std::move(risky)}) : Not(Seq({std::move(risky)})));
            }
          }
          break;
        }
        case 2:
        case 3:
          if (depth > 0) {
            Node test = Expression(variables, 2);
            Node branch = If(std::move(test), Statements(variables, depth - 1));
            statements.push_back(Coin() ? branch.Else(Statements(variables, depth - 1)) : branch);
          }
          break;
        case 6:
          // A loop, which may run past the budget of steps.
          if (depth > 0) {
            const size_t name = Pick<size_t>(0, std::size(kNames) - 1);
            statements.push_back(Set("k"_v, 0));
            if (std::ranges::find(variables, "k") == variables.end()) variables.push_back("k");
            Node test = Pick(0, 7) == 0 ? Node(true) : "k"_v < Pick(0, 4);
            Nodes body{Set(Node(Node::Kind::Variable, kNames[name]), Expression(variables, 2))};
            // Sometimes an if in the pass that returns or breaks.
            if (Pick(0, 2) == 0) {
              Node leave = Coin() ? Return(Expression(variables, 2)) : Break();
              body.push_back(If(Expression(variables, 2), {std::move(leave)}));
            }
            body.push_back(Set("k"_v, "k"_v + 1));
            statements.push_back(While(std::move(test), std::move(body)));
            if (std::ranges::find(variables, kNames[name]) == variables.end()) variables.push_back(kNames[name]);
          }
          break;
        default: statements.push_back(Return(Expression(variables, 4))); return statements;
      }
    }
    statements.push_back(Return(Expression(variables, 4)));
    return statements;
  }

  FuzzedDataProvider& in_;
  std::mt19937_64 more_;
  bool has_global_ = false;
  std::vector<int> arities_;
  Module module_;
};

// The notes and log lines of main, with its end or its error and the script's call stack, without the native trace.
std::string Played(const Module& module) {
  Notes().clear();
  std::string ending;
  try {
    tql::ReloadScripts(*Symbols(), WriteBundle(MakeTrees({&module, 1}, *Symbols()), tql::ModuleFormat::Plain));
    const auto agent = engine::SceneObject::Create("agent")->AddComponent<mochi::BaseAi>();
    const engine::ScopeExit gone([&] {
      agent->Stop();
      agent->object()->DestroyNow();
    });
    agent->Add(mochi::ScriptNamed("main.main"), /*run_now=*/true,
               {engine::NoOwner(), [&](mochi::Brain&, tql::BHS status) { ending = engine::EnumName(status); }});
  } catch (const std::exception& error) {
    const std::string text = error.what();
    const size_t stack = text.find("tql : ");
    ending = stack == std::string::npos ? text : text.substr(0, text.find(";\n", stack));
  }
  tql::Interpreter::instance().loaded_modules.clear();
  std::string played;
  for (const std::string& note : Notes()) played += note + "\n";
  return played + ending;
}

}  // namespace
}  // namespace script

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const uint64_t seed = std::hash<std::string_view>()({reinterpret_cast<const char*>(data), size});
  // Mostly room for the whole program, and sometimes a budget that runs out on the way.
  const int64_t steps = in.ConsumeBool() ? in.ConsumeIntegralInRange<int64_t>(1, 300) : 5'000;
  const script::Program program(in, seed);
  script::Symbols();
  tql::Interpreter::steps_without_waiting = steps;
  // The quicker form, and then the nodes of each part: calls that hand their arguments and results without the value
  // stack.
  tql::FuncBindCallNode::hands_arguments = true;
  const std::string quickly = script::Played(program.module());
  tql::FuncBindCallNode::hands_arguments = false;
  const std::string by_nodes = script::Played(program.module());
  tql::FuncBindCallNode::hands_arguments = true;
  if (quickly != by_nodes) {
    std::fprintf(stderr, "Handed:\n%s\n\nBy the nodes:\n%s\n", quickly.c_str(), by_nodes.c_str());
    __builtin_trap();
  }
  return 0;
}
