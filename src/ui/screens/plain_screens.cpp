/*
 * Registers two screens and animates the loading text, from no dots up to three in each second.
 */
#include "ui/screens/plain_screens.h"

namespace mochi {

REGISTER_COMPONENT(InitializationScreen);
REGISTER_COMPONENT(MatchThreeScreen);

void InitializationScreen::OnStep() {
  // At 0.9 s, 2.7 rounds to 3 dots; at 1 s it wraps to none.
  const int dots = RoundToInt(Repeat(Time::time() * 3, 3));
  SetChildText("tf", "Loading" + std::string(static_cast<size_t>(dots), '.'));
}

}  // namespace mochi
