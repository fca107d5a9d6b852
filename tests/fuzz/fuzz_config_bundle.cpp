// Loads arbitrary bytes as a config bundle and resolves every entry. The packed bundle makes a good seed.
// The log's history is never trimmed, so give a long session -fork=1, which starts fresh processes.

#include "config/store/configs.h"
#include "engine/base/engine_log.h"
#include "engine/base/exception.h"

namespace {

void IgnoreRefusal(const std::function<void()>& action) {
  try {
    action();
  } catch (const engine::Exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mochi;
  engine::EngineLog::SetPrintThreshold(engine::LogType::Exception);
  Configs configs;
  configs.strict_loading_verification = size % 2 == 0;
  IgnoreRefusal([&] { configs.Load(Bytes(data, data + size)); });
  configs.Foreach([&](const ConfEntry& entry) { IgnoreRefusal([&] { configs.Find<ConfBase>(entry.id); }); });
  return 0;
}
