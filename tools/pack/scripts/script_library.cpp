/*
 * Resolves the names that scripts use, first among the modules' own declarations and then, or for
 * methods only, in the scope that the game binds. Functions of either origin become a Signature,
 * so that callers can count arguments and results alike. Classes and globals lead back to their
 * module, which tells the tree maker what to import. Lookups scan the modules in their given
 * order, so the first match wins.
 */
#include "pack/scripts/script_library.h"

#include "script/runtime/symbols/class_symbols.h"
#include "script/runtime/symbols/func_symbols.h"

namespace script {
namespace {

using tql::Fail;

// Goes depth first, in written order, through nested blocks too. A lambda's body hangs on `lambda`
// and not in `children`, so its Returns are not mistaken for the function's.
const Node* FindReturn(const Nodes& nodes) {
  for (const Node& node : nodes) {
    if (node.kind == Node::Kind::Return) return &node;
    if (const Node* inner = FindReturn(node.children)) return inner;
  }
  return nullptr;
}

// The results are counted from the return type's text: "void" gives 0, "int" gives 1, and
// "int,float" has one comma and gives 2.
Signature SignatureOf(const tql::FuncBindSymbol& function) {
  const std::string& types = function.GetFuncType().ret_type().name.s;
  return {.params = function.args().Count(),
          .defaults = function.def_args_num,
          .results = types == "void" ? 0 : static_cast<int>(std::ranges::count(types, ',')) + 1};
}

Signature SignatureOf(const Function& function, const Module& module) {
  const auto has_default = [](const Param& param) { return param.default_value.has_value(); };
  return {.params = static_cast<int>(function.params.size()),
          .defaults = static_cast<int>(std::ranges::count_if(function.params, has_default)),
          .results = CountResults(function),
          .module = &module,
          .function = &function};
}

}  // namespace

int CountResults(const Function& function) {
  const Node* first = FindReturn(function.body);
  // Without a Return there are no results. ReturnOf in the tree maker holds the function's other
  // Returns to this number.
  return first ? static_cast<int>(first->children.size()) : 0;
}

Signature ScriptLibrary::FindFunction(const std::string& name, const Module& caller) const {
  // The caller's own functions come first, so they hide a bound function of the same name.
  if (const Function* own = caller.FindFunction(name)) return SignatureOf(*own, caller);
  if (const auto bound = bound_.resolve(name).As<tql::FuncBindSymbol>()) return SignatureOf(*bound);
  for (const Module& module : modules_) {
    // For "cat.nap", the prefix "cat." fits module "cat" and leaves "nap". A fitting prefix
    // without the function doesn't end the search, since a module's name may itself contain a dot.
    if (!name.starts_with(module.name + ".")) continue;
    if (const Function* other = module.FindFunction(name.substr(module.name.size() + 1))) {
      return SignatureOf(*other, module);
    }
  }
  Fail("unknown function '{}'", name);
}

Signature ScriptLibrary::FindMethod(const std::string& class_name, const std::string& method) const {
  const auto function = FindBoundMember(class_name, method).As<tql::FuncBindSymbol>();
  if (!function) Fail("'{}.{}' is no method", class_name, method);
  return SignatureOf(*function);
}

void ScriptLibrary::CheckField(const std::string& class_name, const std::string& field, bool for_writing) const {
  // A script class is searched before its parent, which may be another script class or a bound
  // one. Its own fields can be written; only bound fields can be read-only.
  if (const Module::ClassSource* source = FindScriptClass(class_name).second) {
    if (std::ranges::count(source->fields, field, &Module::ClassField::name) > 0) return;
    if (source->parent.empty()) Fail("class {} has no member '{}'", class_name, field);
    return CheckField(source->parent, field, for_writing);
  }
  const auto symbol = FindBoundMember(class_name, field).As<tql::FieldSymbol>();
  if (!symbol) Fail("'{}.{}' is no field", class_name, field);
  if (for_writing && !symbol->setter) Fail("'{}.{}' is read-only", class_name, field);
}

const Module* ScriptLibrary::ModuleOfClass(const std::string& name) const {
  const Module* module = FindScriptClass(name).first;
  // Null is returned only once the class is known to be bound, so a misspelt name fails here.
  if (!module && !bound_.resolve(name).Is<tql::ClassSymbol>()) Fail("unknown class '{}'", name);
  return module;
}

const Module& ScriptLibrary::ModuleOfGlobal(const std::string& name) const {
  for (const Module& module : modules_) {
    if (std::ranges::any_of(module.globals, [&](const auto& global) { return global.first.text == name; })) {
      return module;
    }
  }
  Fail("unknown variable '{}'", name);
}

std::pair<const Module*, const Module::ClassSource*> ScriptLibrary::FindScriptClass(const std::string& name) const {
  for (const Module& module : modules_) {
    for (const Module::ClassSource& source : module.classes) {
      if (source.name.text == name) return {&module, &source};
    }
  }
  // Two null pointers mean that no script declares the class; callers then turn to the bound
  // scope.
  return {};
}

engine::Ref<tql::Symbol> ScriptLibrary::FindBoundMember(const std::string& class_name,
                                                        const std::string& member) const {
  const auto owner = bound_.resolve(class_name).As<tql::ClassSymbol>();
  // A name without a dot mostly ends up here, as SplitMember then gives the whole name as the
  // class.
  if (!owner) Fail("unknown class '{}'; a member is written 'Class.member'", class_name);
  engine::Ref<tql::Symbol> symbol = owner->ResolveMember(member);
  if (!symbol) Fail("class {} has no member '{}'", class_name, member);
  return symbol;
}

}  // namespace script
