// Drops new chips into its cell whenever that is free.
#pragma once

#include "core/prelude.h"

namespace mochi {

class Chip;
class FieldAssistant;
class LevelProfile;
class SessionAssistant;
class Slot;

class SlotGenerator : public Component {
 public:
  // Until this has run, OnStep returns without spawning.
  void Init(const Ref<SessionAssistant>& session, const Ref<FieldAssistant>& field, const Ref<LevelProfile>& level);

  Link<Slot> slot;

 private:
  void OnCreate() override;
  void OnStep() override;

  // Null when a growing chip is chosen but the level allows no stage.
  Ref<Chip> Spawn(Vec3 position);
  bool IsSugarDue() const;
  Ref<Chip> SpawnSugarChip(Vec3 position);
  Ref<Chip> SpawnGrowChip(Vec3 position);

  // Below zero, so that on a clock counting from 0 the first chip need not wait.
  double last_gen_timestamp_ = -1;
  Link<SessionAssistant> session_assistant_;
  Link<FieldAssistant> field_assistant_;
  Ref<LevelProfile> level_profile_;
};

}  // namespace mochi
