// What every file of the script runtime needs: the engine's handles, its errors and its debug switches.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>

#include "engine/base/exception.h"
#include "engine/base/immortal.h"
#include "engine/base/object.h"

namespace tql {

using engine::Immortal;
using engine::Link;
using engine::New;
using engine::Object;
using engine::Ref;

// A mistake in a script, as opposed to one in the runtime or in the bundle.
class UserError : public engine::Exception {
 public:
  using Exception::Exception;

  std::string file;
};

template <class Error = engine::Exception, class... Args>
[[noreturn, gnu::cold, gnu::noinline]] void Fail(::fmt::format_string<Args...> format, Args&&... args) {
  throw Error(::fmt::format(format, std::forward<Args>(args)...));
}

std::string ClassNameOf(const auto& object) { return engine::ShortTypeName(typeid(object)); }

// The object as a T; null stays null, and any other class is an error.
template <class T, class From>
Ref<T> CheckedCast(const Ref<From>& object) {
  Ref<T> cast = object.template As<T>();
  if (object.is_set() && !cast.is_set()) {
    Fail("Cannot cast {} to {}", ClassNameOf(*object), engine::ShortTypeName(typeid(T)));
  }
  return cast;
}

// Tells objects apart in diagnostics.
inline int32_t IdentityHash(const void* object) {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(object) >> 4 & 0x7FFFFFFF);
}

struct Util {
  static void Verify(bool condition, std::string_view message = "The script bundle is damaged") {
    if (!condition) Fail("{}", message);
  }

  static inline bool DEBUG_ = false;
  static inline std::function<void(const std::string& text)> Debug = [](const std::string& text) {
    ::fmt::print("[DEBUG] {}\n", text);
  };
};

}  // namespace tql
