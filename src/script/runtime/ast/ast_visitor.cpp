/*
 * Finds a record's class by trying casts in a fixed order, and passes the record to the DoVisit
 * for that class.
 */
#include "script/runtime/ast/ast_visitor.h"

#include "script/runtime/ast/ast.h"

namespace tql {

template <class... Records>
bool AST_Visitor::VisitAsFirstOf(AST_Base& node) {
  const auto visit = [this](auto* record) {
    if (record) this->DoVisit(*record);
    return record != nullptr;
  };
  // The fold stops at the first class that matches, so DoVisit runs at most once for a record.
  return (visit(dynamic_cast<Records*>(&node)) || ...);
}

void AST_Visitor::Visit(AST_Base* node) {
  if (!node) Fail("NULL node");
  // A lambda is also a function, so it is tested first.
  const bool known =
      VisitAsFirstOf<AST_Interim, AST_Block, AST_Literal, AST_Call, AST_VarDecl, AST_LambdaDecl, AST_FuncDecl,
                     AST_ClassDecl, AST_EnumDecl, AST_TypeCast, AST_Return, AST_Break, AST_PopValue, AST_BinaryOpExp,
                     AST_UnaryOpExp, AST_New, AST_Inc, AST_JsonObj, AST_JsonArr, AST_JsonPair, AST_Import, AST_Module>(
          *node);
  // An AST_EnumItem or AST_JsonArrAddItem ends up here, as neither is in the list.
  if (!known) Fail("Not known type: {}", node->class_name());
}

void AST_Visitor::VisitChildren(AST* node) {
  // A null parent is skipped, while a null child is an error in Visit.
  if (!node) return;
  for (const Ref<AST_Base>& child : node->children) Visit(child.get());
}

}  // namespace tql
