/*
 * Checks pages, panels, the game camera and the rainbow meter over frames that the test runs
 * itself. Showing a page plays clips on the panels that come or go, sets the time scale where the
 * page asks for it, and reports the page by an event. Requests made during a clip are dropped,
 * except that closing the settings still ends the pause. Clips and camera have to move even with
 * the time scale at 0.
 */
#include <gtest/gtest.h>

#include "core/scene/hierarchy.h"
#include "m3/flow/camera/game_camera.h"
#include "m3/flow/hud/charged_booster_view.h"
#include "m3/flow/hud/cpanel.h"
#include "m3/flow/hud/ui_assistant.h"
#include "support/frames.h"
#include "support/test_assets.h"
#include "ui/window.h"

namespace mochi {
namespace {

class Pages : public testing::Test {
 protected:
  void SetUp() override {
    // Pause lists no panels and ignores Goals, so going there hides Bar and leaves Goals as it is.
    root = test::Spawn(R"(
      UIAssistant:
        pages:
          - {name: Field, default_page: true, panels: [Bar, Goals], set_time_scale: true}
          - {name: Pause, ignoring_panels: Goals, set_time_scale: true, time_scale: 0}
      /Goals: {CPanel: }
      /Bar:
        active: false
        CPanel: {show: in, hide: out}
        ClipPlayer: {clips: {in: {tracks: {scale: {0: 0, 0.5: 2}}}, out: {tracks: {scale: {0: 2, 0.5: 0}}}}}
    )");
    ui = root->GetComponent<UIAssistant>();
    bar = GetChild(root, "Bar");
    test::RunFrames(1);
  }

  Ref<SceneObject> root;
  Ref<SceneObject> bar;
  Ref<UIAssistant> ui;
};

TEST_F(Pages, TheDefaultPageIsThereAtOnce) {
  EXPECT_EQ(ui->GetCurrentPage(), "Field");
  // This is where the "in" clip ends after 0.5 s; being there after one frame means the clip was
  // not played through.
  EXPECT_EQ(bar->local_scale(), Vec3(2));
  EXPECT_EQ(CPanel::uiAnimation, 0);
}

TEST_F(Pages, PanelsPlayWhilePausedAndRequestsMeanwhileAreDropped) {
  std::vector<std::string> shown;
  UIAssistant::onShowPage.Subscribe(ui, [&](const std::string& page) { shown.push_back(page); });
  ui->ShowPage("Field");
  ui->ShowPage("Pause");
  test::RunSeconds(0.25f);
  // This comes 0.25 s into the 0.5 s clip and is lost. The earlier request for Field, the page
  // already shown, is not reported either.
  ui->ShowPage("Field");
  EXPECT_EQ(Time::scale(), 0);
  EXPECT_TRUE(bar->active_self());

  test::RunSeconds(0.3f);
  EXPECT_FALSE(bar->active_self());
  EXPECT_TRUE(GetChild(root, "Goals")->active_self());
  ui->ShowPreviousPage();
  EXPECT_THAT(shown, testing::ElementsAre("Pause", "Field"));
}

TEST_F(Pages, ClosingTheSettingsDuringAClipStillEndsThePause) {
  ui->ShowPage("Pause");
  ui->OnCloseSettingsWindow(*New<Window>());
  // Long enough for two clips of 0.5 s, one that hides Bar and one that shows it again.
  test::RunSeconds(1.2f);
  EXPECT_EQ(ui->GetCurrentPage(), "Field");
  EXPECT_EQ(Time::scale(), 1);
  EXPECT_TRUE(bar->active_self());
}

TEST_F(Pages, ALevelThatGoesInMidClipHoldsNothingUp) {
  ui->ShowPage("Pause");
  root->DestroyNow();
  // The count is static, so a panel destroyed in mid-clip has to give its share back, or the next
  // level would begin with an animation that never ends.
  EXPECT_EQ(CPanel::uiAnimation, 0);
  EXPECT_EQ(Time::scale(), 1);
}

TEST(GameCamera, EachHideGoesJustPastHalfwayEvenWhilePaused) {
  const auto camera = test::Spawn("{position: [0, 0, -10], Camera: , GameCamera: }");
  Time::set_scale(0);
  test::RunFrames(1);
  // Each hide covers the same share of the way left: 0.546 of 10 is 5.46, and 0.546 of the other
  // 4.54 is 2.48, which makes 7.94.
  for (const float height : {5.46f, 7.94f}) {
    GameCamera::main->HideField();
    test::RunSeconds(1);
    EXPECT_NEAR(camera->position().y, height, 0.01f);
  }
}

TEST(RainbowMeter, ShowsLessByFillingUpAndStartingAgain) {
  float fill = 0.8f;
  float highest = fill;
  int drops = 0;
  for (int frame = 0; frame < 300; ++frame) {
    const float next = ChargedBoosterView::NextFill(fill, 0.4f, 1 / 60.0f);
    // The meter climbs from 0.8 to the top, starts again from the bottom and climbs to 0.4, so in
    // 300 frames it falls just once.
    drops += next < fill;
    fill = next;
    highest = std::max(highest, fill);
  }
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(drops, 1);
  EXPECT_NEAR(fill, 0.4f, 0.001f);
}

TEST(RainbowMeter, IgnoresClipsWhileThereIsNone) {
  EXPECT_NO_THROW(ChargedBoosterView::PlayAnimation("SpawnChargedBooster", true));
}

}  // namespace
}  // namespace mochi
