// An agent with a state, by which its scripts and the game settle who steers it.
#pragma once

#include "config/pet_enums.h"
#include "script/runtime/agents/base_ai.h"

namespace mochi {

class Ai : public BaseAi {
 public:
  // Starts the script with the next tick.
  void Init(const ConfScript& script) { Add(script); }

  EnumScriptState state() const { return state_; }
  void set_state(EnumScriptState state);

  void HardReset() override;
  virtual void OnReuse() { HardReset(); }

  int32_t state_stamp = 0;      // Counts the changes of state.
  int64_t state_set_frame = 0;  // Of the last change. The script function that tests the state clears it.

 private:
  EnumScriptState state_ = EnumScriptState::NONE;
};

// Restarts its object's agent whenever it is enabled again. The first enabling comes before its start and does nothing.
class AiRestarter : public Component {
 public:
  static void Describe(Description<AiRestarter>& d);

  void OnStart() override { ai_ = GetComponent<Ai>(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { ai_ = nullptr; }

  std::string script;  // "module.function"

 private:
  Link<Ai> ai_;
};

}  // namespace mochi
