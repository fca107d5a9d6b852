/*
 * Keeps a stack of script registrations for one agent and runs the one on top. Run pushes, Stop
 * removes by uid, and a change of the top leads to Restart, which starts whatever is newest by
 * then. While stopping_on_purpose_ is set, the completion callback does not log a stopped script
 * as an error.
 */
#include "script/runtime/agents/scripted_ai.h"

#include "core/log.h"
#include "script/runtime/agents/ai.h"

namespace mochi {

REGISTER_COMPONENT(ScriptedAi);

void AiScriptCapture::Dispose() {
  // Emptied before the call, so a second Dispose() finds no ai, even one made from inside Stop.
  const AiScriptCapture held = std::exchange(*this, {});
  if (held.ai) held.ai->Stop(held.registration_uid);
}

AiScriptCapture ScriptedAi::Run(const ConfScript& script, std::string script_name) {
  return Run(script, nullptr, std::move(script_name));
}

AiScriptCapture ScriptedAi::Run(const ConfScript& script, Callback<> on_success, std::string script_name) {
  return Run({.name = std::move(script_name), .script = script, .on_success = std::move(on_success)});
}

AiScriptCapture ScriptedAi::Run(ScriptRegistration registration) {
  const AiScriptCapture capture{this, registration.uid};
  scripts_.push_back(std::move(registration));
  Restart();
  return capture;
}

void ScriptedAi::Restart() {
  // Without an Ai the registration just waits in the stack for a later Restart(), such as
  // OnEnable()'s.
  if (!ai) return;
  ai->Stop();
  if (scripts_.empty()) return;

  const ScriptRegistration& newest = scripts_.back();
  if (!newest.on_success) return ai->Init(newest.script);
  // Copies on_success, since scripts_ may grow or lose the entry before the script ends, and
  // `newest` would then dangle.
  const auto on_complete = [self = Link<ScriptedAi>(this), on_success = newest.on_success](Brain&, BHS status) {
    if (status == BHS::SUCCESS) return on_success();
    // RUNNING here means that the script was stopped before its end.
    if (status == BHS::RUNNING && self && self->stopping_on_purpose_) return;
    Log::Error("behavior completed with status " + EnumName(status));
  };
  ai->Add(newest.script, /*run_now=*/true, {NoOwner(), on_complete});
}

void ScriptedAi::Stop(int32_t registration_uid) {
  // Checked before the erase. With uids 1, 2 and 3 in the stack, stopping 2 leaves 3 running
  // undisturbed.
  const bool was_running = !scripts_.empty() && scripts_.back().uid == registration_uid;
  std::erase_if(scripts_, [&](const ScriptRegistration& script) { return script.uid == registration_uid; });
  if (was_running) StopQuietly([this] { Restart(); });
}

void ScriptedAi::StopQuietly(const std::function<void()>& stop) {
  // Only the outermost call clears the flag, so a nested stop does not end the silence early.
  const bool outer = !std::exchange(stopping_on_purpose_, true);
  const ScopeExit reset([&] {
    if (outer) stopping_on_purpose_ = false;
  });
  stop();
}

void ScriptedAi::OnCreate() { ai = object()->GetOrAddComponent<Ai>(); }

void ScriptedAi::OnDisable() {
  if (ai) StopQuietly([this] { ai->Stop(); });
}

}  // namespace mochi
