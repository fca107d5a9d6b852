/*
 * Resolves type references on demand and stores symbols under both the number and the text of
 * their names. A separate list keeps the symbols in the order of their definition.
 */
#include "script/runtime/symbols/symbol.h"

#include "script/runtime/interpreter.h"
#include "script/runtime/symbols/scope.h"

namespace tql {

Ref<Type> TypeRef::Get() const {
  // Only a type that was found is kept; while it is null, each call looks again, so a type may be
  // defined after it is mentioned.
  if (!type_ && !IsEmpty()) {
    const Ref<BaseScope> scope = bindings_ ? Ref(bindings_) : Interpreter::instance().symbols;
    type_ = CheckedCast<Type>(scope->resolve(name));
  }
  return type_;
}

std::string Symbol::ToString() const {
  const std::string prefix = scope ? scope->GetScopeName().ToString() + "." : "";
  return ::fmt::format("<{}{}:{}>", prefix, name.ToString(), type.name.s);
}

Ref<Symbol> SymbolsDictionary::Find(const HashedName& key) const {
  if (const auto found = hash2symb_.find(key.n); found != hash2symb_.end()) return found->second;
  if (const auto found = str2symb_.find(key.s); found != str2symb_.end()) return found->second;
  return nullptr;
}

void SymbolsDictionary::VerifyIsNew(const Symbol& symbol) const {
  if (Contains(symbol.name)) Fail<UserError>("{}: already defined symbol '{}'", symbol.Location(), symbol.name.s);
}

void SymbolsDictionary::Add(const Ref<Symbol>& symbol) {
  // Checked before anything is written, so a duplicate leaves both maps and the list as they were.
  VerifyIsNew(*symbol);
  // Symbols without text are found by number alone.
  if (!symbol->name.s.empty()) str2symb_[symbol->name.s] = symbol.get();
  hash2symb_[symbol->name.n] = symbol.get();
  list_.push_back(symbol);
}

std::vector<std::string> SymbolsDictionary::GetStringKeys() const {
  std::vector<std::string> keys;
  for (const Ref<Symbol>& symbol : list_) keys.push_back(symbol->name.s);
  return keys;
}

std::string SymbolsDictionary::ToString() const { return ::fmt::to_string(::fmt::join(GetStringKeys(), ",")); }

}  // namespace tql
