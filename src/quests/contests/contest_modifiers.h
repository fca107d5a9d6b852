// Modifiers that a contest lays on a value for as long as it runs: at present only the maximum of lives.
#pragma once

#include "config/contests.h"
#include "core/disposable.h"
#include "core/prelude.h"

namespace mochi {

// Disposing it takes the modifier out again; a second time does nothing.
using IModifierHandler = Disposable;

// One step of the fold of a ModifiableValue: adds or subtracts `modifier_value`.
template <class T>
class Modifier : public Object {
 public:
  using Func = T (*)(T, T);

  Modifier(EnumModifierType type, T modifier_value, Func add_func, Func sub_func)
      : type(type), modifier_value(modifier_value), add_func_(add_func), sub_func_(sub_func) {}

  T Modify(T value) const {
    switch (type) {
      case EnumModifierType::SUB: return sub_func_(value, modifier_value);
      case EnumModifierType::ADD: return add_func_(value, modifier_value);
    }
    throw std::out_of_range(Format("Unsupported modifier type = {0}", static_cast<int32_t>(type)));
  }

  const EnumModifierType type;
  const T modifier_value;

 private:
  Func add_func_;
  Func sub_func_;
};

namespace UintModifier {

// Adding wraps as unsigned arithmetic does; subtracting stops at 0.
uint32_t uint_add_func(uint32_t a, uint32_t b);
uint32_t uint_sub_func(uint32_t a, uint32_t b);

Ref<Modifier<uint32_t>> Make(EnumModifierType type, uint32_t modifier_value);

}  // namespace UintModifier

namespace ModifierExtensions {

// Lays it on the maximum of lives and takes away the lives above the new maximum. Disposing the handle gives none back.
IModifierHandler Apply(const ConfModifier& conf_modifier);
// "2" for ADD 2, "-2" for SUB 2, and the empty text for none.
std::string Format(const ConfModifier* conf_modifier);

}  // namespace ModifierExtensions
}  // namespace mochi
