// The screens that have little or nothing to do themselves.
#pragma once

#include "ui/screens/screen_manager.h"

namespace mochi {

// Counts dots after the word in its child "tf". No dictionary need be loaded yet.
class InitializationScreen : public View {
  void OnStep() override;
};

class MatchThreeScreen : public ScreenView {};

namespace ScreenManagerExtensions {

// Unset away from the board.
inline Ref<MatchThreeScreen> GetM3Screen(const ScreenManager& manager) {
  return manager.Get<MatchThreeScreen>(EnumGameScreen::MATCH_THREE);
}

}  // namespace ScreenManagerExtensions

}  // namespace mochi
