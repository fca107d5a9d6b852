// Keeps the board's own small profile on the device. The game's lives, levels and rewards do not depend on it.
#pragma once

#include "core/prelude.h"

namespace mochi {

class UserProfile;

class ProfileAssistant : public Component {
 public:
  static constexpr std::string_view kFirstPassKey = "FirstPass";

  [[clang::no_destroy]] static inline Link<ProfileAssistant> main;

  static void Describe(Description<ProfileAssistant>& d);

  void OnWinLevel(int level);

  Ref<UserProfile> local_profile;   // Unset until it has started.
  std::string firstStartInventory;  // "id:amount;id:amount"

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void TryToSaveProfile();
  Routine LifeSystemRoutine();
  Routine FirstPass();
};

// Shows a stored preference on its object's slider.
class SliderValueFromMemory : public Component {
 public:
  static void Describe(Description<SliderValueFromMemory>& d);

  std::string key;

 private:
  void OnEnable() override;
};

}  // namespace mochi
