#include "support/log_capture.h"

#include <atomic>

namespace test {
namespace {

std::atomic<LogCapture*> innermost = nullptr;

}  // namespace

LogCapture::LogCapture() : outer_(innermost.exchange(this)) {}

LogCapture::~LogCapture() { innermost = outer_; }

bool LogCapture::Offer(const engine::LogEntry& entry) {
  using enum engine::LogType;
  LogCapture* capture = innermost;
  if (!capture) return false;
  capture->lines.emplace_back(entry.text);
  if (entry.type == Warning) capture->warnings.emplace_back(entry.text);
  if (entry.type == Error || entry.type == Assert) capture->errors.emplace_back(entry.text);
  if (entry.type == Exception) capture->exceptions.emplace_back(entry.text);
  return true;
}

}  // namespace test
