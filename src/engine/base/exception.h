// The exception that all our code throws. It remembers where it was made, for the log and for crash reports.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace engine {

// Return addresses: cheap to take, and given names only when printed.
class StackTrace {
 public:
  static StackTrace Here();
  std::string ToString() const;

 private:
  std::array<uintptr_t, 32> frames_{};
  size_t count_ = 0;
};

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message), trace_(StackTrace::Here()) {}
  const StackTrace& trace() const { return trace_; }

 private:
  StackTrace trace_;
};

// A class's name with its namespaces ("mochi::Chip"), and without them ("Chip").
std::string TypeName(std::type_index type);
std::string ShortTypeName(std::type_index type);

}  // namespace engine
