/*
 * Moves values between the value stack and the variables of scopes or the members of objects. A
 * variable node gets its slot as it is built and does all its work in init, which is why it is
 * marked instant. A member node finds its FieldSymbol at its first run, keeps it, and then goes
 * through the symbol's getter, setter or getref. The mode decides what is popped and in which
 * order, so it must match the order in which the operands were pushed.
 */
#include "script/runtime/nodes/access_nodes.h"

#include "script/runtime/interpreter.h"
#include "script/runtime/symbols/class_symbols.h"

namespace tql {

VarAccessNode::VarAccessNode(HashedName name, Mode mode)
    : mode_(mode), var_(Interpreter::instance().SlotFor(name, /*sets=*/mode != Mode::Read)) {
  MarkInstant();
}

std::string VarAccessNode::inspect() const {
  // Indexed by the mode's number, so the texts must stay in the order of Mode.
  constexpr std::array kEffects{"->", "<- =", "="};
  return var_.name.ToString() + " " + kEffects[static_cast<int>(mode_)];
}

void VarAccessNode::init() {
  Interpreter& interp = Interpreter::instance();
  switch (mode_) {
    case Mode::Read: return interp.PushValue(interp.GetScopeValue(var_));
    case Mode::Write: return Write();
    case Mode::Declare:
      // A visible variable is overwritten in place, so whoever holds its DynVal sees the NIL too.
      // Only when there is none does the top of mstack get a new one.
      if (DynVal* visible = interp.TryGetScopeValue(var_)) return visible->Overwrite(*TempVal(DynVal::NewNil()));
      return interp.mstack.Peek()->SetPlain(var_.name, DynVal::NIL, 0);
  }
}

// A variable that is there keeps its own value, which takes the content of the one popped, as it would take that of a
// copy. A new one is a copy.
void VarAccessNode::Write() {
  Interpreter& interp = Interpreter::instance();
  interp.SetScopeValue(var_, *interp.PopValue());
}

IncNode::IncNode(HashedName name) : var_(Interpreter::instance().SlotFor(name)) { MarkInstant(); }

void IncNode::init() {
  DynVal* variable = Interpreter::instance().GetScopeValue(var_);
  // The sum goes into the variable's own DynVal, so 4 becomes 5 in place, and nothing is pushed.
  variable->Overwrite(*TempVal(DynVal::NewNum(variable->num() + 1)));
}

MVarAccessNode::MVarAccessNode(uint32_t scope_ntype, HashedName name, Mode mode)
    : scope_ntype_(scope_ntype), name_(std::move(name)), mode_(mode) {}

MVarAccessNode::~MVarAccessNode() = default;

std::string MVarAccessNode::inspect() const {
  constexpr std::array kEffects{"<-c v->", "<-c <-v =", "<-v <-c = c->", "<-v <-c =", "<-c c-> v->", "<-c ref v->"};
  // This Mode starts at 1, hence the shift: ReadRef is 6 and takes the text at index 5.
  return ::fmt::format("{},{} {}", scope_ntype_, name_.ToString(), kEffects[static_cast<int>(mode_) - 1]);
}

const FieldSymbol& MVarAccessNode::FindField() {
  const auto owner = Interpreter::instance().symbols->resolve(scope_ntype_).As<ClassSymbol>();
  if (!owner) Fail("Class binding not found: {}", scope_ntype_);
  const Ref<Symbol> member = owner->ResolveMember(name_.n);
  if (!member) Fail("Member not found: {}", name_.ToString());
  cls_member_ = CheckedCast<VariableSymbol>(member).As<FieldSymbol>();
  if (!cls_member_) Fail("Not implemented");
  // cls_member_ keeps the symbol alive as long as the node, and field_ is the plain pointer that
  // later runs test. It is set last, so a lookup that failed is tried again at the next run.
  field_ = cls_member_.get();
  return *field_;
}

void MVarAccessNode::init() {
  Interpreter& interp = Interpreter::instance();
  // Looked up before anything is popped, so a missing class or member fails with the operands
  // still on the stack.
  field();
  switch (mode_) {
    case Mode::Read:
    case Mode::ReadRef: return Read(*interp.PopValue());
    case Mode::ReadAndKeep: return Read(*interp.PeekValue());
    case Mode::Write: {
      // Here the object is on top and the value below it. The two modes that follow find them the
      // other way round, so they pop the value first.
      DynVal* object = interp.PopValue();
      return Write(*object, TempVal(interp.PopRef()));
    }
    case Mode::WriteAndKeep:
    case Mode::WriteInverse: {
      const TempVal value(interp.PopRef());
      return Write(mode_ == Mode::WriteAndKeep ? *interp.PeekValue() : *interp.PopValue(), value);
    }
  }
}

void MVarAccessNode::Read(DynVal& object) {
  // A getter may take so many new values that the popped one is reused.
  const Ref<DynValRefcounted> payload = object.payload();
  if (mode_ == Mode::ReadRef) {
    if (!field().getref) Fail<UserError>("Member cannot be passed by reference: {}", name_.ToString());
    Interpreter::instance().PushValue(field().getref(object));
  } else {
    if (!field().getter) Fail<UserError>("Member cannot be read: {}", name_.ToString());
    const TempVal result(DynVal::New());
    field().getter(object, *result);
    Interpreter::instance().PushValue(result);
  }
  // Comes after the push, because the getter or getref still works on the object until then.
  if (payload) payload->TryDel();
}

void MVarAccessNode::Write(DynVal& object, DynVal* value) {
  if (!field().setter) Fail<UserError>("Member is read-only: {}", name_.ToString());
  field().setter(object, *value);
}

}  // namespace tql
