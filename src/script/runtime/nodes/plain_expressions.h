// Expressions made of literals, variables, elements of arrays, members and operators alone, each worked out by one
// node.
//
// Such an expression gives the same value, and fails with the same error, as the nodes of its parts would one after
// another; but what lies between them never goes through the value stack or the pool.
#pragma once

#include "script/runtime/ast/ast.h"
#include "script/runtime/hashed_name.h"
#include "script/runtime/nodes/operators.h"
#include "script/runtime/nodes/sequence_nodes.h"
#include "script/runtime/values/dyn_val_dict.h"

namespace tql {

class FieldSymbol;
class FieldSymbolAST;
class FuncCallNode;
class IfNode;
class Interpreter;

class PlainExpression {
 public:
  // What a part of the expression gave: a plain number or boolean, or a value that somebody else keeps.
  struct Operand {
    Operand() = default;
    Operand(DynVal* value, DynVal::Kind kind, double num) : value(value), plain_kind(kind), plain_num(num) {}
    // Field by field, as it was written: a copy of the whole would read the pointer and the kind in one load, which
    // waits for the stores of both to reach the cache.
    Operand(const Operand& other) : value(other.value), plain_kind(other.plain_kind), plain_num(other.plain_num) {}
    Operand& operator=(const Operand& other) {
      value = other.value;
      plain_kind = other.plain_kind;
      plain_num = other.plain_num;
      return *this;
    }

    DynVal::Kind kind() const { return value ? value->type() : plain_kind; }
    double num() const { return value ? value->num() : plain_num; }
    bool bval() const { return operators::IsTrue(num()); }

    DynVal* value;
    DynVal::Kind plain_kind;
    double plain_num;
  };

  enum class Cast : uint8_t { Keep, ToInt, ToText };

  static Operand Of(DynVal* value) { return {value, DynVal::NONE, 0}; }
  // The same, with the value's kind and number as they are now, which the steps of an expression read without asking
  // whether the operand is a value: nothing changes a value while they run.
  static Operand Read(DynVal* value) { return {value, value->type(), value->num()}; }
  static Operand Plain(DynVal::Kind kind, double num) { return {nullptr, kind, num}; }
  // The operators, as scripts see them. A text that one makes is written into `text`, and given as Read gives it.
  static Operand Binary(EnumBinaryOp op, const Operand& left, const Operand& right, DynVal& text);
  static Operand Unary(EnumUnaryOp op, const Operand& operand);
  static Cast CastTo(uint64_t type);
  static Operand Apply(Cast cast, const Operand& operand, DynVal& text);

  // Whether the record holds literals, variables, elements, members and operators alone. A member is plain when its
  // field is found as the record is built and is read in place: a field of a script's class, or a bound one whose
  // getter writes nothing but numbers (FieldSymbol::gives_numbers). Any other is read by its node, which fails as it
  // always has when the field is missing or cannot be read.
  static bool IsPlain(const AST_Base& record);
  // Whether the record reads an element of an array or a member, and is plain.
  static bool IsPlainRead(const AST_Base& record);
  // Off, members are read by their nodes, for tests that compare the two ways.
  static inline bool reads_members = true;
  explicit PlainExpression(const AST_Base& record);
  PlainExpression(const PlainExpression&) = delete;
  ~PlainExpression();

