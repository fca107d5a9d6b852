// Collects what is logged while it lives, on any thread. An exception that is logged with no capture alive fails the
// test. A line that another thread logs is read once what the test waited for says that it was logged.
#pragma once

#include <string>
#include <vector>

#include "engine/base/engine_log.h"

namespace test {

class LogCapture {
 public:
  LogCapture();
  LogCapture(const LogCapture&) = delete;
  ~LogCapture();

  // Hands the entry to the innermost capture; false when there is none.
  static bool Offer(const engine::LogEntry& entry);

  std::vector<std::string> lines;  // Of every type.
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  std::vector<std::string> exceptions;

 private:
  LogCapture* outer_;
};

}  // namespace test
