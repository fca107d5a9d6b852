// A blackboard's value: a text if it has one, else a list or object if it has one, else a number or vector.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace mochi::memory {

class List;

class DynVal {
 public:
  static const DynVal zero, one;

  DynVal() = default;
  // A number fills all four parts.
  template <class Number>
    requires std::is_arithmetic_v<Number>
  DynVal(Number number) : parts_(static_cast<double>(number)) {}
  DynVal(Vec3 vector) : parts_(vector, 0) {}
  DynVal(Vec4 vector) : parts_(vector) {}
  DynVal(std::string text) : s_(std::move(text)) {}
  DynVal(const char* text) : s_(text) {}
  DynVal(const Ref<List>& list);
  static DynVal MakeList();
  static DynVal MakeGeneric(Ref<Object> object);
  // As the saved game keeps a value: the first part, and a text unless it is empty.
  static DynVal FromStored(double number, const std::string& text);

  double n() const { return parts_.x; }
  float f() const { return static_cast<float>(n()); }
  int32_t i() const { return ToInt(n()); }
  uint32_t u() const { return ToInt<uint32_t>(n()); }
  Vec3 vec3() const { return parts_; }
  Vec4 vec4() const { return parts_; }
  const std::optional<std::string>& s() const { return s_; }
  const Ref<Object>& o() const { return o_; }
  // Unset without an object. Throws when the object is no list.
  Ref<List> a() const;

  bool operator==(const DynVal& other) const { return parts_ == other.parts_ && s_ == other.s_ && o_ == other.o_; }

  std::string ToString() const;
  std::string Describe() const;

 private:
  glm::dvec4 parts_{0};
  std::optional<std::string> s_;
  Ref<Object> o_;
};

// Values that hold one list share it.
class List : public Object {
 public:
  std::vector<DynVal> items;
};

}  // namespace mochi::memory
