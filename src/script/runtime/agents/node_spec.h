// What to run on an agent: a ready node, or a config's reference to a script function.
#pragma once

#include "config/scripts.h"
#include "core/prelude.h"
#include "script/runtime/nodes/behavior_tree_node.h"

namespace mochi {

using tql::BHS;

// The reference to the function "module.function". Throws on any other form.
ConfScript ScriptNamed(std::string_view name);

struct NodeSpec {
  NodeSpec(ConfScript conf) : conf(std::move(conf)) {}
  NodeSpec(const ConfStandaloneScript& script) : conf(script.nodes) {}
  template <std::derived_from<tql::BehaviorTreeNode> Node>
  NodeSpec(Ref<Node> node) : node(std::move(node)) {}

  // A reference takes its node from the pool, to which the agent gives it back.
  const Ref<tql::BehaviorTreeNode>& GetNode();
  int32_t GetId() const;
  void ResetNode() { node = nullptr; }

  Ref<tql::BehaviorTreeNode> node;
  ConfScript conf;
};

}  // namespace mochi
