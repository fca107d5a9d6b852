#include "desktop/window/window.h"

#include "desktop/fonts/ttf_font.h"
#include "engine/render/camera.h"
#include "engine/render/flat/sprite_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/text/label.h"
#include "support/frames.h"
#include "support/test_assets.h"

namespace desktop {
namespace {

using namespace engine;

// The window is drawn again only when the screen would look different, or its pixels are gone; what the game does
// in between runs at its pace all the same.
TEST(WindowTest, PresentsOnlyAScreenThatChanged) {
  Window window({}, Window::Mode::Offscreen);
  InstallFonts();
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF"}}
    /Ball: {MeshRenderer: {shapes: {sphere: 1, color: "#FF0000", glow: 1}}}
    /Chip: {position: [2, 0, 0], SpriteRenderer: {size: 1}}
    /Canvas: {Canvas: {}, /Tag: {size: [200, 34], Panel: {radius: 12}, /Text: {size: [200, 34], Label: One}}}
  )");
  const Ref<SceneObject> ball = root->Find("Ball");
  const auto chip = root->GetComponentInChildren<SpriteRenderer>();
  chip->sprite = New<Sprite>(New<Texture>(4, 4, std::string(4 * 4 * 4, '\xFF')));
  const auto camera = root->GetComponentInChildren<Camera>();
  const auto shown = New<RenderTexture>(16, 16);

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"the first frame", [] {}},
      {"the label's text", [&] { root->GetComponentInChildren<Label>()->set_text("Two"); }},
      {"a mesh that moves", [&] { ball->set_position({0.5f, 0, 0}); }},
      {"a material's colour", [&] { ball->GetComponent<Renderer>()->material()->SetColor("_Color", Color{0, 1, 0}); }},
      {"a texture's pixels", [&] { chip->sprite->texture->SetRegion(0, 0, 1, 1, std::string(4, '\0')); }},
      {"the camera", [&] { camera->background = kBlack; }},
      {"the screen's size", [] { Screen::Resize(800, 600); }},
      {"pixels that were lost", [&] { window.LoseScreen(); }},
      {"a drawing of the screen for another use", [] { Rendering::DrawScreen(); }},
  };
  for (const auto& [change, make] : changes) {
    SCOPED_TRACE(change);
    make();
    test::RunFrames(1);
    const int64_t before = window.presents();
    window.Present();
    EXPECT_EQ(window.presents(), before + 1);
    for (int still = 0; still < 3; ++still) {
      test::RunFrames(1);
      window.Present();
    }
    EXPECT_EQ(window.presents(), before + 1);
  }

  // What a camera draws into a texture may change with nothing else changed, so a screen that shows it is always new.
  chip->sprite->texture = shown;
  const int64_t before = window.presents();
  for (int frame = 0; frame < 3; ++frame) {
    test::RunFrames(1);
    window.Present();
  }
  EXPECT_EQ(window.presents(), before + 3);
  Scene::Clear();
}

}  // namespace
}  // namespace desktop
