// The class of script arrays, with its members Add, At, RemoveAt and Count.
#pragma once

#include "script/runtime/nodes/behavior_tree_node.h"
#include "script/runtime/symbols/class_symbols.h"

namespace tql {

class ArrayTypeSymbol : public ClassSymbol {
 public:
  ArrayTypeSymbol(BaseScope& scope, TypeRef element_type);

  // The nodes of the array's operations: the members' and those of literals and indexed writes.
  static Ref<BehaviorTreeNode> Create_New();
  static Ref<BehaviorTreeNode> Create_Add(bool push_arr = false);
  static Ref<BehaviorTreeNode> Create_At();
  static Ref<BehaviorTreeNode> Create_SetAt();
  static Ref<BehaviorTreeNode> Create_RemoveAt();

  const TypeRef original;
};

// The only array class there is. Its elements have no type, so its name is "[]".
class GenericArrayTypeSymbol : public ArrayTypeSymbol {
 public:
  static constexpr const char* GENERIC_CLASS_TYPE = "[]";

  explicit GenericArrayTypeSymbol(BaseScope& scope) : ArrayTypeSymbol(scope, TypeRef(&scope, "")) {}
};

}  // namespace tql
