// The operations on script arrays, each with the stack before and after it, top last. Elements are stored as copies.
#pragma once

#include "script/runtime/nodes/behavior_tree_node.h"

namespace tql {

// -> array
class Array_NewNode : public BehaviorTreeTerminalNode {
 public:
  std::string inspect() const override { return "->"; }
  void init() override;
};

// array, element -> (array, with `push_arr`, which is how a literal is filled)
class Array_AddNode : public BehaviorTreeTerminalNode {
 public:
  explicit Array_AddNode(bool push_arr = false) : push_arr_(push_arr) {}
  std::string inspect() const override { return push_arr_ ? "<- <- ->" : "<- <-"; }
  void init() override;

 private:
  bool push_arr_;
};

// array, index -> the element itself
class Array_AtNode : public BehaviorTreeTerminalNode {
 public:
  std::string inspect() const override { return "<- <- ->"; }
  void init() override;
};

// element, array, index ->
class Array_SetAtNode : public BehaviorTreeTerminalNode {
 public:
  std::string inspect() const override { return "<- <- <-"; }
  void init() override;
};

// array, index ->
class Array_RemoveAtNode : public BehaviorTreeTerminalNode {
 public:
  std::string inspect() const override { return "<- <-"; }
  void init() override;
};

}  // namespace tql
