/*
 * Saves and restores a blackboard scope as flat rows, and reads single variables with a default or
 * an exception. Variables live in the scope, so other holders of it see each change.
 */
#include "app/blackboard/memory.h"

#include "app/g.h"
#include "data/saved/player_rows.h"

namespace mochi {

void Memory::Init(Ref<MemoryScope> scope_) {
  scope = scope_ ? std::move(scope_) : New<MemoryScope>();
  Clear();
}

void Memory::Purge() {
  if (scope) Clear();
}

memory::DynVal Memory::GetOr(const VarName& key, const memory::DynVal& def) const {
  memory::DynVal val;
  return TryGet(key, val) ? val : def;
}

memory::DynVal Memory::Get(const VarName& key) const {
  memory::DynVal val;
  if (!TryGet(key, val)) Error::Throw("No such variable: " + key.Describe());
  return val;
}

void Memory::Save(std::vector<DataVar>& rows) const {
  rows.clear();
  for (const auto& [id, variable] : scope->vars()) {
    // A variable without text is stored with an empty string.
    rows.push_back(
        {.player_id = G::PLAYER_ID(), .id = id, .value = variable.val.n(), .str_value = variable.val.s().value_or("")});
  }
}

void Memory::Load(const std::vector<DataVar>& rows) {
  // Variables that the rows do not mention are gone after loading.
  Clear();
  for (const DataVar& row : rows) Set(VarName(row.id, ""), memory::DynVal::FromStored(row.value, row.str_value));
}

}  // namespace mochi
