// Lets several screens each have a script on one agent. Only the newest runs; when it is given up, the one before it
// starts again from its beginning.
#pragma once

#include "config/scripts.h"
#include "core/prelude.h"

namespace mochi {

class Ai;
class ScriptedAi;

struct ScriptRegistration {
  std::string name;
  ConfScript script;
  Callback<> on_success;
  int32_t uid = next_uid++;

  static inline int32_t next_uid = 1;
};

// A hold on a script's place in the stack.
struct AiScriptCapture {
  // Harmless the second time, and once the agent is gone.
  void Dispose();

  Link<ScriptedAi> ai;
  int32_t registration_uid = -1;
};

class ScriptedAi : public Component {
 public:
  // The script begins with the next tick.
  AiScriptCapture Run(const ConfScript& script, std::string script_name);
  // The script begins inside this call. Any end but success is logged as an error, a newer registration's taking its
  // place included; not the stop that its own capture asks for, nor one of an agent switched off.
  AiScriptCapture Run(const ConfScript& script, Callback<> on_success, std::string script_name);
  AiScriptCapture Run(ScriptRegistration registration);

  // Stops every script of the agent, whoever added it, and starts the newest registration.
  void Restart();
  void Stop(int32_t registration_uid);
  // The newest registration's name, even after its script has ended; empty without one.
  std::string running() const { return scripts_.empty() ? "" : scripts_.back().name; }

  void OnCreate() override;
  void OnEnable() override { Restart(); }
  void OnDisable() override;

  Link<Ai> ai;

 private:
  // Stops the agent's scripts with no error for those that are stopped before their end.
  void StopQuietly(const std::function<void()>& stop);

  std::vector<ScriptRegistration> scripts_;
  bool stopping_on_purpose_ = false;
};

}  // namespace mochi
