// The syntax tree of a compiled module, as the script bundle stores it.
//
// A record is the array [class id, inherited fields, own fields]. Numbers named n... are the 28-bit hashes of names,
// and the texts beside them are for messages.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/enum_names.h"
#include "script/runtime/util.h"

namespace tql {

NAMED_ENUM(EnumCall, VAR = 1, VARW, FUNC, ARR_IDX, FUNC2VAR, FUNC_PTR, FUNC_PTR_POP, MVAR = 10, MVARW, MVARREF,
           MFUNC = 30, ARR_IDXW = 40);
NAMED_ENUM(EnumBinaryOp, AND = 1, OR, ADD, SUB, MUL, DIV, MOD, GT, LT, GTE, LTE, EQ, NQ, BIT_OR, BIT_AND);
NAMED_ENUM(EnumUnaryOp, NEG = 1, NOT);
NAMED_ENUM(EnumLiteral, NUM = 1, BOOL, STR, NIL);
NAMED_ENUM(EnumBlock, FUNC, SEQ, DEFER, PARAL, PARAL_ALL, PRIO, FOREVER, IF, WHILE, FOR, GROUP, UNTIL_FAILURE,
           UNTIL_SUCCESS, NOT, SEQ_, EVAL);

struct AST_Base;
struct AST_UseParam;

// Is shown a record's fields in their stored order, to read or to write them.
class FieldVisitor {
 public:
  template <class... Fields>
  void operator()(Fields&... fields) {
    (Field(fields), ...);
  }

 protected:
  ~FieldVisitor() = default;

  virtual void Field(int32_t& value) = 0;
  virtual void Field(uint32_t& value) = 0;
  virtual void Field(double& value) = 0;
  virtual void Field(std::string& value) = 0;
  virtual void Field(std::vector<uint32_t>& list) = 0;
  virtual void Field(std::vector<Ref<AST_Base>>& list) = 0;
  virtual void Field(std::vector<Ref<AST_UseParam>>& list) = 0;  // Stored without class ids.

