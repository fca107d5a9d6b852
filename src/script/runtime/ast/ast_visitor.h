// Walks a syntax tree, calling the operation for each record's class.
#pragma once

namespace tql {

struct AST;
struct AST_Base;
struct AST_BinaryOpExp;
struct AST_Block;
struct AST_Break;
struct AST_Call;
struct AST_ClassDecl;
struct AST_EnumDecl;
struct AST_FuncDecl;
struct AST_Import;
struct AST_Inc;
struct AST_Interim;
struct AST_JsonArr;
struct AST_JsonObj;
struct AST_JsonPair;
struct AST_LambdaDecl;
struct AST_Literal;
struct AST_Module;
struct AST_New;
struct AST_PopValue;
struct AST_Return;
struct AST_TypeCast;
struct AST_UnaryOpExp;
struct AST_VarDecl;

// Visit handles just the record it is given. To go deeper, a DoVisit has to call VisitChildren or
// Visit itself, which also lets it choose the order and do work before and after.
class AST_Visitor {
 public:
  // Null, and a record that only its parent can make sense of, are errors.
  void Visit(AST_Base* node);
  void VisitChildren(AST* node);

 protected:
  // Protected and not virtual, so a visitor cannot be deleted through this base.
  ~AST_Visitor() = default;

 private:
  // Its casts need the complete record types, which the .cpp file includes; it is defined and used
  // there alone.
  template <class... Records>
  bool VisitAsFirstOf(AST_Base& node);

  // All of these are pure, so a concrete visitor must handle every one. A new record class needs
  // an overload here and a place in the list in Visit().
  virtual void DoVisit(AST_Interim& node) = 0;
  virtual void DoVisit(AST_Import& node) = 0;
  virtual void DoVisit(AST_Module& node) = 0;
  virtual void DoVisit(AST_VarDecl& node) = 0;
  virtual void DoVisit(AST_FuncDecl& node) = 0;
  // Visit never passes a lambda to the AST_FuncDecl overload; a visitor that treats both alike has
  // to forward it.
  virtual void DoVisit(AST_LambdaDecl& node) = 0;
  virtual void DoVisit(AST_ClassDecl& node) = 0;
  virtual void DoVisit(AST_EnumDecl& node) = 0;
  virtual void DoVisit(AST_Block& node) = 0;
  virtual void DoVisit(AST_TypeCast& node) = 0;
  virtual void DoVisit(AST_Call& node) = 0;
  virtual void DoVisit(AST_Return& node) = 0;
  virtual void DoVisit(AST_Break& node) = 0;
  virtual void DoVisit(AST_PopValue& node) = 0;
  virtual void DoVisit(AST_Literal& node) = 0;
  virtual void DoVisit(AST_BinaryOpExp& node) = 0;
  virtual void DoVisit(AST_UnaryOpExp& node) = 0;
  virtual void DoVisit(AST_New& node) = 0;
  virtual void DoVisit(AST_Inc& node) = 0;
  virtual void DoVisit(AST_JsonObj& node) = 0;
  virtual void DoVisit(AST_JsonArr& node) = 0;
  virtual void DoVisit(AST_JsonPair& node) = 0;
};

}  // namespace tql
