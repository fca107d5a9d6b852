#include "support/log_capture.h"

#include <mutex>
#include <utility>

#include "engine/base/immortal.h"

namespace test {
namespace {

// Lines come from every thread of the game, also while statics are destroyed: one that is being handed over keeps
// its capture alive until it is in.
std::mutex& HandingOver() { return engine::Immortal<std::mutex>(); }
LogCapture* innermost = nullptr;

}  // namespace

LogCapture::LogCapture() {
  std::scoped_lock lock(HandingOver());
  outer_ = std::exchange(innermost, this);
}

LogCapture::~LogCapture() {
  std::scoped_lock lock(HandingOver());
  innermost = outer_;
}

bool LogCapture::Offer(const engine::LogEntry& entry) {
  using enum engine::LogType;
  std::scoped_lock lock(HandingOver());
  LogCapture* capture = innermost;
  if (!capture) return false;
  capture->lines.emplace_back(entry.text);
  if (entry.type == Warning) capture->warnings.emplace_back(entry.text);
  if (entry.type == Error || entry.type == Assert) capture->errors.emplace_back(entry.text);
  if (entry.type == Exception) capture->exceptions.emplace_back(entry.text);
  return true;
}

}  // namespace test