  template <engine::NamedEnum E>
  void Field(E& value) {
    auto number = static_cast<int32_t>(value);
    Field(number);
    value = E{number};
  }
};

struct BaseMetaStruct : Object {
  virtual std::string_view class_name() const = 0;
  virtual void ListFields(FieldVisitor& visit) {}
};

#define AST_RECORD(Name, Parent, ...)                                 \
  static constexpr std::string_view kClassName = #Name;               \
  std::string_view class_name() const override { return kClassName; } \
  void ListFields(FieldVisitor& visit) override {                     \
    Parent::ListFields(visit);                                        \
    visit(__VA_ARGS__);                                               \
  }                                                                   \
  static_assert(true)

// In the `nname` of a parameter or of a captured variable.
inline constexpr uint32_t kByRefBit = 0x20000000;
inline constexpr uint32_t kNameBits = 0x0FFFFFFF;

struct AST_Base : BaseMetaStruct {
  AST_RECORD(AST_Base, BaseMetaStruct);
};

struct AST : AST_Base {
  AST_RECORD(AST, AST_Base, children);
  std::vector<Ref<AST_Base>> children;
};

// A plain container, which makes no node of its own.
struct AST_Interim : AST {
  AST_RECORD(AST_Interim, AST);
};

struct AST_Import : AST_Base {
  AST_RECORD(AST_Import, AST_Base, modules);
  std::vector<uint32_t> modules;
};

// Its children are imports, declarations, and the statements that set its globals.
struct AST_Module : AST {
  AST_RECORD(AST_Module, AST, nname, name);
  uint32_t nname = 0;
  std::string name;
};

// As a parameter, its first child is the default value.
struct AST_VarDecl : AST {
  AST_RECORD(AST_VarDecl, AST, nname, name, ntype);
  uint32_t nname = 0;
  std::string name;
  uint32_t ntype = 0;
};

// Its children are the list of parameters and the body.
struct AST_FuncDecl : AST {
  AST_RECORD(AST_FuncDecl, AST, ntype, type, nname1, nname2, name);
  uint32_t ntype = 0;
  std::string type;
  uint32_t nname1 = 0;
  uint32_t nname2 = 0;  // The module's id.
  std::string name;
};

// A variable that a lambda captures.
struct AST_UseParam : BaseMetaStruct {
  AST_RECORD(AST_UseParam, BaseMetaStruct, nname, name);
  uint32_t nname = 0;
  std::string name;
};

struct AST_LambdaDecl : AST_FuncDecl {
  AST_RECORD(AST_LambdaDecl, AST_FuncDecl, useparams);
  std::vector<Ref<AST_UseParam>> useparams;
};

// Its children declare its fields.
struct AST_ClassDecl : AST {
  AST_RECORD(AST_ClassDecl, AST, nname, name, nparent, parent);
  uint32_t nname = 0;
  std::string name;
  uint32_t nparent = 0;
  std::string parent;
};

struct AST_EnumDecl : AST {
  AST_RECORD(AST_EnumDecl, AST, nname, name);
  uint32_t nname = 0;
  std::string name;
};

struct AST_EnumItem : AST_Base {
  AST_RECORD(AST_EnumItem, AST_Base, nname, value);
  uint32_t nname = 0;
  int32_t value = 0;
};

struct AST_Block : AST {
  AST_RECORD(AST_Block, AST, type);
  EnumBlock type{};
};

struct AST_TypeCast : AST {
  AST_RECORD(AST_TypeCast, AST, ntype, type);
  uint32_t ntype = 0;
  std::string type;
};

// A call, whose children are the arguments given, or an access, whose operands come before it.
struct AST_Call : AST {
  AST_RECORD(AST_Call, AST, type, nname1, nname2, name, cargs_bits, scope_ntype, line_num);
  EnumCall type{};
  uint32_t nname1 = 0;
  uint32_t nname2 = 0;  // The module of a script function.
  std::string name;
  uint32_t cargs_bits = 0;   // See FuncArgsInfo.
  uint32_t scope_ntype = 0;  // The class of a member, or of an array.
  uint32_t line_num = 0;
};

struct AST_Return : AST {
  AST_RECORD(AST_Return, AST);
};

struct AST_Break : AST_Base {
  AST_RECORD(AST_Break, AST_Base);
};

struct AST_PopValue : AST_Base {
  AST_RECORD(AST_PopValue, AST_Base);
};

struct AST_Literal : AST_Base {
  AST_RECORD(AST_Literal, AST_Base, type, nval, sval);
  EnumLiteral type{};
  double nval = 0;
  std::string sval;
};

struct AST_BinaryOpExp : AST {
  AST_RECORD(AST_BinaryOpExp, AST, type);
  EnumBinaryOp type{};
};

struct AST_UnaryOpExp : AST {
  AST_RECORD(AST_UnaryOpExp, AST, type);
  EnumUnaryOp type{};
};

struct AST_New : AST {
  AST_RECORD(AST_New, AST, ntype, type);
  uint32_t ntype = 0;
  std::string type;
};

struct AST_Inc : AST_Base {
  AST_RECORD(AST_Inc, AST_Base, nname);
  uint32_t nname = 0;
};

// An object literal; its children are pairs.
struct AST_JsonObj : AST {
  AST_RECORD(AST_JsonObj, AST, ntype);
  uint32_t ntype = 0;
};

// An array literal; its children are the elements, with an AST_JsonArrAddItem between each two.
struct AST_JsonArr : AST {
  AST_RECORD(AST_JsonArr, AST, ntype);
  uint32_t ntype = 0;
};

struct AST_JsonArrAddItem : AST_Base {
  AST_RECORD(AST_JsonArrAddItem, AST_Base);
};

struct AST_JsonPair : AST {
  AST_RECORD(AST_JsonPair, AST, nname, name, scope_ntype);
  uint32_t nname = 0;
  std::string name;
  uint32_t scope_ntype = 0;
};

#undef AST_RECORD

}  // namespace tql
