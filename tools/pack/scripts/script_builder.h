// How scripts are written: as C++ expressions that describe their syntax trees. docs/scripts.md is the guide.
//
//   const ScriptModule kCat("cat", [](Module& m) {
//     m.Func("nap", {{"seconds", 5}}, {
//       Defer({Call("SetAnimTrigger", "wake")}),
//       Paral({Call("Wait", "seconds"_v), Call("WaitForClick")}),
//     });
//   });
#pragma once

#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "script/runtime/ast/ast.h"

namespace script {

// A name, and the place where it was written, for messages and for the script's stack traces.
struct Name {
  Name(const char* text, std::source_location where = std::source_location::current()) : text(text), where(where) {}
  Name(std::string text, std::source_location where = std::source_location::current())
      : text(std::move(text)), where(where) {}

  std::string text;
  std::source_location where;
};

struct Function;
struct Node;
using Nodes = std::vector<Node>;

// An expression or a statement. Numbers, booleans, texts, enumerations and nullptr convert to literals.
struct Node {
  // clang-format off
  enum class Kind {
    Literal, Omitted, Variable, Field, Element, Unary, Binary, Cast, Array, Object, Pair, FunctionName, Lambda,
    Call, MethodCall, Invoke, Set, Declare, Increment, Discard, Return, Break, Block
  };
  // clang-format on

  Node(Kind kind, Name name, Nodes children = {}) : kind(kind), name(std::move(name)), children(std::move(children)) {}
  Node(Kind kind, auto variant, Nodes children)
    requires std::is_enum_v<decltype(variant)>
      : kind(kind), variant(static_cast<int32_t>(variant)), children(std::move(children)) {}

  Node(std::nullptr_t) : Node(Kind::Literal, tql::EnumLiteral::NIL, {}) {}
  Node(std::string text) : Node(Kind::Literal, tql::EnumLiteral::STR, {}) { name.text = std::move(text); }
  Node(const char* text) : Node(std::string(text)) {}
  template <class T>
    requires std::is_arithmetic_v<T> || engine::NamedEnum<T>
  Node(T value) : Node(Kind::Literal, std::is_same_v<T, bool> ? tql::EnumLiteral::BOOL : tql::EnumLiteral::NUM, {}) {
    number = static_cast<double>(value);
  }

  // Members are named with their class, as values have no static types: "spot"_v.Get("Vec3.x").
  Node Get(Name field) const { return {Kind::Field, std::move(field), {*this}}; }
  Node Call(Name method, auto... args) const { return {Kind::MethodCall, std::move(method), {*this, Node(args)...}}; }
  Node operator[](Node index) const { return {Kind::Element, "", {*this, std::move(index)}}; }
  Node Count() const { return Get("[].Count"); }

  // These continue an If.
  Node ElseIf(Node condition, Nodes body) const;
  Node Else(Nodes body) const;

#define SCRIPT_OPERATOR(symbol, op) \
  friend Node operator symbol(Node a, Node b) { return {Kind::Binary, tql::EnumBinaryOp::op, {a, b}}; }
  // clang-format off
  SCRIPT_OPERATOR(+, ADD) SCRIPT_OPERATOR(-, SUB) SCRIPT_OPERATOR(*, MUL) SCRIPT_OPERATOR(/, DIV)
  SCRIPT_OPERATOR(%, MOD) SCRIPT_OPERATOR(|, BIT_OR) SCRIPT_OPERATOR(&, BIT_AND)
  SCRIPT_OPERATOR(>, GT) SCRIPT_OPERATOR(<, LT) SCRIPT_OPERATOR(>=, GTE) SCRIPT_OPERATOR(<=, LTE)
  SCRIPT_OPERATOR(==, EQ) SCRIPT_OPERATOR(!=, NQ) SCRIPT_OPERATOR(&&, AND) SCRIPT_OPERATOR(||, OR)
#undef SCRIPT_OPERATOR
  friend Node operator-(Node a) { return {Kind::Unary, tql::EnumUnaryOp::NEG, {a}}; }
  friend Node operator!(Node a) { return {Kind::Unary, tql::EnumUnaryOp::NOT, {a}}; }
  // clang-format on

  Kind kind;
  int32_t variant = 0;  // Which literal, operator or block.
  Name name = "";
  double number = 0;
  Nodes children;
  std::shared_ptr<const Function> lambda;
};

// A parameter, or a variable that a lambda captures: "x", {"x", default_value} or ByRef("x").
struct Param {
  Param(const char* name) : name(name) {}
  Param(const char* name, Node default_value) : name(name), default_value(std::move(default_value)) {}

