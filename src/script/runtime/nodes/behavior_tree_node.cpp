/*
 * Holds the steps that stop and defer nodes, and the failures for wrong child counts. A node must
 * be ended before it is deferred: stop does both itself, while deferChildren expects its children
 * to have ended already.
 */
#include "script/runtime/nodes/behavior_tree_node.h"

#include "core/log.h"
#include "script/runtime/interpreter.h"

namespace tql {

void BehaviorTreeNode::stop() {
  if (currStatus == BHS::RUNNING) deinit();
  // Does nothing when the status is NONE, so stopping a node that has not run has no effect.
  deferIfRan();
}

std::string BehaviorTreeTerminalNode::node_name() const { return engine::TypeName(typeid(*this)); }

void BehaviorTreeTerminalNode::LogScriptError(std::string_view error) const {
  mochi::Log::Error(::fmt::format("{}: {}", node_name(), error));
}

void BehaviorTreeInternalNode::deferChildren(int start) {
  // The child at `start` is left out: 3 defers children 2, 1 and 0.
  for (int i = start - 1; i >= 0; --i) {
    if (Util::DEBUG_ && child(i).currStatus == BHS::RUNNING) {
      Fail("Node is RUNNING during defer: {}", Interpreter::instance().GetStackTrace());
    }
    child(i).deferIfRan();
  }
}

void BehaviorTreeInternalNode::FailChildCount() const { Fail("Bad children count: {}", count()); }

void BehaviorTreeDecoratorNode::init() {
  if (count() != 1) Fail("One child is expected, given {}", count());
}

}  // namespace tql
