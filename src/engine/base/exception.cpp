/*
 * Records call stacks as bare addresses and gives them names only when asked, through
 * libbacktrace. Taking and printing a trace share one symbol state; trace lines and type names
 * share the demangler.
 */
#include "engine/base/exception.h"

#include <backtrace.h>
#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

void IgnoreError(void*, const char*, int) {}

backtrace_state* Symbols() {
  // Made once, by whichever thread comes first; the flag lets several threads use it at once.
  static backtrace_state* const state = backtrace_create_state(nullptr, /*threaded=*/1, IgnoreError, nullptr);
  return state;
}

std::string Demangle(const char* symbol) {
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                         &std::free);
  // Null when the symbol is not a mangled name, which is then given back unchanged.
  return name ? name.get() : symbol;
}

}  // namespace

StackTrace StackTrace::Here() {
  StackTrace trace;
  const auto add_frame = [](void* data, uintptr_t address) -> int {
    auto& trace = *static_cast<StackTrace*>(data);
    trace.frames_[trace.count_++] = address;
    // Nonzero ends the walk, so a deep stack stops at 32 frames and never writes past the array.
    return trace.count_ == trace.frames_.size();
  };
  backtrace_simple(Symbols(), /*skip=*/1, add_frame, IgnoreError, &trace);
  return trace;
}

std::string StackTrace::ToString() const {
  const auto add_line = [](void* data, uintptr_t, const char* file, int line, const char* function) -> int {
    if (!file || std::string_view(file).find("/include/c++/") != std::string_view::npos) return 0;
    const std::string_view path = file;
    *static_cast<std::string*>(data) +=
        fmt::format("  at {} ({}:{})\n", function ? Demangle(function) : "?", path.substr(path.rfind('/') + 1), line);
    return 0;
  };
  std::string text;
  for (size_t i = 0; i < count_; ++i) backtrace_pcinfo(Symbols(), frames_[i], add_line, IgnoreError, &text);
  return text;
}

std::string TypeName(std::type_index type) { return Demangle(type.name()); }

std::string ShortTypeName(std::type_index type) {
  const std::string name = TypeName(type);
  // Looks back from the first '<', so scopes in the arguments do not count:
  // "engine::Ref<mochi::Chip>" gives "Ref<mochi::Chip>".
  const size_t scope = name.rfind("::", name.find('<'));
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace engine