  std::string name;
  std::optional<Node> default_value;
  bool is_ref = false;
};
using Params = std::vector<Param>;

Param ByRef(const char* name);

struct Function {
  Name name;
  Params params;
  Nodes body;
  Params captures;
};

inline Node operator""_v(const char* variable, size_t) { return {Node::Kind::Variable, variable}; }
inline Node ToInt(Node value) { return {Node::Kind::Cast, "int", {std::move(value)}}; }
inline Node ToText(Node value) { return {Node::Kind::Cast, "string", {std::move(value)}}; }
inline Node Array(Nodes elements) { return {Node::Kind::Array, "", std::move(elements)}; }
Node Make(Name class_name, const std::vector<std::pair<Name, Node>>& fields = {});

// Calls a function of this module, "module.function" of another, or one that the game binds. Arguments that have
// defaults may be left off the end, or skipped with Default(). As a statement, its results are discarded.
Node Call(Name function, auto... args) { return {Node::Kind::Call, std::move(function), {Node(args)...}}; }
inline Node Default() { return {Node::Kind::Omitted, ""}; }

// Functions as values. Nothing tells how many results one has: as a statement, Invoke expects none.
inline Node FunctionNamed(Name function) { return {Node::Kind::FunctionName, std::move(function)}; }
Node Lambda(Params captures, Params params, Nodes body);
Node Invoke(Node function, auto... args) { return {Node::Kind::Invoke, "", {std::move(function), Node(args)...}}; }
inline Node Discard(Node value) { return {Node::Kind::Discard, "", {std::move(value)}}; }

// The target is a variable's name, a field or an element. Inside a function, setting a global makes a local.
Node Set(Node target, Node value, std::source_location where = std::source_location::current());
// For a call with several results.
Node SetEach(Nodes targets, Node call, std::source_location where = std::source_location::current());
inline Node Declare(Name variable) { return {Node::Kind::Declare, std::move(variable)}; }
inline Node Increment(Name variable) { return {Node::Kind::Increment, std::move(variable)}; }

// A block that these leave in the tick in which it began is not ended: its defers and Temp calls are never undone.
Node Return(auto... values) { return {Node::Kind::Return, "", {Node(values)...}}; }
inline Node Break() { return {Node::Kind::Break, ""}; }

inline Node Block(tql::EnumBlock type, Nodes statements) { return {Node::Kind::Block, type, std::move(statements)}; }
inline Node Seq(Nodes steps) { return Block(tql::EnumBlock::SEQ, std::move(steps)); }
inline Node Try(Nodes steps) { return Block(tql::EnumBlock::SEQ_, std::move(steps)); }
inline Node Group(Nodes steps) { return Block(tql::EnumBlock::GROUP, std::move(steps)); }
inline Node Defer(Nodes steps) { return Block(tql::EnumBlock::DEFER, std::move(steps)); }
inline Node Forever(Nodes steps) { return Block(tql::EnumBlock::FOREVER, std::move(steps)); }
inline Node UntilFailure(Nodes steps) { return Block(tql::EnumBlock::UNTIL_FAILURE, std::move(steps)); }
inline Node UntilSuccess(Nodes steps) { return Block(tql::EnumBlock::UNTIL_SUCCESS, std::move(steps)); }
inline Node Eval(Nodes steps) { return Block(tql::EnumBlock::EVAL, std::move(steps)); }
inline Node Not(Node step) { return Block(tql::EnumBlock::NOT, {std::move(step)}); }
inline Node Paral(Nodes branches) { return Block(tql::EnumBlock::PARAL, std::move(branches)); }
inline Node ParalAll(Nodes branches) { return Block(tql::EnumBlock::PARAL_ALL, std::move(branches)); }
inline Node Prio(Nodes choices) { return Block(tql::EnumBlock::PRIO, std::move(choices)); }
inline Node If(Node condition, Nodes body) { return Block(tql::EnumBlock::IF, {condition, Seq(std::move(body))}); }
inline Node While(Node test, Nodes body) { return Block(tql::EnumBlock::WHILE, {test, Seq(std::move(body))}); }

// What a module declares. It imports by itself the modules whose functions, classes or globals it uses.
struct Module {
  struct ClassField {
    std::string name;
    std::string type;
  };
  struct ClassSource {
    Name name;
    std::vector<ClassField> fields;
    std::string parent;
  };

  void Func(Name name, Params params, Nodes body) { functions.push_back({name, std::move(params), std::move(body)}); }
  void Func(Name name, Nodes body) { Func(std::move(name), {}, std::move(body)); }
  void Global(Name name, Node value) { globals.emplace_back(std::move(name), std::move(value)); }
  void Class(Name name, std::vector<ClassField> fields, std::string parent = "") {
    classes.push_back({std::move(name), std::move(fields), std::move(parent)});
  }

  const Function* FindFunction(std::string_view function_name) const;

  std::string name;
  std::vector<Function> functions;
  std::vector<std::pair<Name, Node>> globals;
  std::vector<ClassSource> classes;
};

// Define one statically, in content/scripts, to put a module in the game's bundle.
struct ScriptModule {
  ScriptModule(std::string name, void (*declare)(Module& m));

  // In the order of their names.
  static std::vector<Module> All();
};

}  // namespace script
