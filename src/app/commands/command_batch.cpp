#include "app/commands/command_batch.h"

namespace mochi {

Routine CommandBatch::OnExecute() {
  on_begin.Fire();
  for (const Ref<BatchableCommand>& step : commands_) {
    co_await step->OnExecute();
    if (step->is_success()) continue;
    const BatchableCommand& failed = *step;
    Log::Error("Interrupted, command is returned not success = " + ShortTypeName(typeid(failed)));
    on_interrupt.Fire();
    co_return;
  }
  on_complete.Fire();
}

}  // namespace mochi
