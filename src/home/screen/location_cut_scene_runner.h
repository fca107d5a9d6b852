// Runs a room's cut-scenes one after another on the room's script agent.
#pragma once

#include <deque>
#include <optional>

#include "config/conf_ref.h"
#include "core/prelude.h"

namespace tql {
class BehaviorTreeNode;
}

namespace mochi {

class Ai;
struct ConfStandaloneScript;

struct LocationCutScene {
  ConfRef<ConfStandaloneScript> config;  // Only carried along.
  Ref<tql::BehaviorTreeNode> script;
  Callback<> on_done;  // However the script ends.
};

class LocationCutSceneRunner : public Object {
 public:
  void Init(const Ref<Ai>& ai);
  void Add(LocationCutScene scene);
  // Drops every scene, and calls none of them back.
  void Clear();

 private:
  void TryStart();
  void OnCutSceneComplete();

  Link<Ai> ai_;
  std::optional<LocationCutScene> running_;
  std::deque<LocationCutScene> cutscenes_;
};

}  // namespace mochi
