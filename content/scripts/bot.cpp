// The test bot: it starts level after level, and has each one passed.

#include "config/game_enums.h"
#include "pack/scripts/script_builder.h"

namespace script {
namespace {

Node Find(Node path) { return Call("FindGameObjectWithoutErrorMessage", path); }
Node IsOn(mochi::EnumGameScreen screen) { return Call("GetCurrentScreenId") == screen; }

// clang-format off
const ScriptModule kBot("bot", [](Module& m) {
  m.Func("play", {
    Forever({
      Call("Wait", 2),
      Prio({
        Find("VictoryWindow").Call("GameObject.ClickWindow"),
        Seq({Call("Check", IsOn(mochi::EnumGameScreen::MATCH_THREE)), Call("Wait", 4), Call("SkipMathThreeLevel")}),
        Find("content/btn_play").Call("GameObject.ClickButton"),
        Find("Play").Call("GameObject.ClickButton"),
      }),
    }),
  });
});
// clang-format on

}  // namespace
}  // namespace script
