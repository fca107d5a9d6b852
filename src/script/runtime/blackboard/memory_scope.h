// A blackboard: named values that no model owns, in the order they were first set.
#pragma once

#include "core/containers/ordered_map.h"
#include "script/runtime/blackboard/memory_value.h"
#include "script/runtime/blackboard/var_name.h"

namespace mochi {

class MemoryScope : public Object {
 public:
  struct Variable {
    VarName key;
    memory::DynVal val;
  };

  void Set(const VarName& key, memory::DynVal val) { vars_[key.n] = {key, std::move(val)}; }
  // A miss gives the empty value.
  bool TryGet(const VarName& key, memory::DynVal& val) const {
    const auto found = vars_.find(key.n);
    val = found == vars_.end() ? memory::DynVal() : found->second.val;
    return found != vars_.end();
  }
  void Unset(const VarName& key) { vars_.erase(key.n); }
  void Clear() { vars_.clear(); }

  const OrderedMap<uint32_t, Variable>& vars() const { return vars_; }

 private:
  OrderedMap<uint32_t, Variable> vars_;
};

}  // namespace mochi
