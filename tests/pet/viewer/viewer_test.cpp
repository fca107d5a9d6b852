// The stand-alone pet viewer, driven as a tester would.
#include <gmock/gmock.h>

#include "config/pets.h"
#include "desktop/launch/options.h"
#include "drive/driver.h"
#include "pet/look/breed_handle.h"
#include "pet/rig/face/emotion.h"
#include "pet/rig/face/emotions_data.h"
#include "pet/rig/head.h"
#include "pet/viewer/pet_view_alone.h"
#include "support/log_capture.h"
#include "ui/behaviours/turntables.h"

namespace mochi {
namespace {

class Viewer : public testing::Test {
 protected:
  // Static because it runs as the initializer of game, before the rest of the fixture is built.
  // The reader is pointed at the content before the driver is created.
  static drive::Driver Start() {
    StandaloneConfigReader::ReadDataFilesFrom(desktop::FindContent({}));
    return drive::Driver({.scene = "viewer/pet"});
  }

  // Looked up by name on each call, so a test gets the object that bears the name now and not one
  // kept from before a tap.
  Ref<SceneObject> CatView() const { return game.Get("CatView"); }

  drive::Driver game = Start();
  // The comma operator steps two frames before the lookup. It relies on game being declared, and
  // so built, first.
  Ref<PetViewAlone> viewer = (game.Step(2), game.Get("Gui")->GetComponent<PetViewAlone>());
};

TEST_F(Viewer, ShowsEachBreedAndEmotion) {
  ASSERT_GT(viewer->breed_count(), 1);
  std::set<std::string> coats;
  for (int i = 0; i < viewer->breed_count(); ++i) {
    const ProtoPet& pet = *viewer->configs->conf.Get<ProtoPet>(viewer->pets->list[i].proto_id);
    game.Tap("breed:" + PetViewAlone::BreedTitle(pet.breed));
    EXPECT_EQ(viewer->iBreed, i);
    // The set holds each name once: if a tap left the previous coat on, or two breeds shared one,
    // it would end up smaller than breed_count.
    coats.insert(game.Get("PetRoot")->GetComponent<BreedHandle>()->GetInfo().name);
    for (const EmotionItemData& item : EmotionsData::DATA) {
      game.Tap(std::string("emotion:") + std::string(EnumName(item.emotion)));
      EXPECT_EQ(CatView()->GetComponent<Emotion>()->Name, item.emotion);
    }
  }
  EXPECT_EQ(coats.size(), static_cast<size_t>(viewer->breed_count()));
}

TEST_F(Viewer, SwipeIsHeldOffWhileItsSwitchIsOffAndTheWheelTurnsThePetInstead) {
  const Ref<Head> head = CatView()->GetComponent<Head>();
  const Ref<MouseWheelOvserve> wheel = game.Get("Stand")->GetComponent<MouseWheelOvserve>();
  EXPECT_FALSE(viewer->bSwipe);
  EXPECT_FALSE(head->swipe_enabled());
  EXPECT_TRUE(wheel->enabled());
  game.Tap("toggle:Use Swipe");
  // A frame is stepped between the tap and the checks, so the components are read after the viewer
  // has had a chance to pass the switch on.
  game.Step();
  EXPECT_TRUE(head->swipe_enabled());
  EXPECT_FALSE(wheel->enabled());

  // Stroke starts on, unlike swipe, so the same kind of tap turns it off.
  EXPECT_TRUE(head->stroke());
  game.Tap("toggle:Use Stroke");
  game.Step();
  EXPECT_FALSE(head->stroke());
}

TEST_F(Viewer, SwitchesGazeTapsPosesAndMoods) {
  game.Tap("look:ML Full");
  EXPECT_EQ(CatView()->GetComponent<Emotion>()->IK_Level, EnumMouseLookMode::FULL);
  game.Tap("hits:No Hits");
  EXPECT_EQ(CatView()->GetComponent<Head>()->iHitsMode, 0u);
  EXPECT_FALSE(game.Get("PetRoot")->Find("HITS")->active_self());
  game.Tap("pose:Sit");
  EXPECT_EQ(viewer->iAnimation, 3);
  game.Tap("mood:Ugly");
  EXPECT_EQ(viewer->iMood, 3);
  // Comes last, because hiding the panel takes away the controls that the earlier taps need.
  game.Tap("ShowGui");
  game.Step();
  EXPECT_FALSE(viewer->bShowGUI);
  EXPECT_FALSE(game.Find("look:ML Full"));
}

// The breed test builds its button names with this function. Where there are two slashes the piece
// between them is taken, so a/b/c gives b, neither b/c nor c.
TEST(ViewerBreedTitle, IsThePieceAfterTheSlashOrTheWholeText) {
  EXPECT_EQ(PetViewAlone::BreedTitle("breeds/Ginger"), "Ginger");
  EXPECT_EQ(PetViewAlone::BreedTitle("Ginger"), "Ginger");
  EXPECT_EQ(PetViewAlone::BreedTitle("a/b/c"), "b");
}

}  // namespace
}  // namespace mochi
