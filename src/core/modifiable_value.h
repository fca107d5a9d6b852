// A value that others raise and lower for a while: an initial one, folded through a list of modifiers in order.
#pragma once

#include "core/disposable.h"
#include "core/prelude.h"

namespace mochi {

template <class T>
class ModifiableValue : public Object {
 public:
  using Modifier = std::function<T(T)>;

  explicit ModifiableValue(T initial_value) : initial_value_(initial_value), value_(initial_value) {}

  // Folds again only on the first read after the list changed.
  T GetValue() const {
    if (recalculate_) {
      T value = initial_value_;
      for (const auto& [id, modify] : modifiers_) value = modify(value);
      value_ = value;
      recalculate_ = false;
    }
    return value_;
  }

  // It holds until the handle is disposed; a second disposal removes nothing.
  [[nodiscard]] Disposable AddModifier(Modifier modifier) {
    const int id = ++last_id_;
    modifiers_.emplace_back(id, std::move(modifier));
    recalculate_ = true;
    return RemoveHandler{[self = Ref<ModifiableValue>(this), id] { self->RemoveModifier(id); }};
  }

 private:
  struct RemoveHandler {
    void Dispose() { on_dispose(); }

    std::function<void()> on_dispose;
  };

  void RemoveModifier(int id) {
    const auto found = std::ranges::find(modifiers_, id, &std::pair<int, Modifier>::first);
    if (found != modifiers_.end()) modifiers_.erase(found);
    recalculate_ = true;
  }

  T initial_value_;
  mutable T value_;
  mutable bool recalculate_ = true;
  // In the order they were added.
  std::vector<std::pair<int, Modifier>> modifiers_;
  int last_id_ = 0;
};

}  // namespace mochi
