#include "script/runtime/nodes/behavior_tree_node.h"

#include "core/log.h"
#include "script/runtime/interpreter.h"

namespace tql {
namespace {

void DeferIfRan(BehaviorTreeNode& node) {
  if (node.currStatus == BHS::NONE) return;
  if (!node.defers_nothing()) node.defer();
  node.currStatus = BHS::NONE;
}

}  // namespace

void BehaviorTreeNode::stop() {
  if (currStatus == BHS::RUNNING) deinit();
  DeferIfRan(*this);
}

std::string BehaviorTreeTerminalNode::node_name() const { return engine::TypeName(typeid(*this)); }

void BehaviorTreeTerminalNode::LogScriptError(std::string_view error) const {
  mochi::Log::Error(::fmt::format("{}: {}", node_name(), error));
}

void BehaviorTreeInternalNode::deinitChildren(int start, int len) {
  for (int i = std::max(start, 0); i < std::min(start + len, count()); ++i) {
    BehaviorTreeNode& node = child(i);
    if (node.currStatus != BHS::RUNNING) continue;
    node.deinit();
    node.currStatus = BHS::SUCCESS;
  }
}

void BehaviorTreeInternalNode::deferChildren(int start) {
  for (int i = start - 1; i >= 0; --i) {
    if (Util::DEBUG_ && child(i).currStatus == BHS::RUNNING) {
      Fail("Node is RUNNING during defer: {}", Interpreter::instance().GetStackTrace());
    }
    DeferIfRan(child(i));
  }
}

void BehaviorTreeInternalNode::deinitAndDeferChildren(int start, int len) {
  deinitChildren(start, len);
  for (int i = count() - 1; i >= 0; --i) DeferIfRan(child(i));
}

void BehaviorTreeInternalNode::verifyChildCount(bool is_right) const {
  if (!is_right) Fail("Bad children count: {}", count());
}

void BehaviorTreeDecoratorNode::init() {
  if (count() != 1) Fail("One child is expected, given {}", count());
}

}  // namespace tql