  // It stays valid until the next run.
  Operand Run();
  // Finds each variable that it reads, for RunBound. False when one of them is missing.
  bool Bind();
  // Where Bind keeps what it found in a slot of the current scope, and the slot. For as long as the scope's stamp and
  // its count of names are the same, each slot holds the same name, so that what is in the slot is found again there.
  struct SlotBinding {
    DynVal** bound;
    size_t slot;
  };
  void AddSlotBindings(std::vector<SlotBinding>& bindings);
  // A binary operator of two leaves, literals or variables, gives its operator and its leaves as Bind found them, with
  // the slot of each in the current scope (-1 for none). False for any other expression.
  struct BoundLeaf {
    DynVal* value;
    int32_t slot;
  };
  bool BoundLeaves(EnumBinaryOp& op, BoundLeaf& left, BoundLeaf& right) const;
  // The same as RunBound, of such an expression, with these for its leaves.
  Operand RunLeaves(DynVal* left, DynVal* right);
  // The same as Run, with the variables that Bind found, for as long as none comes or goes.
  Operand RunBound();
  // Whether what RunBound gives passes as true.
  bool TestBound();
  // A lone variable or an element, whose own value is what its nodes would push.
  bool gives_own_value() const { return gives_own_value_; }
  // The same as Run, for a caller that reads a lone variable or number in line, as arguments mostly are: `scopes` (the
  // interpreter) finds the variable as Run would.
  template <class Scopes>
  [[gnu::always_inline]] Operand RunInLine(const Scopes& scopes) {
    if (is_variable_) return Of(scopes.GetScopeValue(vars_[0]));
    if (is_number_) return Plain(static_cast<DynVal::Kind>(steps_[0].code), steps_[0].number);
    return Run();
  }
  // The place of a lone variable, or null; and whether it is a lone number or boolean, with its kind and number.
  VarSlot* lone_variable() { return is_variable_ ? &vars_[0] : nullptr; }
  bool is_lone_number() const { return is_number_; }
  PlainValue lone_number() const { return {steps_[0].number, static_cast<DynVal::Kind>(steps_[0].code)}; }
  // A new value, which nobody holds yet, or the variable's or the element's own.
  DynVal* RunToValue();
  // Into a value that nobody else sees yet.
  static void Write(const Operand& operand, DynVal& target);
  // A new value of it, which nobody holds yet.
  static DynVal* ToValue(const Operand& operand) {
    if (!operand.value) return DynVal::NewPlain(operand.plain_kind, operand.plain_num);
    DynVal* value = DynVal::New();
    value->ValueCopyFrom(*operand.value);
    return value;
  }

 private:
  // A binary operator whose operands are literals or variables is one step, followed by those of its operands; so is
  // an element whose index is such an operator that gives a whole number, which is taken as the int that it is
  // (ElementAtWhole). The steps end with End, so that running them tests nothing but the kind of each.
  // clang-format off
  enum class Op : uint8_t {
    Constant, Number, Variable, Unary, Binary, BinaryOfLeaves, Cast, Decide, ToBool, Element, ElementAtWhole, Member,
    End
  };
  // clang-format on

  // A member that the expression reads, with what its reads keep.
  struct MemberRead {
    Ref<FieldSymbol> held;  // As the member's node holds it, since a reload of the scripts makes new symbols.
    const FieldSymbol* field = nullptr;
    const FieldSymbolAST* of_instance = nullptr;  // The same, of a script's class: its own value is read in place.
    DynValDict::Found found;                      // Where that was found in the last instance read.
    DynVal object;  // A plain operand, as the value that the member's node would have popped.
  };

  // What a run reads of a step, and no more, so that the steps of an expression lie in a few lines of the cache.
  struct Step {
    Op op;
    uint8_t code = 0;  // The operator, or a number's kind.
    int32_t skip = 0;  // How many steps a deciding operand of AND or OR passes over.
    double number = 0;
    DynVal* bound = nullptr;  // The variable or the literal, as Bind found it.
    DynVal* own = nullptr;    // Its own value, in `own_`.
    int32_t slot = -1;        // Where Bind found the variable in the current scope; -1 when among the globals.
    union {
      VarSlot* var = nullptr;  // The variable's, in `vars_`.
      MemberRead* member;      // The member's, in `members_`.
    };
  };

