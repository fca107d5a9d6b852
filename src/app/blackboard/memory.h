// The game's handle on one blackboard. A change does not mark the game for saving.
#pragma once

#include "core/entity.h"
#include "script/runtime/blackboard/memory_scope.h"

namespace mochi {

struct DataVar;

class Memory : public EntityComponent {
 public:
  // Binds to the scope, or to a new one, and clears it.
  void Init(Ref<MemoryScope> scope_ = nullptr);
  void Clear() { scope->Clear(); }
  // Harmless before Init.
  void Purge();
  void OnRelease() override { Purge(); }

  void Set(const VarName& key, memory::DynVal val) { scope->Set(key, std::move(val)); }
  // In single precision. A missing variable counts as 0.
  void Add(const VarName& key, float delta) { Set(key, GetOr(key, 0).f() + delta); }
  void Unset(const VarName& key) { scope->Unset(key); }

  bool IsSet(const VarName& key) const { return scope->vars().contains(key.n); }
  bool TryGet(const VarName& key, memory::DynVal& val) const { return scope->TryGet(key, val); }
  memory::DynVal GetOr(const VarName& key, const memory::DynVal& def) const;
  // Throws when it is not set.
  memory::DynVal Get(const VarName& key) const;

  // Names' texts, the further parts of vectors, and lists are not kept.
  void Save(std::vector<DataVar>& rows) const;
  void Load(const std::vector<DataVar>& rows);

  Ref<MemoryScope> scope;
};

// The names of variables that several parts of the game share.
namespace EnvVars {

inline constexpr char ADS_LAST_SHOW_TS[] = "ADS_LAST_SHOW_TS";

}  // namespace EnvVars
}  // namespace mochi
