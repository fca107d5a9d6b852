// The names and the parts of syntax-tree records.
#pragma once

#include <span>

#include "script/runtime/ast/ast.h"
#include "script/runtime/hashed_name.h"

namespace tql::AST_Util {

// Empty for null, and for a record that cannot have any.
inline std::span<const Ref<AST_Base>> GetChildren(const AST_Base* node) {
  // A null pointer casts to null, so it takes the same path as a record without children.
  const auto* parent = dynamic_cast<const AST*>(node);
  return parent ? std::span(parent->children) : std::span<const Ref<AST_Base>>();
}

// Null when there is none.
inline AST_Base* ChildAt(const AST& node, size_t index) {
  return index < node.children.size() ? node.children[index].get() : nullptr;
}

// Child 0 holds the parameters and child 1 the body. If one is absent, fparams is empty or block
// is null.
inline std::span<const Ref<AST_Base>> fparams(const AST_FuncDecl& decl) { return GetChildren(ChildAt(decl, 0)); }
inline AST* block(const AST_FuncDecl& decl) { return dynamic_cast<AST*>(ChildAt(decl, 1)); }

inline int GetDefaultArgsNum(const AST_FuncDecl& decl) {
  // A parameter's child is its default value, so f(a, b = 1, c = 2) counts 2.
  const auto has_default = [](const Ref<AST_Base>& param) { return !GetChildren(param.get()).empty(); };
  return static_cast<int>(std::ranges::count_if(fparams(decl), has_default));
}

// The flag lies above the 28 bits of the name, so both fit in one number: 0x20000005 is name 5, by
// reference.
inline bool IsRef(const AST_UseParam& param) { return param.nname & kByRefBit; }
inline bool IsRef(const AST_VarDecl& decl) { return decl.nname & kByRefBit; }

inline HashedName Name(const AST_FuncDecl& decl) { return {decl.nname1, decl.nname2, decl.name}; }
inline HashedName Name(const AST_ClassDecl& decl) { return {decl.nname, decl.name}; }
inline HashedName ParentName(const AST_ClassDecl& decl) { return {decl.nparent, decl.parent}; }
inline HashedName Name(const AST_EnumDecl& decl) { return {decl.nname, decl.name}; }
// Without the mask, a by-reference variable would differ in name from the same variable by value.
inline HashedName Name(const AST_UseParam& param) { return {param.nname & kNameBits, param.name}; }
inline HashedName Name(const AST_VarDecl& decl) { return {decl.nname & kNameBits, decl.name}; }
inline HashedName Name(const AST_Call& call) { return {call.nname1, call.nname2, call.name}; }
inline HashedName Name(const AST_New& node) { return {node.ntype, node.type}; }
inline HashedName Name(const AST_JsonPair& pair) { return {pair.nname, pair.name}; }

// The module fills the high half: module 2 and function 7 give 0x0000000200000007. ScriptNode
// resolves its function by this key.
inline uint64_t nname(const AST_Call& call) { return uint64_t{call.nname2} << 32 | call.nname1; }
// The key under which the called function's nodes are pooled.
inline uint64_t FuncId(const AST_Call& call) {
  // With no module, the class takes the high half, which keeps members of the same name in two
  // classes apart.
  return uint64_t{call.nname2 != 0 ? call.nname2 : call.scope_ntype} << 32 | call.nname1;
}

inline Ref<AST_UseParam> New_UseParam(const HashedName& name, bool is_ref) {
  auto param = New<AST_UseParam>();
  // The flag joins the low 32 bits of the name; IsRef and Name take the two apart again.
  param->nname = static_cast<uint32_t>(name.n) | (is_ref ? kByRefBit : 0);
  // Outside debug mode the text stays empty, so code must tell parameters apart by nname.
  if (Util::DEBUG_) param->name = name.s;
  return param;
}

}  // namespace tql::AST_Util