  // `texts` takes the literals' texts, by step, and `fields` the fields of the members, in the order of the steps.
  void Compile(const AST_Base& record, std::vector<std::pair<int, std::string>>& texts,
               std::vector<FieldSymbol*>& fields);
  template <bool kBound>
  DynVal* Variable(Step& step);
  template <bool kBound>
  Operand Leaf(Step& leaf);
  template <bool kBound>
  bool NumberOf(Step& leaf, double& number);
  template <bool kBound>
  Operand RunAs();
  template <bool kBound>
  // The binary operator of leaves at the step, and its two leaves after it.
  Operand RunBinaryOfLeaves(Step* step);
  template <bool kBound>
  [[gnu::always_inline]] Operand RunSteps();
  [[gnu::noinline]] Operand RunStepsApart();
  // The element of an array at an index, as the array's node reads it.
  Operand Element(const Operand& array, const Operand& index, DynVal& own);
  // The same, at an index that is an int already.
  Operand ElementAt(const Operand& array, int at, DynVal& own);
  // Of the array, at the index that the operator of leaves at the step gives.
  template <bool kBound>
  Operand ElementAtWhole(const Operand& array, Step* step);
  [[gnu::noinline]] Operand FailElement(const Operand& array, int at, DynVal& own);
  // The member of the object, as its node reads it: a field of a script's class is the instance's own value, which
  // the instance keeps, and a bound member is written into `own`, and given as a plain number or boolean when it is
  // one.
  static Operand ReadMember(const Operand& object, MemberRead& member, DynVal& own);
  void Add(Step step) { steps_.push_back(step); }
  int Size() const { return static_cast<int>(steps_.size()); }

  std::vector<Step> steps_;
  std::vector<VarSlot> vars_;  // Where each variable was found last, in the order of the steps.
  std::vector<Operand> operands_;
  std::unique_ptr<DynVal[]> own_;  // Literals, and texts that the expression makes, by step.
  std::unique_ptr<MemberRead[]> members_;
  // The commonest kinds, which are worked out without going through the steps.
  bool is_binary_of_leaves_ = false;
  bool is_variable_ = false;
  bool is_leaf_ = false;    // A lone variable or literal.
  bool is_number_ = false;  // A lone number or boolean.
  bool gives_own_value_ = false;
  int element_end_ = -1;  // Where the steps of the last element read end, as they are compiled.
};

// Pushes the expression's value.
class ExprNode : public BehaviorTreeTerminalNode {
 public:
  explicit ExprNode(const AST_Base& record);
  std::string inspect() const override { return "(expression) ->"; }
  void init() override;

  // Whether the value that it would push passes as true.
  bool Test() { return expression_.Run().bval(); }
  bool Bind() { return expression_.Bind(); }
  void AddSlotBindings(std::vector<PlainExpression::SlotBinding>& bindings) { expression_.AddSlotBindings(bindings); }
  PlainExpression& expression() { return expression_; }
  bool TestBound();
  PlainExpression::Operand Run() { return expression_.Run(); }
  template <class Scopes>
  [[gnu::always_inline]] PlainExpression::Operand RunInLine(const Scopes& scopes) {
    return expression_.RunInLine(scopes);
  }
  // What it would push, from what it gave.
  DynVal* ToValue(const PlainExpression::Operand& result) const {
    return expression_.gives_own_value() ? result.value : PlainExpression::ToValue(result);
  }

 private:
  PlainExpression expression_;
};

// Where the call of a function takes a number or a boolean that the function returns, instead of a value on the stack.
struct PlainResult {
  PlainValue value;
  bool given = false;
};

// A return of a plain expression: it pushes the value, as the expression's node would, and returns, as the return's
// node would after it, in one tick. A plain number or boolean goes where the call takes it, when the call takes it.
class ReturnValueNode : public BehaviorTreeTerminalNode {
 public:
  // `taker` is where the function that it returns from is told where its call takes it, or null.
  ReturnValueNode(const AST_Base& record, PlainResult* const* taker) : expression_(record), taker_(taker) {}
  std::string inspect() const override { return "(expression) -> return"; }
  void init() override;
  BHS execute() override { return kReturnSignal; }

 private:
  PlainExpression expression_;
  PlainResult* const* taker_;
};

// Sets a variable of the current scope to the expression's value.
class SetVarNode : public BehaviorTreeTerminalNode {
 public:
  SetVarNode(HashedName name, const AST_Base& value);
  std::string inspect() const override { return name_.ToString() + " <- ="; }
  void init() override;
  const HashedName& name() const { return name_; }

