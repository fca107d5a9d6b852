// The test bot: it starts level after level, and has each one passed. It taps through what the story shows between
// them, and closes any other window that stands in its way.

#include "config/game_enums.h"
#include "pack/scripts/script_builder.h"

namespace script {
namespace {

Node Find(Node path) { return Call("FindGameObjectWithoutErrorMessage", path); }
Node IsOn(mochi::EnumGameScreen screen) { return Call("GetCurrentScreenId") == screen; }

// Windows that a tap anywhere moves on, and the story's pages, which turn by message.
Nodes TapThrough() {
  Nodes taps;
  for (const char* window : {"VictoryWindow", "GrannyLetterWindow", "QuestRewardWindow"}) {
    taps.push_back(Find(window).Call("GameObject.ClickWindow"));
  }
  for (const char* pages : {"FreeMochisWindow", "MochisShelterWindow", "InRoomGrannyWindow", "CityWindow"}) {
    taps.push_back(Find(pages).Call("GameObject.SendMessage", "TurnPage"));
  }
  // These close at a tap on the dimmed background.
  for (const char* window :
       {"FleaContestStartWindow", "FleaCollectAfterM3Window", "FleaContestOverWindow", "FleaContestFailWindow"}) {
    taps.push_back(Seq({Find(window), Find("windows").Call("GameObject.SendMessage", "CloseActiveWindow")}));
  }
  return taps;
}

Nodes Concat(Nodes first, const Nodes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// clang-format off
const ScriptModule kBot("bot", [](Module& m) {
  m.Func("play", {
    Forever({
      Call("Wait", 2),
      Prio(Concat(TapThrough(), {
        Seq({Call("Check", IsOn(mochi::EnumGameScreen::MATCH_THREE)), Call("Wait", 4), Call("SkipMathThreeLevel")}),
        Find("content/btn_play").Call("GameObject.ClickButton"),
        Find("btn_close").Call("GameObject.ClickButton"),
        Find("Play").Call("GameObject.ClickButton"),
      })),
    }),
  });
});
// clang-format on

}  // namespace
}  // namespace script
