// A value that others raise and lower for a while: an initial one, folded through a list of modifiers in order.
#pragma once

#include "core/disposable.h"
#include "core/prelude.h"

namespace mochi {

template <class T>
class ModifiableValue : public Object {
 public:
  using Modifier = std::function<T(T)>;

  explicit ModifiableValue(T initial_value) : initial_value_(initial_value) {}

  T GetValue() const {
    if (!value_) {
      T value = initial_value_;
      for (const auto& [id, modify] : modifiers_) value = modify(value);
      value_ = value;
    }
    return *value_;
  }

  // It holds until the handle is disposed.
  [[nodiscard]] Disposable AddModifier(Modifier modifier) {
    modifiers_.emplace(++last_id_, std::move(modifier));
    value_.reset();
    return RemoveHandler{this, last_id_};
  }

 private:
  struct RemoveHandler {
    void Dispose() {
      owner->modifiers_.erase(id);
      owner->value_.reset();
    }

    Ref<ModifiableValue> owner;
    int id;
  };

  T initial_value_;
  mutable std::optional<T> value_;
  std::map<int, Modifier> modifiers_;
  int last_id_ = 0;
};

}  // namespace mochi
