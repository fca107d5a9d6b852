/*
 * Builds the nodes that need more than one expression, and keeps the registry of script modules. A
 * ScriptModule only registers its name and function; All later runs these functions to fill the
 * modules.
 */
#include "pack/scripts/script_builder.h"

namespace script {
namespace {

using Registry = std::multimap<std::string, void (*)(Module&)>;

}  // namespace

// An If keeps conditions and bodies in turn: with one ElseIf and an Else its children are
// condition, body, condition, body, body. The unpaired last child marks the Else, so nothing may
// be added after it.
Node Node::ElseIf(Node condition, Nodes body) const {
  Node longer = *this;
  longer.children.push_back(std::move(condition));
  longer.children.push_back(Seq(std::move(body)));
  return longer;
}

Node Node::Else(Nodes body) const {
  Node longer = *this;
  longer.children.push_back(Seq(std::move(body)));
  return longer;
}

Param ByRef(const char* name) {
  Param param(name);
  param.is_ref = true;
  return param;
}

Node Make(Name class_name, const std::vector<std::pair<Name, Node>>& fields) {
  Node object(Node::Kind::Object, std::move(class_name));
  for (const auto& [field, value] : fields) object.children.push_back({Node::Kind::Pair, field.text, {value}});
  return object;
}

Node Lambda(Params captures, Params params, Nodes body) {
  Node node(Node::Kind::Lambda, "");
  node.lambda = std::make_shared<Function>(Function{"", std::move(params), std::move(body), std::move(captures)});
  return node;
}

Node Set(Node target, Node value, std::source_location where) {
  return SetEach({std::move(target)}, std::move(value), where);
}

Node SetEach(Nodes targets, Node call, std::source_location where) {
  // The value goes last, where TreeMaker's Assignment looks for it.
  targets.push_back(std::move(call));
  return {Node::Kind::Set, Name("", where), std::move(targets)};
}

const Function* Module::FindFunction(std::string_view function_name) const {
  // Gives the first of several functions with one name; TreeMaker finds duplicates by this.
  const auto found = std::ranges::find_if(functions, [&](const Function& f) { return f.name.text == function_name; });
  return found == functions.end() ? nullptr : &*found;
}

ScriptModule::ScriptModule(std::string name, void (*declare)(Module& m)) {
  // The multimap keeps modules with equal names, so that MakeTrees can reject them.
  engine::Immortal<Registry>().emplace(std::move(name), declare);
}

std::vector<Module> ScriptModule::All() {
  std::vector<Module> modules;
  for (const auto& [name, declare] : engine::Immortal<Registry>()) declare(modules.emplace_back(Module{.name = name}));
  return modules;
}

}  // namespace script
