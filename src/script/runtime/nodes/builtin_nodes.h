// The five functions that every script has, and the two statements that jump.
#pragma once

#include "script/runtime/interpreter.h"
#include "script/runtime/nodes/behavior_tree_node.h"

namespace tql {

template <BHS kStatus>
class ConstantNode : public BehaviorTreeTerminalNode {
 public:
  BHS execute() override { return kStatus; }
};

class suspend : public ConstantNode<BHS::RUNNING> {};
class nop : public ConstantNode<BHS::SUCCESS> {};
class fail : public ConstantNode<BHS::FAILURE> {};
class ReturnNode : public ConstantNode<kReturnSignal> {};
class BreakNode : public ConstantNode<kBreakSignal> {};

// Waits one tick, once in each run of its scope.
class yield : public BehaviorTreeTerminalNode {
 public:
  BHS execute() override { return currStatus == BHS::NONE ? BHS::RUNNING : BHS::SUCCESS; }
};

// Unlike a condition, it takes any number but 0 for true.
class check : public BehaviorTreeTerminalNode {
 public:
  BHS execute() override { return Interpreter::instance().PopValue()->num() == 0 ? BHS::FAILURE : BHS::SUCCESS; }
};

}  // namespace tql
