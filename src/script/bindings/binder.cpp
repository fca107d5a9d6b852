#include "script/bindings/binder.h"

#include "engine/scene/scene_object.h"
#include "script/runtime/agents/brain.h"

namespace mochi::bindings {
namespace {

int CountDefaults(const Args& args) {
  return static_cast<int>(std::ranges::count_if(args, [](const Arg& arg) { return arg.write_default != nullptr; }));
}

struct Binding {
  std::string node_name;  // Script_<Name>, or TQL_<Class>.Method_<Name>.
  Args args;
  int defaults;  // How many of the arguments have one.
  Binder::Body body;
};

}  // namespace

// What is handed across counts on the scene's meter, so that one count and one charge serve both.
void CountHanded(size_t elements, size_t bytes) {
  engine::SceneObject::work_done += elements + bytes / tql::Interpreter::kBytesPerStep;
}

namespace {

// One place in a script that calls a bound function.
//
// A tick from its start is one step, as nothing of it is chosen by its ticks but the poll. A function that leaves no
// Outcome has nothing to defer, which its node knows from the start.
class BoundNode final : public tql::BehaviorTreeTerminalNode {
 public:
  explicit BoundNode(std::shared_ptr<const Binding> binding) : binding_(std::move(binding)) {
    MarkRunsWhole();
    if (!binding_->body.leaves_outcome) LearnDefersNothing();
  }

  void init() override { Run(); }
  void PlaceResults(const tql::ResultPlaces* places) override { places_ = places; }
  BHS execute() override {
    if (!run_.poll) return run_.status;
    return Charged([&] { return run_.poll(); });
  }
  void deinit() override {
    if (run_.poll) run_.poll = nullptr;
    if (run_.on_end) RunOnce(run_.on_end);
  }
  void defer() override {
    if (run_.undo) RunOnce(run_.undo);
  }
  std::string node_name() const override { return binding_->node_name; }
  std::string inspect() const override { return run_.inspect ? run_.inspect() : ""; }

 protected:
  // As init, execute and deinit would, without choosing each by its kind.
  BHS runWhole() override {
    Run();
    return Settle(BoundNode::execute(), [this] { BoundNode::deinit(); });
  }

 private:
  [[gnu::always_inline]] void Run() {
    Charged([&] {
      ArgReader reader(binding_->args, binding_->defaults);
      binding_->body.run(binding_->body.function, reader, run_, places_);
    });
  }
  // Takes out what the call left before running it, so that it runs once whatever it does to this node.
  static void RunOnce(std::function<void()>& left) {
    const std::function<void()> taken = std::move(left);
    left = nullptr;
    taken();
  }

  std::shared_ptr<const Binding> binding_;
  Outcome run_;
  const tql::ResultPlaces* places_ = nullptr;  // Of the call that the node serves.
};

}  // namespace

Outcome Poll(std::function<BHS()> poll) {
  Outcome outcome;
  outcome.poll = std::move(poll);
  return outcome;
}

Outcome Undo(std::function<void()> undo) {
  Outcome outcome;
  outcome.undo = std::move(undo);
  return outcome;
}

Arg Arg::Agent(const char* name) {
  Arg arg(name);
  arg.write_default = [](DynVal& v) { v.SetObj(Brain::curr_agent()); };
  arg.is_agent = true;
  return arg;
}

ArgReader::ArgReader(const Args& args, int defaults)
    : args_(args),
      left_(static_cast<int>(args.size())),
      defaults_left_(defaults),
      handed_(tql::FuncBindCallNode::TakeHanded(handed_left_)) {
  // A function without defaults may be run with no call node round it.
  if (defaults_left_ > 0) call_ = tql::Interpreter::instance().GetFuncArgsInfo();
}

const DynVal& ArgReader::Next() {
  --left_;
  if (defaults_left_ > 0 && call_.IsDefaultArgUsed(--defaults_left_)) {
    DynVal& scratch = Scratch();
    args_[left_].write_default(scratch);
    return scratch;
  }
  if (handed_left_ == 0) return *tql::Interpreter::instance().PopValue();
  const tql::PlainExpression::Operand& handed = handed_[--handed_left_];
  if (handed.value) return *handed.value;
  // As the value that the argument's node would have pushed.
  DynVal& scratch = Scratch();
  scratch.Reset();
  scratch.TryOverwriteWithPlain(handed.plain_kind, handed.plain_num);
  return scratch;
}

GameObject ArgReader::NextObject() {
  if (defaults_left_ > 0 && args_[left_ - 1].is_agent && call_.IsDefaultArgUsed(defaults_left_ - 1)) {
    --left_, --defaults_left_;
    return Brain::curr_agent();
  }
  return Codec<GameObject>::Read(Next());
}

void Binder::Class(const char* name, tql::ClassCreator creator) {
  if (!creator) creator = [](DynVal&) { Error::Throw("Not allowed"); };
  class_ = New<tql::ClassBindSymbol>(name, std::move(creator));
  pending_.push_back(class_);
}

void Binder::Enum(const EnumTable& table) {
  const auto symbol = New<tql::EnumSymbol>(std::string(table.name()));
  pending_.push_back(symbol);
  for (const auto& [name, value] : table.entries()) {
    symbol->define(New<tql::EnumItemSymbol>(symbol, std::string(name), value));
  }
}

void Binder::Define(std::span<const std::string_view> order) {
  for (const std::string_view name : order) {
    const auto found =
        std::ranges::find_if(pending_, [&](const Ref<tql::Symbol>& s) { return s && s->name.s == name; });
    if (found != pending_.end()) globs_.define(std::exchange(*found, nullptr));
  }
  for (const Ref<tql::Symbol>& left : pending_) {
    if (left) Error::Throw(Format("{0} has no place in the order of script names", left->name.s));
  }
  pending_.clear();
}

Ref<tql::Symbol> Binder::MakeSymbol(const char* name, const Args& args, bool is_method, const std::string& result_type,
                                    const std::vector<std::string>& types, const Body& body, bool gives_plain_result) {
  if (args.size() + is_method != types.size()) Error::Throw(Format("{0} does not name each of its parameters", name));
  std::string node_name = is_method ? Format("TQL_{0}.Method_{1}", class_->name.s, name) : Format("Script_{0}", name);
  const int defaults = CountDefaults(args);
  const auto binding = std::make_shared<const Binding>(Binding{std::move(node_name), args, defaults, body});
  const auto create = [binding] { return New<BoundNode>(binding); };
  const auto symbol = New<tql::FuncBindSymbol>(name, globs_.type(result_type), create, defaults);
  symbol->takes_handed_arguments = true;
  symbol->gives_plain_result = gives_plain_result;
  for (size_t i = 0; i < args.size(); ++i) {
    symbol->define(New<tql::FuncArgSymbol>(args[i].name, globs_.type(types[i + is_method])));
  }
  return symbol;
}

}  // namespace mochi::bindings
