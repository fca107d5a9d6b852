/*
 * Keeps an agent's state with a stamp and frame for each change, and restarts the agent's script
 * when its object is enabled.
 */
#include "script/runtime/agents/ai.h"

namespace mochi {

REGISTER_COMPONENT(Ai);
REGISTER_COMPONENT(AiRestarter);

void Ai::set_state(EnumScriptState state) {
  // Setting the present state again is no change: stamp and frame stay.
  if (state == state_) return;
  state_ = state;
  ++state_stamp;
  state_set_frame = Time::frame_count();
}

void Ai::HardReset() {
  BaseAi::HardReset();
  state_ = EnumScriptState::NORMAL;
  state_stamp = 0;
  state_set_frame = 0;
}

void AiRestarter::Describe(Description<AiRestarter>& d) { d.Field("script", &AiRestarter::script); }

void AiRestarter::OnEnable() {
  if (!ai_) return;
  ai_->Stop();
  ai_->Init(script.empty() ? ConfScript() : ScriptNamed(script));
}

void AiRestarter::OnDisable() {
  if (ai_) ai_->Stop();
}

}  // namespace mochi
