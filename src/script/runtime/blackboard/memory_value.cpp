/*
 * Makes blackboard values from lists, objects and saved data, and renders them as text, with
 * Describe building on the checked list access and on ToString.
 */
#include "script/runtime/blackboard/memory_value.h"

namespace mochi::memory {

const DynVal DynVal::zero = 0;
const DynVal DynVal::one = 1;

DynVal::DynVal(const Ref<List>& list) : o_(list) {}

DynVal DynVal::MakeList() { return New<List>(); }

DynVal DynVal::MakeGeneric(Ref<Object> object) {
  DynVal value;
  value.o_ = std::move(object);
  return value;
}

DynVal DynVal::FromStored(double number, const std::string& text) {
  DynVal value = text.empty() ? DynVal() : DynVal(text);
  // Only the first part is set: a stored 5 gives 5;0;0;0, unequal to DynVal(5), which holds
  // 5;5;5;5.
  value.parts_.x = number;
  return value;
}

Ref<List> DynVal::a() const {
  Error::Verify(!o_.is_set() || o_.Is<List>(), "The value is not a list");
  return o_.As<List>();
}

std::string DynVal::ToString() const {
  if (s_) return *s_;
  return o_.is_set() ? "<LIST>" : Format("{0};{1};{2};{3}", parts_.x, parts_.y, parts_.z, parts_.w);
}

std::string DynVal::Describe() const {
  if (s_) return "(s)" + *s_;
  // A list of three items gives "(a)3", a default value "(n)0;0;0;0".
  return o_.is_set() ? Format("(a){0}", a()->items.size()) : "(n)" + ToString();
}

}  // namespace mochi::memory
