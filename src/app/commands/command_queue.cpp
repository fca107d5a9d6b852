/*
 * Holds the waiting commands and one endless routine that works them off.
 */
#include "app/commands/command_queue.h"

namespace mochi {
namespace {

void Trace(const Command& cmd, const char* what) { EngineLog::Info(ShortTypeName(typeid(cmd)) + what); }

}  // namespace

void CommandQueue::Add(Ref<Command> cmd) {
  // Queued before OnAdd, so a command added from inside OnAdd lands behind this one.
  queue_.push_back(cmd);
  cmd->OnAdd();
  Trace(*cmd, " : addded");
}

Routine CommandQueue::Run() {
  while (true) {
    co_await WaitWhile([this] { return IsEmpty(); });
    const Ref<Command> cmd = queue_.front();
    Trace(*cmd, " : started");
    try {
      co_await cmd->OnExecute();
      Trace(*cmd, " : finished");
    } catch (...) {
      // A dead runner would block every later change of screen.
      EngineLog::CurrentException();
    }
    // Removed only after it ends, so IsEmpty stays false while it runs.
    queue_.pop_front();
  }
}

}  // namespace mochi