  // Finds the variable and those that the value reads, for RunBound. False when one of them is missing.
  bool Bind();
  void AddSlotBindings(std::vector<PlainExpression::SlotBinding>& bindings) {
    bindings.push_back({&bound_, slot_});
    value_.AddSlotBindings(bindings);
  }
  // The same as init, with what Bind found, for as long as no variable comes or goes.
  void RunBound();
  // What Bind found of the variable, and the value's expression.
  DynVal* bound() const { return bound_; }
  size_t slot() const { return slot_; }
  PlainExpression& value() { return value_; }
  // As the variable takes the value that the expression gave.
  [[gnu::always_inline]] void Assign(DynVal& variable, const PlainExpression::Operand& value) {
    if (value.value == &variable) return;
    if (value.value) return variable.Overwrite(*value.value);
    if (variable.TryOverwriteWithPlain(value.plain_kind, value.plain_num)) return;
    PlainExpression::Write(PlainExpression::Operand(value), content_);  // A copy: the value stays in registers.
    variable.Overwrite(content_);
  }
  // The same as init, into `scope`, the current one, with `scopes` (the interpreter) finding what the value reads: for
  // a caller that holds both, as the body of a function that runs in one step does.
  template <class Scopes>
  [[gnu::always_inline]] void InitIn(const Scopes& scopes, DynValDict& scope) {
    SetTo(value_.RunInLine(scopes), scope);
  }
  [[gnu::always_inline]] void SetTo(const PlainExpression::Operand& value, DynValDict& scope) {
    if (DynVal* spare = scope.TakeSpare(name_.n)) return Assign(*spare, value);
    if (DynVal* variable = scope.TryGet(name_.n, var_.local)) return Assign(*variable, value);
    if (value.value) return scope.SetCopy(name_, *value.value);
    scope.SetPlain(name_, value.plain_kind, value.plain_num);
  }

 private:
  HashedName name_;
  PlainExpression value_;
  DynVal content_;  // What an existing variable takes.
  VarSlot var_;
  DynVal* bound_ = nullptr;
  size_t slot_ = 0;  // Of bound_, in the current scope.
};

// `v = a op f(...)` or `v = f(...) op a`, where `a` is a plain expression and `f` a function: one node, which does what
// the nodes of `a`, of the call, of the operator and of the write would do one after another, and has the call for its
// child. The operand `a` is worked out where its node would push it, but does not go on the value stack: the node holds
// it, as the stack would hold it, until the operator takes it.
class SetVarOfCallNode : public GroupNode {
 public:
  SetVarOfCallNode(HashedName name, EnumBinaryOp op, const AST_Base& plain, bool plain_first);
  ~SetVarOfCallNode() override;
  std::string inspect() const override { return name_.ToString() + " <- (call) ="; }
  void init() override;
  BHS execute() override;
  // A call that fails or is cut short takes its own values away, and the node lets go of the operand that it holds.
  void deinit() override;
  // A call of a script function gives it a number or a boolean without the stack.
  void built() override;
  void defer() override;
  // Its child, when it calls a script function.
  const FuncCallNode* call() const { return call_; }

 protected:
  // The tick from its start of such a call's node, with the call's own tick in between.
  BHS runWhole() override;

 private:
  // The operand that goes first, as the plain expression's node would push it, which the node then holds.
  void TakeFirst();
  // Once the operator has taken it, or the call has failed, been cut short or let an error out.
  template <RefOp kMode = kDrop>
  void LetFirstGo();
  // As the operator's node and the write's would, of the two operands.
  void Combine();
  void Write(const PlainExpression::Operand& result);

  FuncCallNode* call_ = nullptr;  // Its child, when it calls a script function.
  HashedName name_;
  EnumBinaryOp op_;
  PlainExpression plain_;
  bool plain_first_;
  VarSlot var_;
  // The first operand while it waits for the call: a plain number or boolean, or the value that the node of the
  // expression would push (the variable's or the element's own, or a new one), of which the node holds a reference.
  PlainExpression::Operand first_{};
  bool holds_first_ = false;
  DynVal text_;     // A text that the operator makes.
  DynVal content_;  // What an existing variable takes.
};

// A `while` whose condition is a plain expression, and whose body is a sequence. Once the variables of its condition
// and of the body's assignments of plain expressions are there, the loop finds them once rather than at every read and
// write: only another statement of the body can add one or take one away, which the loop sees. A loop that runs again
// in a scope filled as before, as in the next call of its function, finds them again by their slots. In a body of such
// assignments and ifs that cannot wait alone, the ifs run without a tick too (`IfNode::RunAtOnce`), their conditions
// tested with what the loop found; the body's other statements are ticked as the sequence would tick them.
class PlainLoop {
 public:
  // Null when the loop is not such, or when they are off.
  static std::unique_ptr<PlainLoop> Of(BehaviorTreeNode& condition, BehaviorTreeNode& body);
  PlainLoop(ExprNode& condition, SequentialNode& body);
  // Off, the loops that are built run node by node, for tests that compare the two ways.
  static inline bool enabled = true;
  PlainLoop(const PlainLoop&) = delete;

