/*
 * Translates the nodes of script modules into the syntax trees that the bundle stores, and checks
 * names, argument counts and result counts on the way. MakeTrees shares one library among all
 * modules and runs a TreeMaker for each. There, Statement and Value decide how many values a node
 * may leave behind, and TreeOf picks the method for its kind, which comes back to them for the
 * children. The walk updates the current function's frame, the last known place in the script and
 * the set of imports, so the order of the steps matters.
 */
#include "pack/scripts/tree_maker.h"

#include "pack/scripts/script_library.h"
#include "script/runtime/calls/func_args_info.h"
#include "script/runtime/symbols/array_type_symbol.h"

namespace script {
namespace {

using namespace tql;
using Kind = Node::Kind;
using Tree = Ref<AST_Base>;
using TreeList = std::vector<Tree>;

constexpr const char* kArrayClass = GenericArrayTypeSymbol::GENERIC_CLASS_TYPE;

uint32_t HashOf(std::string_view name) { return Hash::CRC28(name); }

template <class Record>
Ref<Record> With(TreeList children) {
  auto record = New<Record>();
  record->children = std::move(children);
  return record;
}

template <class Record>
Ref<Record> OfType(auto type, TreeList children = {}) {
  auto record = With<Record>(std::move(children));
  record->type = static_cast<decltype(Record::type)>(type);
  return record;
}

template <class Record>
Ref<Record> Named(const std::string& name, bool is_ref = false) {
  auto record = New<Record>();
  // The by-ref mark shares one number with the hash, while `name` keeps the plain text.
  record->nname = HashOf(name) | (is_ref ? kByRefBit : 0);
  record->name = name;
  return record;
}

// Puts several parts where a parent expects one child, in the order in which they are to run.
Tree Chain(TreeList parts) { return With<AST_Interim>(std::move(parts)); }

// A condition or a branch must come out as exactly one node.
Tree AsOneNode(Tree tree) {
  return tree.Is<AST_Block>() ? tree : OfType<AST_Block>(EnumBlock::GROUP, {std::move(tree)});
}

// "Class.member"
std::pair<std::string, std::string> SplitMember(const std::string& name) {
  // Splits at the last dot, so a class name may contain dots. Without a dot, npos + 1 wraps to 0
  // and both halves are the whole name.
  const size_t dot = name.rfind('.');
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// Serves one module and one call of Make. It keeps references, so the module and the library must
// outlive it.
class TreeMaker {
 public:
  TreeMaker(const Module& module, const ScriptLibrary& library) : module_(module), library_(library) {}

  Ref<AST_Module> Make() {
    auto tree = Named<AST_Module>(module_.name);
    const auto imports = New<AST_Import>();
    // The import record comes first in the tree but is filled last, as the modules in use are
    // known only after the whole walk.
    tree->children.push_back(imports);
    try {
      for (const Module::ClassSource& source : module_.classes) tree->children.push_back(Class(source));
      for (const Function& function : module_.functions) tree->children.push_back(NamedFunction(function));
      // Globals are set outside any function, in the frame with no name. Functions have frames of
      // their own, so a global that they read goes through the library instead.
      for (const auto& [name, value] : module_.globals) {
        tree->children.push_back(Statement(Set(name.text, value, name.where)));
      }
    } catch (const engine::Exception& error) {
      // The place is where the walk stood when it failed, so one handler serves the checks here
      // and the library's.
      Fail("{}:{}: {}", where_.file_name(), where_.line(), error.what());
    }
    imports->modules.assign(imports_.begin(), imports_.end());
    return tree;
  }

 private:
  // What is known inside the function that is being made.
  struct Frame {
    std::string name;
    // Parameters, captures and whatever has been declared or set so far. The set is flat: a
    // variable from an inner block stays known until the function ends.
    std::set<std::string> variables;
    int results = 0;
  };

  // Names that the builder makes up by itself, such as those of variables, say nothing of the script's place.
  void MoveTo(const Name& name) {
    if (!std::string_view(name.where.file_name()).ends_with("script_builder.h")) where_ = name.where;
  }

  void Import(const Module* module) {
    // Null stands for something the game binds, which needs no import, and neither does the module
    // itself. The set drops repeats.
    if (module && module != &module_) imports_.insert(HashOf(module->name));
  }

  Tree Class(const Module::ClassSource& source) {
    MoveTo(source.name);
    const auto decl = Named<AST_ClassDecl>(source.name.text);
    // The lookup also makes an unknown parent fail.
    if (!source.parent.empty()) Import(library_.ModuleOfClass(source.parent));
    decl->nparent = HashOf(source.parent);
    decl->parent = source.parent;
    for (const auto& [name, type] : source.fields) {
      const auto field = Named<AST_VarDecl>(name);
      field->ntype = HashOf(type);
      decl->children.push_back(field);
    }
    return decl;
  }

  Tree NamedFunction(const Function& function) {
    MoveTo(function.name);
    // The lookup gives the first function of that name, so for a second one the addresses differ.
    if (module_.FindFunction(function.name.text) != &function) Fail("'{}' is defined twice", function.name.text);
    return Declaration<AST_FuncDecl>(function, function.name.text);
  }

  Tree LambdaOf(const Function& lambda) {
    // Captures are names of the surrounding function, so they are checked before Declaration
    // replaces its frame.
    for (const Param& capture : lambda.captures) CheckVariable(capture.name);
    // The counter runs through the whole module: the first lambda in "nap" is "nap$1", and one
    // inside that is "nap$1$2".
    const auto decl = Declaration<AST_LambdaDecl>(lambda, ::fmt::format("{}${}", frame_.name, ++lambdas_));
    for (const Param& capture : lambda.captures) {
      decl->useparams.push_back(Named<AST_UseParam>(capture.name, capture.is_ref));
    }
    return decl;
  }

  template <class Record>
  Ref<Record> Declaration(const Function& function, const std::string& name) {
    // The body starts with a fresh frame, so a lambda knows an outer variable only if it captures
    // it. The outer frame returns at the end.
    Frame outer = std::exchange(frame_, {.name = name, .results = CountResults(function)});
    // Defaults are built before the parameters enter the frame, so a name used in a default is
    // looked up as a global and not as a neighbouring parameter.
    const Tree parameters = Parameters(function.params);
    for (const Params* list : {&function.params, &function.captures}) {
      for (const Param& param : *list) frame_.variables.insert(param.name);
    }
    const auto decl = With<Record>({parameters, OfType<AST_Block>(EnumBlock::FUNC, Statements(function.body))});
    decl->nname1 = HashOf(name);
    decl->nname2 = HashOf(module_.name);
    decl->name = module_.name + "." + name;  // Texts must be unique across modules, as lookups fall back on them.
    frame_ = std::move(outer);
    return decl;
  }

  Tree Parameters(const Params& params) {
    TreeList list;
    bool has_defaults = false;
    for (const Param& param : params) {
      // Here has_defaults still tells of the previous parameter, so (a, b = 1, c) fails at c.
      // WithArguments relies on the defaults being the last parameters.
      if (has_defaults && !param.default_value) Fail("'{}' follows a default, so it needs one too", param.name);
      has_defaults = param.default_value.has_value();
      const auto decl = Named<AST_VarDecl>(param.name, param.is_ref);
      if (has_defaults) decl->children.push_back(Value(*param.default_value));
      list.push_back(decl);
    }
    return Chain(std::move(list));
  }

  TreeList Statements(const Nodes& nodes) {
    TreeList list;
    for (const Node& node : nodes) list.push_back(Statement(node));
    return list;
  }

  TreeList Values(std::span<const Node> nodes) {
    TreeList list;
    for (const Node& node : nodes) list.push_back(Value(node));
    return list;
  }

  Tree Statement(const Node& node) {
    // A statement must leave no values behind. A call with two results becomes the call and two
    // pops; for an Invoke the number is unknown and taken as zero.
    const int unused = node.kind == Kind::Invoke ? 0 : CountValues(node);
    if (unused == 0) return TreeOf(node);
    TreeList parts{TreeOf(node)};
    // All the added elements refer to one pop record, so it must not be changed for one of them
    // alone.
    parts.resize(1 + unused, New<AST_PopValue>());
    return Chain(std::move(parts));
  }

  Tree Value(const Node& node, int wanted = 1) {
    // An Invoke is taken to give as many values as its user wants, since nothing here can check
    // it.
    const int count = node.kind == Kind::Invoke ? wanted : CountValues(node);
    if (count != wanted) Fail("'{}' gives {} values where {} are needed", node.name.text, count, wanted);
    return TreeOf(node);
  }

  int CountValues(const Node& node) {
    // Moves first, so that a failed lookup of the callee is reported at this call.
    MoveTo(node.name);
    switch (node.kind) {
      case Kind::Call:
      case Kind::MethodCall: return Callee(node).results;
      // Only an EVAL block counts as a value; the comparison gives 1 for it and 0 for other
      // blocks.
      case Kind::Block: return EnumBlock{node.variant} == EnumBlock::EVAL;
      case Kind::Set:
      case Kind::Declare:
      case Kind::Increment:
      case Kind::Discard:
      case Kind::Return:
      case Kind::Break: return 0;
      // Omitted and Pair also count as one value here, which lets them through to TreeOf, where
      // they fail.
      default: return 1;
    }
  }

  Tree TreeOf(const Node& node) {
    // Needed even after CountValues, because Statement and Value skip that for an Invoke.
    MoveTo(node.name);
    const std::string& name = node.name.text;
    switch (node.kind) {
      case Kind::Literal: return Literal(node);
      case Kind::Variable: CheckVariable(name); return Access(EnumCall::VAR, name);
      case Kind::Field: return FieldAccess(node, EnumCall::MVAR);
      case Kind::Element: return ElementAccess(node, EnumCall::ARR_IDX);
      case Kind::Unary: return OfType<AST_UnaryOpExp>(node.variant, Values(node.children));
      case Kind::Binary: return OfType<AST_BinaryOpExp>(node.variant, Values(node.children));
      case Kind::Cast: return Cast(node);
      case Kind::Array: return ArrayLiteral(node);
      case Kind::Object: return ObjectLiteral(node);
      case Kind::FunctionName: return Reference(EnumCall::FUNC2VAR, name, Callee(node));
      case Kind::Lambda: return LambdaOf(*node.lambda);
      case Kind::Call: return FunctionCall(node);
      case Kind::MethodCall: return MethodCall(node);
      case Kind::Invoke: return ValueCall(node);
      case Kind::Set: return Assignment(node);
      // The name is known from here on, so later reads don't look for a global.
      case Kind::Declare: frame_.variables.insert(name); return Named<AST_VarDecl>(name);
      case Kind::Increment: return IncrementOf(name);
      case Kind::Discard: return Chain({Value(node.children[0]), New<AST_PopValue>()});
      case Kind::Return: return ReturnOf(node);
      case Kind::Break: return New<AST_Break>();
      case Kind::Block: return BlockOf(node);
      // WithArguments and ObjectLiteral deal with these two themselves, so reaching this point
      // means that one stands in the wrong place.
      case Kind::Omitted:
      case Kind::Pair: break;
    }
    Fail("Default() can only stand for an argument that has a default");
  }

  static Tree Literal(const Node& node) {
    const auto literal = New<AST_Literal>();
    literal->type = EnumLiteral{node.variant};
    literal->nval = node.number;
    literal->sval = node.name.text;
    return literal;
  }

  Tree Cast(const Node& node) {
    const auto cast = With<AST_TypeCast>(Values(node.children));
    cast->ntype = HashOf(node.name.text);
    cast->type = node.name.text;
    return cast;
  }

  Tree ArrayLiteral(const Node& node) {
    const auto array = New<AST_JsonArr>();
    array->ntype = HashOf(kArrayClass);
    for (const Node& element : node.children) {
      // Separates the elements: three of them give five children, with no AST_JsonArrAddItem after
      // the last.
      if (!array->children.empty()) array->children.push_back(New<AST_JsonArrAddItem>());
      array->children.push_back(Value(element));
    }
    return array;
  }

  Tree ObjectLiteral(const Node& node) {
    Import(library_.ModuleOfClass(node.name.text));
    const auto object = New<AST_JsonObj>();
    object->ntype = HashOf(node.name.text);
    for (const Node& field : node.children) {
      library_.CheckField(node.name.text, field.name.text, /*for_writing=*/true);
      const auto pair = Named<AST_JsonPair>(field.name.text);
      pair->scope_ntype = object->ntype;
      pair->children = Values(field.children);
      object->children.push_back(pair);
    }
    return object;
  }

  void CheckVariable(const std::string& name) {
    // A name that the frame lacks must be a global of some module, or the lookup fails.
    if (!frame_.variables.contains(name)) Import(&library_.ModuleOfGlobal(name));
  }

  Ref<AST_Call> Access(EnumCall type, const std::string& name, const std::string& class_name = "") const {
    const auto access = OfType<AST_Call>(type);
    access->nname1 = HashOf(name);
    access->name = name;
    access->scope_ntype = HashOf(class_name);
    access->line_num = where_.line();
    return access;
  }

  Tree FieldAccess(const Node& node, EnumCall type) {
    const auto [class_name, field] = SplitMember(node.name.text);
    library_.CheckField(class_name, field, /*for_writing=*/type == EnumCall::MVARW);
    Import(library_.ModuleOfClass(class_name));
    // The object's value comes before the access that uses it.
    return Chain({Value(node.children[0]), Access(type, field, class_name)});
  }

  Tree ElementAccess(const Node& node, EnumCall type) {
    // The children are the array and the index; both are evaluated ahead of the access, which has
    // no name of its own.
    return Chain({Chain(Values(node.children)), Access(type, "", kArrayClass)});
  }

  Tree IncrementOf(const std::string& name) {
    CheckVariable(name);
    const auto increment = New<AST_Inc>();
    increment->nname = HashOf(name);
    return increment;
  }

  Tree Assignment(const Node& node) {
    const Node& source = node.children.back();
    Nodes targets(node.children.begin(), node.children.end() - 1);
    // The value is built before Write adds the targets to the frame. In Set("x", "x"_v + 1), with
    // x not yet known in the function, the right side therefore means the global and the left side
    // a new local.
    TreeList parts{Value(source, static_cast<int>(targets.size()))};
    // A bound function leaves its first result on top, and a script's its last.
    const bool is_bound = source.kind == Kind::MethodCall || (source.kind == Kind::Call && !Callee(source).function);
    // Each write takes the top value. For targets a and b, a script's second result lies on top,
    // so b must be written first; a bound function's results already come in the order a, b.
    if (!is_bound) std::ranges::reverse(targets);
    for (const Node& target : targets) parts.push_back(Write(target));
    return Chain(std::move(parts));
  }

  Tree Write(const Node& target) {
    if (target.kind == Kind::Field) return FieldAccess(target, EnumCall::MVARW);
    if (target.kind == Kind::Element) return ElementAccess(target, EnumCall::ARR_IDXW);
    // A bare "x" arrives as a text literal. Number, boolean and null literals have no text and are
    // refused.
    const bool is_name = (target.kind == Kind::Variable || target.kind == Kind::Literal) && !target.name.text.empty();
    if (!is_name) Fail("only a variable, a field or an element can be set");
    frame_.variables.insert(target.name.text);
    return Access(EnumCall::VARW, target.name.text);
  }

  Signature Callee(const Node& call) const {
    if (call.kind != Kind::MethodCall) return library_.FindFunction(call.name.text, module_);
    const auto [class_name, method] = SplitMember(call.name.text);
    return library_.FindMethod(class_name, method);
  }

  Ref<AST_Call> Reference(EnumCall type, const std::string& name, const Signature& callee) {
    // A bound function goes by its name alone. A script's gets the hashes of function and module,
    // and a text such as "cat.nap", even when the call just says "nap".
    if (!callee.function) return Access(type, name);
    Import(callee.module);
    const auto reference = Access(type, callee.function->name.text);
    reference->nname2 = HashOf(callee.module->name);
    reference->name = callee.module->name + "." + reference->name;
    return reference;
  }

  Tree FunctionCall(const Node& node) {
    const Signature callee = Callee(node);
    return WithArguments(Reference(EnumCall::FUNC, node.name.text, callee), callee, node.children);
  }

  Tree MethodCall(const Node& node) {
    const auto [class_name, method] = SplitMember(node.name.text);
    // Child 0 is the object, so the arguments start at child 1.
    const Tree call =
        WithArguments(Access(EnumCall::MFUNC, method, class_name), Callee(node), std::span(node.children).subspan(1));
    return Chain({Value(node.children[0]), call});
  }

  Tree ValueCall(const Node& node) {
    const auto args = std::span(node.children).subspan(1);
    // The signature is made from the arguments themselves, so the count fits and no defaults come
    // into play.
    const Tree call =
        WithArguments(Access(EnumCall::FUNC_PTR_POP, ""), {.params = static_cast<int>(args.size())}, args);
    return Chain({Value(node.children[0]), call});
  }

  Tree WithArguments(const Ref<AST_Call>& call, const Signature& callee, std::span<const Node> args) {
    const int given = static_cast<int>(args.size());
    // Defaults come last, so three parameters with two defaults need one argument and take up to
    // three.
    const int required = callee.params - callee.defaults;
    if (given < required || given > callee.params) {
      Fail("'{}' takes {} to {} arguments, not {}", call->name, required, callee.params, given);
    }
    for (int i = 0; i < callee.params; ++i) {
      // One number collects a bit for each default used and, by increments, the count of arguments
      // given. For (a, b = 1, c = 2) called with (5, Default(), 7), it gets the bit for default 0
      // and a count of 2. Default() for a required parameter goes on to Value and fails.
      if (i >= required && (i >= given || args[i].kind == Kind::Omitted)) {
        call->cargs_bits |= FuncArgsInfo::DefaultArgBit(i - required);
        continue;
      }
      // A field passed by reference gets its own kind of access; other arguments are built as
      // plain values.
      const bool shares_field = callee.function && callee.function->params[i].is_ref && args[i].kind == Kind::Field;
      call->children.push_back(shares_field ? FieldAccess(args[i], EnumCall::MVARREF) : Value(args[i]));
      ++call->cargs_bits;
    }
    return call;
  }

  Tree ReturnOf(const Node& node) {
    // The first Return has set the number: if it gives two values, a later Return() fails.
    if (std::ssize(node.children) != frame_.results) Fail("'{}' must always return as many values", frame_.name);
    return With<AST_Return>(Values(node.children));
  }

  Tree BlockOf(const Node& node) {
    using enum EnumBlock;
    const EnumBlock type{node.variant};
    const bool has_conditions = type == IF || type == WHILE;
    const bool has_branches = has_conditions || type == PARAL || type == PARAL_ALL || type == PRIO || type == NOT;
    TreeList children;
    for (size_t i = 0; i < node.children.size(); ++i) {
      // Conditions have even positions and a body after them. With five children, 0 and 2 are
      // conditions, while 4 has nothing after it and is the Else body.
      const bool is_condition = has_conditions && i % 2 == 0 && i + 1 < node.children.size();
      const Tree child = is_condition ? Value(node.children[i]) : Statement(node.children[i]);
      // In these blocks a child's position gives its meaning, so a statement of several parts must
      // not spread over more than one.
      children.push_back(has_branches ? AsOneNode(child) : child);
    }
    return OfType<AST_Block>(type, std::move(children));
  }

  const Module& module_;
  const ScriptLibrary& library_;
  // Make puts this ahead of error messages, and Access stores its line in the calls it makes.
  std::source_location where_;
  Frame frame_;
  std::set<uint32_t> imports_;
  int lambdas_ = 0;
};

}  // namespace

Trees MakeTrees(std::span<const Module> modules, BaseScope& bound) {
  // The library sees all modules before the first tree is made, so modules can use each other
  // whatever their order.
  const ScriptLibrary library(modules, bound);
  std::set<uint32_t> ids;
  Trees trees;
  for (const Module& module : modules) {
    // Modules are told apart by hash, so two different names with the same hash are refused as
    // well.
    if (!ids.insert(HashOf(module.name)).second) Fail("the script module '{}' is defined twice", module.name);
    trees.push_back(TreeMaker(module, library).Make());
  }
  return trees;
}

}  // namespace script
