// Reading and writing variables, and the members of objects.
#pragma once

#include "script/runtime/hashed_name.h"
#include "script/runtime/nodes/behavior_tree_node.h"
#include "script/runtime/values/dyn_val_dict.h"

namespace tql {

class DynVal;
class FieldSymbol;

class VarAccessNode : public BehaviorTreeTerminalNode {
 public:
  enum class Mode {
    Read,    // Pushes the variable's own value, not a copy.
    Write,   // Always in the current scope, even when there is a global of that name.
    Declare  // Sets whichever variable of that name is visible to NIL, or makes one.
  };

  VarAccessNode(HashedName name, Mode mode);
  std::string inspect() const override;
  void init() override;

 private:
  void Write();

  Mode mode_;
  VarSlot var_;
};

class IncNode : public BehaviorTreeTerminalNode {
 public:
  explicit IncNode(HashedName name);
  std::string inspect() const override { return var_.name.ToString(); }
  void init() override;

 private:
  VarSlot var_;
};

class MVarAccessNode : public BehaviorTreeTerminalNode {
 public:
  // With the stack before and after, top last.
  enum class Mode {
    Read = 1,      // object -> value
    Write,         // value, object ->
    WriteAndKeep,  // object, value -> object
    WriteInverse,  // object, value ->
    ReadAndKeep,   // object -> object, value
    ReadRef        // object -> the member's own value
  };

  MVarAccessNode(uint32_t scope_ntype, HashedName name, Mode mode = Mode::Read);
  ~MVarAccessNode() override;
  std::string inspect() const override;
  void init() override;

 private:
  const FieldSymbol& field() {
    if (field_) [[likely]]
      return *field_;
    return FindField();
  }
  const FieldSymbol& FindField();
  void Read(DynVal& object);
  void Write(DynVal& object, DynVal* value);

  uint32_t scope_ntype_;
  HashedName name_;
  Mode mode_;
  Ref<FieldSymbol> cls_member_;
  const FieldSymbol* field_ = nullptr;  // cls_member_ once it is found, which every run reads.
};

}  // namespace tql
