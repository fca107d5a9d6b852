/*
 * Turns a 'module.function' name into hashed ids, and a NodeSpec into the node to run or an id for
 * it.
 */
#include "script/runtime/agents/node_spec.h"

#include "config/record_extensions.h"
#include "core/error.h"
#include "core/hash.h"
#include "script/runtime/agents/script_pool.h"

namespace mochi {

ConfScript ScriptNamed(std::string_view name) {
  // The last dot splits the name: 'a.b.c' is function 'c' of module 'a.b'.
  const size_t dot = name.rfind('.');
  Error::Verify(dot != std::string_view::npos, "Expected a script function as 'module.function', not '{0}'", name);
  return {.nodes = {.mod_id = Hash::CRC28(name.substr(0, dot)), .fn = Hash::CRC28(name.substr(dot + 1))}};
}

const Ref<tql::BehaviorTreeNode>& NodeSpec::GetNode() {
  // Fetched once, then kept until ResetNode().
  if (!node) node = Script::PoolRequest(conf);
  return node;
}

int32_t NodeSpec::GetId() const { return node ? tql::IdentityHash(node.get()) : GameExtensions::GetId(conf); }

}  // namespace mochi
