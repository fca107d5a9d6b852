// Literals and operators. They talk only through the value stack: each pops its operands and pushes its result.
#pragma once

#include "script/runtime/ast/ast.h"
#include "script/runtime/hashed_name.h"
#include "script/runtime/nodes/sequence_nodes.h"
#include "script/runtime/values/dyn_val.h"

namespace tql {

class LiteralNode : public BehaviorTreeTerminalNode {
 public:
  explicit LiteralNode(Ref<AST_Literal> node) : node_(std::move(node)) { MarkInstant(); }
  std::string inspect() const override;
  void init() override;

 private:
  Ref<AST_Literal> node_;
};

class BinaryOpNode : public BehaviorTreeTerminalNode {
 public:
  explicit BinaryOpNode(EnumBinaryOp type) : type_(type) { MarkInstant(); }
  std::string inspect() const override;
  void init() override;

 private:
  EnumBinaryOp type_;
  DynVal text_;  // Of a sum of texts.
};

class UnaryOpNode : public BehaviorTreeTerminalNode {
 public:
  explicit UnaryOpNode(EnumUnaryOp type) : type_(type) { MarkInstant(); }
  std::string inspect() const override;
  void init() override;

 private:
  EnumUnaryOp type_;
};

// AND and OR. Each operand is a child, and the second runs only when the first does not decide.
class LogicOpNode : public GroupNode {
 public:
  explicit LogicOpNode(EnumBinaryOp type) : type_(type) {}
  void init() override;
  BHS execute() override;

 private:
  EnumBinaryOp type_;
};

// Only casts to int and to string change a value.
class TypeCastNode : public BehaviorTreeTerminalNode {
 public:
  explicit TypeCastNode(HashedName type) : type_(std::move(type)) { MarkInstant(); }
  std::string inspect() const override { return "(" + type_.s + ") <- ->"; }
  void init() override;

 private:
  HashedName type_;
  DynVal text_;  // Of a number cast to a text.
};

class ConstructNode : public BehaviorTreeTerminalNode {
 public:
  explicit ConstructNode(HashedName ntype) : ntype_(std::move(ntype)) {}
  std::string inspect() const override { return ntype_.ToString() + " ->"; }
  void init() override;

 private:
  HashedName ntype_;
};

// Discards a result that nobody uses.
class PopValueNode : public BehaviorTreeTerminalNode {
 public:
  PopValueNode() { MarkInstant(); }
  std::string inspect() const override { return "<-"; }
  void init() override;
};

}  // namespace tql
