/*
 * Runs the steps in turn, each awaited to its end before the next, and fires the events that tell
 * how far the batch came.
 */
#include "app/commands/command_batch.h"

namespace mochi {

Routine CommandBatch::OnExecute() {
  bool begun = false;
  for (const Ref<BatchableCommand>& step : commands_) {
    if (!begun && !step->RepeatsHarmlessly()) {
      begun = true;
      on_begin.Fire();
    }
    co_await step->OnExecute();
    if (step->is_success()) continue;
    const BatchableCommand& failed = *step;
    Log::Error("Interrupted, command is returned not success = " + ShortTypeName(typeid(failed)));
    on_interrupt.Fire();
    co_return;
  }
  // Reached when each step was harmless to repeat: on_complete still follows an on_begin.
  if (!begun) on_begin.Fire();
  on_complete.Fire();
}

}  // namespace mochi
