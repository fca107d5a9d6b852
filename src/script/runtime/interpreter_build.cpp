// How the interpreter loads modules and turns their records into nodes. Each visit appends to the node on top of
// `node_stack`. Bodies and arguments are built only when they first run.
#include "script/runtime/ast/ast_util.h"
#include "script/runtime/calls/call_nodes.h"
#include "script/runtime/calls/func_ctx.h"
#include "script/runtime/calls/func_nodes.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/loading/module_loader.h"
#include "script/runtime/nodes/access_nodes.h"
#include "script/runtime/nodes/branch_nodes.h"
#include "script/runtime/nodes/builtin_nodes.h"
#include "script/runtime/nodes/expression_nodes.h"
#include "script/runtime/nodes/operators.h"
#include "script/runtime/nodes/plain_expressions.h"
#include "script/runtime/symbols/array_type_symbol.h"

namespace tql {
namespace {

using AST_Util::Name;
using engine::EnumName;

Ref<BehaviorTreeInternalNode> NewBlockNode(EnumBlock type) {
  switch (type) {
    case EnumBlock::SEQ: return New<SequentialNode>();
    case EnumBlock::DEFER: return New<DeferNode>();
    case EnumBlock::PARAL: return New<ParallelNode>();
    case EnumBlock::PARAL_ALL: return New<ParallelAllNode>();
    case EnumBlock::PRIO: return New<PriorityNode>();
    case EnumBlock::FOREVER: return New<ForeverNode>();
    case EnumBlock::IF: return New<IfNode>();
    case EnumBlock::WHILE: return New<LoopNode>();
    case EnumBlock::GROUP: return New<GroupNode>();
    case EnumBlock::UNTIL_FAILURE: return New<MonitorFailureNode>();
    case EnumBlock::UNTIL_SUCCESS: return New<MonitorSuccessNode>();
    case EnumBlock::NOT: return New<InvertNode>();
    case EnumBlock::SEQ_: return New<SequentialNode_>();
    case EnumBlock::EVAL: return New<EvalNode>();
    default: Fail("Unknown block type: {}", EnumName(type));
  }
}

}  // namespace

Ref<AST_Module> Interpreter::LoadModule(const HashedName& mod_id) {
  if (mod_id.n == 0 || loaded_modules.contains(mod_id.n)) return nullptr;
  if (!module_loader) Fail("Module loader is not set");
  Ref<AST_Module> module = module_loader->LoadModule(mod_id);
  if (!module) Fail("Could not load module: {}", mod_id.ToString());
  loaded_modules[mod_id.n] = module->name;  // Before its imports, which may lead back to it.
  Interpret(*module);
  return module;
}

void Interpreter::Interpret(AST_Module& ast) { Visit(&ast); }

void Interpreter::BuildChildren(BehaviorTreeInternalNode& node, const std::function<void()>& visit) {
  const Checkpoint checkpoint;
  node.children.clear();  // An earlier attempt may have failed half way.
  node_stack.Push(&node);
  visit();
  node_stack.Pop();
  node.built();
}

template <class Node, class... Args>
void Interpreter::Append(Args&&... args) {
  node_stack.Peek()->addChild(New<Node>(std::forward<Args>(args)...));
}

void Interpreter::AppendBlock(const Ref<BehaviorTreeInternalNode>& node, const std::function<void()>& visit) {
  node_stack.Peek()->addChild(node);
  BuildChildren(*node, visit);
}

Ref<FuncSymbol> Interpreter::ResolveFuncSymbol(const AST_Call& ast) const {
  if (ast.type == EnumCall::FUNC) return symbols->resolve(Name(ast)).As<FuncSymbol>();
  if (ast.type == EnumCall::MFUNC) return ResolveClassMember(ast.scope_ntype, Name(ast)).As<FuncSymbol>();
  return nullptr;
}

Ref<Symbol> Interpreter::ResolveClassMember(const HashedName& class_type, const HashedName& name) const {
  const auto owner = symbols->resolve(class_type).As<ClassSymbol>();
  if (!owner) Fail("Class binding not found: {}", class_type.ToString());
  Ref<Symbol> member = owner->ResolveMember(name);
  if (!member) Fail("Member not found: {}", name.ToString());
  return member;
}

Ref<FuncNode> Interpreter::GetFuncNode(const AST_Call& ast) const {
  return FuncCtx::MakeFuncNode(ResolveFuncSymbol(ast), nullptr);
}

Ref<ArrayTypeSymbol> Interpreter::GetArrayType(uint32_t ntype) const {
  auto array = symbols->resolve(ntype).As<ArrayTypeSymbol>();
  if (!array) Fail("Could not find class binding: {}", ntype);
  return array;
}

void Interpreter::CheckFuncIsUnique(const HashedName& name) const {
  if (symbols->resolve(name).Is<FuncSymbol>()) Fail("Function is already defined: {}", name.ToString());
}

void Interpreter::CheckNameIsUnique(const HashedName& name) const {
  const Ref<Symbol> symbol = symbols->resolve(name);
  if (symbol.Is<ClassSymbol>()) Fail("Class is already defined: {}", name.ToString());
  if (symbol.Is<EnumSymbol>()) Fail("Enum is already defined: {}", name.ToString());
}

void Interpreter::DoVisit(AST_Module& node) {
  const auto initialization = New<GroupNode>();
  const Checkpoint checkpoint;  // Inside the group's life, as the stacks may point into it.
  const InScope scope(glob_mem);
  OpenCalls calls;
  const OpenCalls::Counting counting(calls);
  const StepBudget budget;
  BuildChildren(*initialization, [&] { VisitStatements(node); });
  const BHS status = initialization->runCatchingSignals();
  if (status != BHS::SUCCESS) Fail("Global initialization bad status: {}", EnumName(status));
}

void Interpreter::DoVisit(AST_Import& node) {
  for (const uint32_t id : node.modules) LoadModule(id);
}

void Interpreter::DoVisit(AST_FuncDecl& node) {
  CheckFuncIsUnique(Name(node));
  symbols->define(New<FuncSymbolAST>(symbols, &node));
}

// Each node of the enclosing function builds its own body, and so comes here again.
void Interpreter::DoVisit(AST_LambdaDecl& node) {
  auto lambda = symbols->resolve(Name(node)).As<LambdaSymbol>();
  if (!lambda) {
    CheckFuncIsUnique(Name(node));
    lambda = New<LambdaSymbol>(symbols, &node);
    symbols->define(lambda);
  }
  Append<PushFuncCtxNode>(lambda);
}

void Interpreter::DoVisit(AST_ClassDecl& node) {
  CheckNameIsUnique(Name(node));
  const auto parent = symbols->resolve(AST_Util::ParentName(node)).As<ClassSymbol>();
  const auto symbol = New<ClassSymbolAST>(Name(node), &node, parent);
  symbols->define(symbol);
  for (const Ref<AST_Base>& child : node.children) {
    if (const auto field = child.As<AST_VarDecl>()) symbol->define(New<FieldSymbolAST>(field->name, field->ntype));
  }
}

void Interpreter::DoVisit(AST_EnumDecl& node) {
  CheckNameIsUnique(Name(node));
  symbols->define(New<EnumSymbolAST>(Name(node)));
}

void Interpreter::DoVisit(AST_Block& node) {
  const bool is_plain_value = node.type == EnumBlock::GROUP && node.children.size() == 1 &&
                              NodesOf(*node.children[0]) == ExpressionNodes::Plain;
  if (is_plain_value) return Append<ExprNode>(*node.children[0]);
  if (node.type != EnumBlock::FUNC) return AppendBlock(NewBlockNode(node.type), [&] { VisitStatements(node); });
  if (!dynamic_cast<FuncNode*>(node_stack.PeekOrNull())) Fail("Current node is not a func");
  VisitStatements(node);
}

// A function's body needs no count: when it fails, its call takes away every value that the call's run put on the
// stack. A block that ticks each child apart (a defer, a parallel, a priority, an if, a loop, a not) takes a statement
// of several nodes as one group of them, which counts what it holds.
void Interpreter::VisitStatements(AST_Base& block) {
  BehaviorTreeInternalNode& parent = *node_stack.Peek();
  const bool counts = !dynamic_cast<FuncNode*>(&parent);
  const bool in_order = dynamic_cast<SequentialNode*>(&parent) || typeid(parent) == typeid(GroupNode);
  for (const Ref<AST_Base>& statement : AST_Util::GetChildren(&block)) {
    const int before = parent.count();
    Visit(statement.get());
    if (!counts || parent.count() <= before + 1) continue;
    if (in_order) {
      parent.MarkHoldsValues();
      continue;
    }
    const auto group = New<GroupNode>();
    std::move(parent.children.begin() + before, parent.children.end(), std::back_inserter(group->children));
    parent.children.resize(before);
    group->MarkHoldsValues();
    parent.addChild(group);
  }
}

void Interpreter::DoVisit(AST_Call& node) {
  using Member = MVarAccessNode::Mode;
  switch (node.type) {
    case EnumCall::VAR: return Append<ExprNode>(node);  // Plain, as a call's argument is best.
    case EnumCall::VARW: return Append<VarAccessNode>(Name(node), VarAccessNode::Mode::Write);
    case EnumCall::MVAR: return Append<MVarAccessNode>(node.scope_ntype, Name(node), Member::Read);
    case EnumCall::MVARW: return Append<MVarAccessNode>(node.scope_ntype, Name(node), Member::Write);
    case EnumCall::MVARREF: return Append<MVarAccessNode>(node.scope_ntype, Name(node), Member::ReadRef);
    case EnumCall::FUNC:
    case EnumCall::MFUNC: return AddFuncCallNode(node);
    case EnumCall::FUNC_PTR:
    case EnumCall::FUNC_PTR_POP: return Append<CallFuncPtr>(&node);
    case EnumCall::ARR_IDX: return node_stack.Peek()->addChild(GetArrayType(node.scope_ntype)->Create_At());
    case EnumCall::ARR_IDXW: return node_stack.Peek()->addChild(GetArrayType(node.scope_ntype)->Create_SetAt());
    case EnumCall::FUNC2VAR:
      const auto function = symbols->resolve(AST_Util::nname(node)).As<FuncSymbol>();
      if (!function) Fail("Could not find func:{}", Name(node).ToString());
      return Append<PushFuncCtxNode>(function);
  }
  Fail("Unsupported call type: {}", EnumName(node.type));
}

void Interpreter::AddFuncCallNode(AST_Call& ast) {
  const auto bound = ResolveFuncSymbol(ast).As<FuncBindSymbol>();
  if (!bound) return Append<FuncCallNode>(&ast);
  if (ast.cargs_bits != 0 || bound->def_args_num > 0) return Append<FuncBindCallNode>(&ast);
  node_stack.Peek()->addChild(bound->CreateNode());
}

// A plain value that a variable takes is one node with the write, and so is a plain element or member that is read.
void Interpreter::DoVisit(AST_Interim& node) {
  if (PlainExpression::IsPlainRead(node)) return Append<ExprNode>(node);
  const auto& children = node.children;
  for (size_t i = 0; i < children.size(); ++i) {
    const bool method = i + 1 < children.size() && AppendMethodOfPlainObject(children[i], *children[i + 1]);
    if (method) ++i;
    const auto write = i + 1 < children.size() ? children[i + 1].As<AST_Call>() : nullptr;
    if (!method && write && write->type == EnumCall::VARW && NodesOf(*children[i]) == ExpressionNodes::Plain) {
      Append<SetVarNode>(Name(*write), *children[i++]);
      continue;
    }
    if (!method) Visit(children[i].get());
    if (FuncCallNode* call = write && write->type == EnumCall::VARW ? LastCall() : nullptr) {
      call->AssignResult(Name(*write));
      ++i;
    } else if (FuncBindCallNode* bound = write && write->type == EnumCall::VARW ? LastBoundCall() : nullptr) {
      // Each variable is found as its write would find it, in the same order.
      std::vector<VarSlot> variables;
      for (size_t j = i + 1; j < children.size() && variables.size() < FuncBindCallNode::kMostResultsAssigned; ++j) {
        const auto next = children[j].As<AST_Call>();
        if (!next || next->type != EnumCall::VARW) break;
        variables.push_back(SlotFor(Name(*next), /*sets=*/true));
      }
      i += variables.size();
      bound->AssignResults(std::move(variables));
    }
  }
}

// A call of a bound method whose object and arguments are plain takes its object as its first argument, which it hands
// to the method with the others.
bool Interpreter::AppendMethodOfPlainObject(const Ref<AST_Base>& object, AST_Base& next) {
  auto* call = dynamic_cast<AST_Call*>(&next);
  if (!call || call->type != EnumCall::MFUNC || !FuncBindCallNode::hands_arguments) return false;
  const auto bound = ResolveFuncSymbol(*call).As<FuncBindSymbol>();
  // One that would stand in the tree by itself keeps to that.
  if (!bound || !bound->takes_handed_arguments || (call->cargs_bits == 0 && bound->def_args_num == 0)) return false;
  const auto is_plain = [](const Ref<AST_Base>& part) { return NodesOf(*part) == ExpressionNodes::Plain; };
  if (!is_plain(object) || !std::ranges::all_of(AST_Util::GetChildren(call), is_plain)) return false;
  const auto method = New<FuncBindCallNode>(call);
  method->TakeObject(object);
  node_stack.Peek()->addChild(method);
  return true;
}

void Interpreter::DoVisit(AST_VarDecl& node) {
  VisitChildren(&node);
  Append<VarAccessNode>(Name(node), VarAccessNode::Mode::Declare);
}

void Interpreter::DoVisit(AST_Return& node) {
  if (node.children.size() == 1 && PlainExpression::IsPlain(*node.children[0])) {
    return Append<ReturnValueNode>(*node.children[0], ResultTakerOfFunction());
  }
  VisitChildren(&node);
  Append<ReturnNode>();
}

// Of the function whose body is being built.
PlainResult* const* Interpreter::ResultTakerOfFunction() const {
  for (int i = node_stack.Count() - 1; i >= 0; --i) {
    if (auto* function = dynamic_cast<FuncNodeAST*>(node_stack[i])) return &function->result_taker;
  }
  return nullptr;
}

void Interpreter::DoVisit(AST_Break& node) { Append<BreakNode>(); }

// What a call of a script function gives and the statement drops is the call's to drop.
void Interpreter::DoVisit(AST_PopValue& node) {
  if (FuncCallNode* call = LastCall()) return call->DropResult();
  Append<PopValueNode>();
}

// The call of a script function that was just added, which leaves its result on the stack, in a block that runs the
// next statement if and only if the call ends well.
FuncCallNode* Interpreter::LastCall() const {
  const BehaviorTreeInternalNode& parent = *node_stack.Peek();
  if (!dynamic_cast<const SequentialNode*>(&parent) && typeid(parent) != typeid(GroupNode)) return nullptr;
  auto* const call = parent.children.empty() ? nullptr : dynamic_cast<FuncCallNode*>(parent.children.back().get());
  return call && call->gives_its_result() ? call : nullptr;
}

// The same, of a bound function, whose call hands over its arguments and results.
FuncBindCallNode* Interpreter::LastBoundCall() const {
  if (!FuncBindCallNode::hands_arguments) return nullptr;
  const BehaviorTreeInternalNode& parent = *node_stack.Peek();
  if (!dynamic_cast<const SequentialNode*>(&parent) && typeid(parent) != typeid(GroupNode)) return nullptr;
  BehaviorTreeNode* last = parent.children.empty() ? nullptr : parent.children.back().get();
  return last && typeid(*last) == typeid(FuncBindCallNode) ? static_cast<FuncBindCallNode*>(last) : nullptr;
}

// As a plain expression, a literal argument lets the call hand its value to the function without the value stack.
void Interpreter::DoVisit(AST_Literal& node) {
  if (NodesOf(node) == ExpressionNodes::Plain) return Append<ExprNode>(node);
  Append<LiteralNode>(&node);
}

void Interpreter::DoVisit(AST_BinaryOpExp& node) {
  switch (NodesOf(node)) {
    case ExpressionNodes::Plain: return Append<ExprNode>(node);
    case ExpressionNodes::Logic:
      // Each operand is as a statement of its group, which takes its values away if it fails.
      return AppendBlock(New<LogicOpNode>(node.type), [&] {
        for (const int side : {0, 1}) {
          const auto operand = New<GroupNode>();
          AppendBlock(operand, [&] { Visit(AST_Util::ChildAt(node, side)); });
          if (operand->count() > 1) operand->MarkHoldsValues();
        }
      });
    default: VisitChildren(&node); Append<BinaryOpNode>(node.type);
  }
}

void Interpreter::DoVisit(AST_UnaryOpExp& node) {
  if (NodesOf(node) == ExpressionNodes::Plain) return Append<ExprNode>(node);
  VisitChildren(&node);
  Append<UnaryOpNode>(node.type);
}

void Interpreter::DoVisit(AST_TypeCast& node) {
  if (NodesOf(node) == ExpressionNodes::Plain) return Append<ExprNode>(node);
  VisitChildren(&node);
  Append<TypeCastNode>(HashedName(node.ntype, node.type));
}

// The visits above build by this.
Interpreter::ExpressionNodes Interpreter::NodesOf(const AST_Base& expression) {
  if (PlainExpression::IsPlain(expression)) return ExpressionNodes::Plain;
  if (const auto* binary = dynamic_cast<const AST_BinaryOpExp*>(&expression);
      binary && operators::IsLogic(binary->type)) {
    return ExpressionNodes::Logic;
  }
  return ExpressionNodes::InTurn;
}

void Interpreter::DoVisit(AST_New& node) { Append<ConstructNode>(Name(node)); }

void Interpreter::DoVisit(AST_Inc& node) { Append<IncNode>(node.nname); }

void Interpreter::DoVisit(AST_JsonObj& node) {
  Append<ConstructNode>(node.ntype);
  VisitChildren(&node);
}

void Interpreter::DoVisit(AST_JsonPair& node) {
  VisitChildren(&node);
  Append<MVarAccessNode>(node.scope_ntype, Name(node), MVarAccessNode::Mode::WriteAndKeep);
}

void Interpreter::DoVisit(AST_JsonArr& node) {
  const Ref<ArrayTypeSymbol> array = GetArrayType(node.ntype);
  BehaviorTreeInternalNode& literal = *node_stack.Peek();
  literal.addChild(array->Create_New());
  for (const Ref<AST_Base>& child : node.children) {
    if (child.Is<AST_JsonArrAddItem>()) {
      literal.addChild(array->Create_Add(/*push_arr=*/true));
    } else {
      Visit(child.get());
    }
  }
  if (!node.children.empty()) literal.addChild(array->Create_Add(/*push_arr=*/true));
}

}  // namespace tql