  // Runs the loop as its nodes would, until it ends or a statement of the body answers other than SUCCESS, and gives
  // the status of the loop's tick: SUCCESS, or FAILURE for a pass past the script's budget of steps, or what the
  // statement answered, with the body left as its tick would leave it. False, with nothing done, when a variable is
  // missing or the body waits: the nodes then run a pass.
  bool Run(BHS& status);

 private:
  bool Bind();
  void Rebind(const DynValDict& scope);
  // What the body holds, from which the passes are made: assignments of binary operators of two leaves alone, as in
  // `i = i + 1`, are run without the code of any other expression among them, which would take their registers.
  // Assignments and ifs that cannot wait, alone, run without a tick too; and when the condition and the assignments are
  // of two leaves, and each if leaves the loop when its condition of two leaves holds (`IfNode::exits_by_leaves`), the
  // passes test the ifs from their leaves and run nothing else of them until one holds.
  enum class Body : uint8_t { OfLeaves, Assignments, Exits, Branches, Any };
  // The passes, from the variables that Bind found, and the status of the loop's tick.
  template <Body kBody>
  BHS RunPasses(Interpreter& interp);
  // Whether what Bind found still holds, after a statement that may have added or taken away a variable.
  bool StillBound() const;

  // The condition, or a statement of the body, as a pass runs it. A binary operator of two leaves on two numbers, and
  // a variable that holds nothing but a number or a boolean, are worked out from what is here; anything else goes to
  // the expression and the statement.
  struct Pass {
    DynVal* target = nullptr;  // The statement's variable.
    DynVal* left = nullptr;    // The leaves.
    DynVal* right = nullptr;
    PlainExpression* leaves = nullptr;  // Of such an operator, or null.
    SetVarNode* statement = nullptr;    // Null for the condition, and for a statement that is ticked.
    // The call of a script function that the statement makes, when it is one or sets a variable to an operator of one.
    const FuncCallNode* call = nullptr;
    BehaviorTreeNode* node = nullptr;  // The statement.
    IfNode* plain_if = nullptr;        // An if that cannot wait, which runs without a tick among assignments.
    bool if_bound = false;             // Its conditions, as Bind found them.
    EnumBinaryOp op{};
  };
  void Prepare(Pass& pass, PlainExpression& expression);
  template <Body kBody>
  bool Test();
  [[gnu::noinline]] bool TestApart();
  [[gnu::noinline]] static void RunApart(SetVarNode& statement);
  template <Body kBody>
  static void RunStatement(Pass& pass);

  ExprNode& condition_;
  SequentialNode& body_;
  Pass test_;                 // Of the condition.
  std::vector<Pass> passes_;  // Of the statements.
  bool assignments_only_ = true;
  bool branches_only_ = true;                                // Of assignments and ifs that cannot wait.
  bool of_leaves_ = false;                                   // As Bind found the condition and the assignments.
  bool exits_by_leaves_ = false;                             // As Bind found them, and the ifs.
  std::vector<PlainExpression::SlotBinding> slot_bindings_;  // Of the condition and the statements, as Bind found them.
  // The scope as the last Bind found it, and the filling of the globals then.
  const DynValDict* scope_ = nullptr;
  uint64_t scope_stamp_ = 0;
  size_t scope_live_ = 0;
  uint64_t scope_filling_ = 0;  // In this run.
  uint64_t globals_filling_ = 0;
};

}  // namespace tql
