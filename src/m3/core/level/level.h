// For level design: a level kept as a template in the resource folder "levels". The running game has no use for one.
#pragma once

#include "m3/core/level/level_profile.h"

namespace mochi {

class Level : public Component {
 public:
  static constexpr int32_t INVALID_INDEX = -1;

  static void Describe(Description<Level>& d);

  // Each numbered by its template's name, in that order.
  static std::vector<Ref<Level>> GetAllLevels();
  // 12 for "Level 12 b". Logs a name of another form.
  static int32_t ExtractLevelIndex(const std::string& name);
  static int32_t GetIndex(const Ref<Level>& level) { return level->profile.level; }

  LevelProfile profile;

 private:
  void OnCreate() override { object()->Destroy(); }
};

}  // namespace mochi
