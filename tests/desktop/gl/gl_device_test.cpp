#include "desktop/gl/gl_device.h"

#include <GLES3/gl3.h>

#include "desktop/fonts/ttf_font.h"
#include "desktop/window/window.h"
#include "engine/base/scope_exit.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/flat/sprite_renderer.h"
#include "engine/render/flat/tile_grid_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh/geometry.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/services/service.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

namespace desktop {
namespace {

using namespace engine;

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

MATCHER_P(Is, color, "") {
  *result_listener << fmt::format("({}, {}, {}, {})", arg.r, arg.g, arg.b, arg.a);
  return Distance(arg.ToVec4(), color.ToVec4()) < 0.03f;
}

std::string Pixels(int count, Color color) {
  std::string pixels;
  for (int i = 0; i < count * 4; ++i) pixels += static_cast<char>(RoundToInt(color.ToVec4()[i % 4] * 255));
  return pixels;
}

Ref<Texture> Plain(int side, Color color) { return New<Texture>(side, side, Pixels(side * side, color)); }

class GlDeviceTest : public testing::Test {
 protected:
  GlDeviceTest() {
    Provide<GraphicsDevice>(std::make_unique<GlDevice>([this] { window_.Open(); }));
  }
  ~GlDeviceTest() override {
    Scene::Clear();
    Provide<GraphicsDevice>(nullptr);
  }

  static GlDevice& device() { return static_cast<GlDevice&>(Service<GraphicsDevice>()); }

  // A device of its own, whatever the driver would choose.
  void SmoothEdgesBy(EdgeSmoothing smoothing) { Provide<GraphicsDevice>(NewDevice(smoothing)); }
  std::unique_ptr<GlDevice> NewDevice(EdgeSmoothing smoothing) {
    return std::make_unique<GlDevice>([this] { window_.Open(); }, smoothing);
  }

  // In pixels, on black.
  static Ref<Texture> Paint(const std::function<void(DrawList&)>& paint) {
    DrawList list;
    list.Reset(View::Overlay());
    list.background = kBlack;
    paint(list);
    const auto target = New<RenderTexture>(1334, 750);
    device().Draw({&list, 1}, target.get());
    return target->ReadBack();
  }

 private:
  Window window_{{}, Window::Mode::Offscreen};
};

TEST_F(GlDeviceTest, DrawsBoxesClipsAndBlends) {
  const Ref<Texture> shot = Paint([](DrawList& list) {
    list.AddBox({}, {.rect = {{100, 100}, {400, 300.5f}},
                     .radius = {60, 0, 0, 0},
                     .color = kRed,
                     .border = 10,
                     .border_color = kBlue});
    list.AddQuad({.tint = kGreen, .additive = true}, {{300, 150}, {350, 200}}, nullptr);
    list.AddBox({}, {.rect = {{500, 100}, {700, 300}}, .blur = 20});
    list.PushClip(Compose({-800, 0, 0}, {}, kOne), {{0, 0}, {50, 500}});
    list.AddQuad({.saturation = 0}, {{750, 100}, {900, 200}}, Plain(4, kGreen).get());
    list.PopClip();
    list.AddRibbon({}, std::array<RibbonPoint, 2>{{{{100, 500, 0}, 40, kGreen}, {{300, 500, 0}, 40, kGreen}}}, nullptr);
  });
  const std::tuple<int, int, Color> probes[] = {
      {250, 200, kRed},
      {105, 200, kBlue},
      {105, 295, kBlack},
      {395, 295, kBlue},
      {250, 300, {0, 0, 0.5f}},
      {320, 170, {1, 1, 0}},
      {600, 200, kWhite},
      {500, 200, {0.51f, 0.51f, 0.51f}},
      {825, 150, {0.59f, 0.59f, 0.59f}},
      {799, 150, kBlack},
      {850, 150, kBlack},
      {200, 483, kGreen},
      {315, 500, kGreen},
      {317, 517, kBlack},
  };
  for (const auto& [x, y, color] : probes) EXPECT_THAT(shot->GetPixel(x, y), Is(color)) << x << ", " << y;
}

TEST_F(GlDeviceTest, FollowsChangesToTexturesAndSurvivesAFullAtlas) {
  std::vector<Ref<Texture>> textures;
  for (int i = 0; i < 70; ++i) textures.push_back(Plain(256, {i / 70.0f, 1, 0}));
  const auto paint = [&](DrawList& list) {
    for (int i = 0; i < 70; ++i) list.AddQuad({}, Rect::FromSize({i * 16, 0}, {16, 16}), textures[i].get());
  };
  const Ref<Texture> first = Paint(paint);
  for (int i = 0; i < 70; ++i) EXPECT_THAT(first->GetPixel(i * 16, 0), Is(Color{i / 70.0f, 1, 0})) << i;

  for (const int i : {0, 69}) textures[i]->SetRegion(0, 128, 256, 128, Pixels(256 * 128, kBlue));
  const Ref<Texture> second = Paint(paint);
  for (const int i : {0, 69}) {
    EXPECT_THAT(second->GetPixel(i * 16 + 8, 12), Is(kBlue));
    EXPECT_THAT(second->GetPixel(i * 16 + 8, 3), Is(Color{i / 70.0f, 1, 0}));
  }
}

// Both cameras into one texture: the room's meshes, with their edges smoothed, and then the badge over them.
void LayCamerasIntoOneTexture() {
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF", layers: Default}}
    /Hud: {position: [0, 0, -5], Camera: {orthographic: true, clear: Depth, layers: UI, enabled: false}}
    /Near: {MeshRenderer: {shapes: {sphere: 4, at: [0, -2, 0], color: "#FF0000", glow: 1}, materials: {shader: Unlit}}}
    /Far: {scale: [-1, 1, 1], MeshRenderer: {shapes: {quad: [10, 1], at: [0, -2, 3], color: "#00FF00", glow: 1}}}
    /Badge: {layer: UI, MeshRenderer: {shapes: {quad: 2, at: [0, 3, 9], glow: 1}}}
  )");
  const auto target = New<RenderTexture>(100, 100);
  for (const Ref<Camera>& camera : root->GetComponentsInChildren<Camera>()) {
    camera->target = target;
    camera->Render();
  }
  const Ref<Texture> shot = target->ReadBack();
  EXPECT_THAT(shot->GetPixel(50, 30), Is(kRed));
  EXPECT_THAT(shot->GetPixel(5, 30), Is(kGreen));
  EXPECT_THAT(shot->GetPixel(50, 80), Is(kWhite));
  EXPECT_THAT(shot->GetPixel(5, 80), Is(kBlue));

  int blended = 0;
  for (int i = 0; i < 100 * 100; ++i) blended += std::abs(shot->GetPixel(i % 100, i / 100).r - 0.5f) < 0.3f;
  EXPECT_GT(blended, 40);
}

TEST_F(GlDeviceTest, CamerasLayerIntoOneTextureWithSmoothEdgesAndDepth) {
  for (const EdgeSmoothing smoothing : {EdgeSmoothing::Samples, EdgeSmoothing::Filter}) {
    SCOPED_TRACE(static_cast<int>(smoothing));
    SmoothEdgesBy(smoothing);
    Scene::Clear();
    LayCamerasIntoOneTexture();
  }
}

// Of the room's meshes, those that keep still are drawn once and kept with their depth; whatever moves, changes or goes
// shows as it is now, in front of them or behind.
TEST_F(GlDeviceTest, WhatKeepsStillIsDrawnFromAPictureOfItAndTheRestAfresh) {
  SmoothEdgesBy(EdgeSmoothing::Filter);
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF"}}
    /Wall: {MeshRenderer: {shapes: {quad: [8, 4], at: [0, 0, 3], color: "#00FF00", glow: 1}}}
    /Pillar: {MeshRenderer: {shapes: {quad: [1, 10], at: [0, 0, 0.5], color: "#FFFFFF", glow: 1}}}
    /Ball: {MeshRenderer: {shapes: {sphere: 1, at: [0, 0, 2], color: "#FF0000", glow: 1}}}
  )");
  const auto camera = root->GetComponentInChildren<Camera>();
  camera->target = New<RenderTexture>(100, 100);
  const Ref<SceneObject> ball = root->Find("Ball"), wall = root->Find("Wall"), pillar = root->Find("Pillar");
  const Color dimmed{0, 0.5f, 0};

  for (int frame = 0; frame < 80; ++frame) {
    SCOPED_TRACE(frame);
    const float x = -3.5f + frame * 0.1f;
    ball->set_position({x, 0, 0});
    if (frame == 50) wall->GetComponent<Renderer>()->shared_material()->SetColor("_Color", {0.5f, 0.5f, 0.5f});
    if (frame == 60) pillar->SetActive(false);
    camera->Render();
    const Ref<Texture> shot = camera->target->ReadBack();
    const auto column = [](float x) { return RoundToInt(x * 10 + 50); };
    const auto at = [&](float x, float y) { return shot->GetPixel(column(x), RoundToInt(y * 10 + 50)); };
    const bool has_pillar = frame < 60;
    const auto behind_pillar = [&](float x) { return has_pillar && column(x) >= 45 && column(x) < 55; };
    const Color wall_color = frame < 50 ? kGreen : dimmed;

    ASSERT_THAT(at(x, 0), Is(behind_pillar(x) ? kWhite : kRed));
    // Where the ball was a while ago, and where nothing moves.
    const float behind = x - 1.5f;
    if (behind > -3.8f) ASSERT_THAT(at(behind, 0), Is(behind_pillar(behind) ? kWhite : wall_color));
    ASSERT_THAT(at(-3, 1.5f), Is(wall_color));
    ASSERT_THAT(at(0, 3), Is(has_pillar ? kWhite : kBlue));
  }
}

// Moves by as much as it is told that it may.
const Shader kSwollen({.name = "Swollen",
                       .properties = {{"_Swell", 0.5f}},
                       .vertex = R"(
  void Displace(inout Vertex v) { v.position += v.normal * _Swell * length(u_local_to_world[1].xyz); }
)",
                       .fragment = "vec4 Shade() { return vec4(1, 1, 0, 1); }",
                       .reach = [](const Material& material) { return material.GetFloat("_Swell"); }});

std::string ScreenPixels() {
  std::string pixels(static_cast<size_t>(Screen::width()) * Screen::height() * 4, '\0');
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadPixels(0, 0, Screen::width(), Screen::height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Puts back what ScreenPixels read, for a screen that keeps its pixels.
void PutOnScreen(const std::string& pixels) {
  GLuint texture = 0, framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Screen::width(), Screen::height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, Screen::width(), Screen::height(), 0, 0, Screen::width(), Screen::height(),
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
}

// How many of the screen's channels differ at all from the same lists drawn afresh by another device. The
// screen is left as it was.
int DifferingFromAFreshDraw(GlDevice& afresh, std::span<const DrawList> lists) {
  const std::string shown = ScreenPixels();
  afresh.Draw(lists, nullptr);
  const std::string fresh = ScreenPixels();
  PutOnScreen(shown);
  int differing = 0;
  for (size_t i = 0; i < fresh.size(); ++i) differing += shown[i] != fresh[i];
  return differing;
}

// What the device keeps from frame to frame (the picture of the still meshes, the last frame with its edges smoothed,
// the picture of the interface, and a screen that keeps its pixels, drawn again only round what changed) changes
// nothing that shows, while things move in front of still ones and behind them, a mesh swells past its own bounds, two
// that keep still swap their order, the camera moves, and the interface changes.
TEST_F(GlDeviceTest, AFrameDrawnFromWhatWasKeptLooksAsOneDrawnAfresh) {
  InstallFonts();
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF"}}
    /Wall: {MeshRenderer: {shapes: {quad: [8, 4], at: [0, 0, 3], color: "#00FF00", glow: 1}}}
    /Shade: {MeshRenderer: {shapes: {quad: [3, 1], at: [-1, -1, 2.5]}, materials: {shader: Translucent, _Alpha: 0.5}}}
    /Ball: {MeshRenderer: {shapes: {sphere: 1, at: [0, 0, 2], color: "#FF0000", glow: 1}}}
    /Veil: {MeshRenderer: {shapes: {quad: 1, at: [0, 0, 1]}, materials: {shader: Translucent, _Alpha: 0.5}}}
    /Swollen: {MeshRenderer: {shapes: {sphere: 0.5, at: [0, 0, 1.5]}, materials: {shader: Swollen}}}
    /Red: {MeshRenderer: {shapes: {quad: 1, at: [2, 1, 1], color: "#FF0000"}, materials: {shader: Translucent, _Alpha: 0.5}, sorting_order: 1}}
    /Grey: {MeshRenderer: {shapes: {quad: 1, at: [2.5, 1, 1]}, materials: {shader: Translucent, _Alpha: 0.5}, sorting_order: 2}}
    /Canvas: {Canvas: {}, /Tag: {size: [200, 34], Panel: {radius: 12}, /Text: {size: [200, 34], Label: One}}}
  )");
  const auto camera = root->GetComponentInChildren<Camera>();
  const Ref<SceneObject> ball = root->Find("Ball"), veil = root->Find("Veil"), swollen = root->Find("Swollen");
  const Ref<Renderer> red = root->Find("Red")->GetComponent<Renderer>(),
                      grey = root->Find("Grey")->GetComponent<Renderer>();
  const Ref<Label> label = root->GetComponentInChildren<Label>();
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept);
    SmoothEdgesBy(EdgeSmoothing::Filter);
    device().set_screen_kept(kept);
    label->set_text("One");
    camera->owner().set_position({0, 0, -5});
    for (int frame = 0; frame < 24; ++frame) {
      SCOPED_TRACE(frame);
      const int step = std::min(frame, 22);  // The last frame is alike to the one before.
      ball->set_position({-3 + step * 0.25f, 0, 0});
      veil->set_position({0, 1.5f - step * 0.1f, 0});
      if (step % 6 < 3) swollen->set_position({2 - step * 0.2f, -1, 0});
      if (frame == 12) label->set_text("Two");
      if (frame == 16) std::swap(red->sorting_order, grey->sorting_order);
      if (frame >= 17 && frame < 20) camera->owner().set_position({(frame - 16) * 0.1f, 0, -5});
      test::RunFrames(1);

      std::array<DrawList, 2> lists;
      Rendering::Collect(View::Of(*camera), lists[0]);
      Rendering::Collect(View::Overlay(), lists[1]);
      // A present tells what it changed on the screen.
      const auto draw = [&] { device().Draw(lists, nullptr); };
      kept ? void(device().DrawToPresent(draw)) : draw();
      const std::string on_screen = ScreenPixels();
      const std::unique_ptr<GlDevice> afresh = NewDevice(EdgeSmoothing::Filter);
      afresh->Draw(lists, nullptr);
      const std::string fresh = ScreenPixels();
      PutOnScreen(on_screen);

      // To the step: the interface's picture holds each flat as the blend left it, and is laid on by the same blend.
      int differing = 0;
      for (size_t i = 0; i < fresh.size(); ++i) differing += on_screen[i] != fresh[i];
      ASSERT_EQ(differing, 0);
      // A frame alike to the last takes the still wall, the smoothed frame and the interface from what was kept.
      if (!kept && frame == 23) EXPECT_LT(device().draw_calls(), afresh->draw_calls());
      // Where the screen keeps its pixels, a frame in which the ball and the veil move is drawn round them alone.
      if (kept && frame == 5) {
        float area = 0;
        for (const Rect& rect : device().screen_changes()) area += rect.width() * rect.height();
        EXPECT_GT(area, 0);
        EXPECT_LT(area, Screen::width() * Screen::height() / 2);
      }
    }
  }
}

// Where a mesh that moves is as near as a still one that comes after it in the list, the still one shows, as it does
// when all are drawn afresh, though the frame starts from a picture that holds it and the moving one is drawn over it.
TEST_F(GlDeviceTest, AStillMeshAsNearAsOneThatMovesBeforeItShowsOverIt) {
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF"}}
    /Moving: {MeshRenderer: {shapes: {quad: 2, at: [0, 0, 2], color: "#FF0000", glow: 1}, sorting_order: 0}}
    /Still: {MeshRenderer: {shapes: {quad: [6, 3], at: [0, 0, 2], color: "#00FF00", glow: 1}, sorting_order: 1}}
  )");
  const auto camera = root->GetComponentInChildren<Camera>();
  const Ref<SceneObject> moving = root->Find("Moving");
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept);
    SmoothEdgesBy(EdgeSmoothing::Filter);
    device().set_screen_kept(kept);
    for (int frame = 0; frame < 8; ++frame) {
      SCOPED_TRACE(frame);
      moving->set_position({-1 + frame * 0.3f, 0, 0});
      test::RunFrames(1);
      std::array<DrawList, 1> lists;
      Rendering::Collect(View::Of(*camera), lists[0]);
      const auto draw = [&] { device().Draw(lists, nullptr); };
      kept ? void(device().DrawToPresent(draw)) : draw();
      ASSERT_EQ(DifferingFromAFreshDraw(*NewDevice(EdgeSmoothing::Filter), lists), 0);
    }
  }
}

// A screen of flat things alone is drawn again only round what changed, onto the screen where it keeps its pixels and
// otherwise into a picture of its own, and looks as one drawn afresh while things drift, the text changes, much of the
// screen changes at once, and a page comes over it all and goes.
TEST_F(GlDeviceTest, AScreenOfFlatsDrawnRoundItsChangesLooksAsOneDrawnAfresh) {
  InstallFonts();
  const auto root = test::Spawn(R"(
    /Canvas:
      Canvas: {}
      /Sky: {anchor: Fill, Panel: {color: "#9FD8F7", bottom_color: "#FFF4E0"}}
      /Cloud: {at: [-300, 200], size: [200, 90], Panel: {radius: 40}}
      /Sun: {at: [400, 250], size: 120, Panel: {radius: 60, color: "#FFF3B0", shadow: 20}}
      /Tag: {at: [0, -300], size: [300, 34], Panel: {radius: 12}, /Text: {size: [300, 34], Label: One}}
      /Page: {anchor: Fill, active: false, Panel: "#E6D3BC", /Text: {size: [300, 34], Label: Page}}
  )");
  const auto cloud = root->Find("Canvas/Cloud")->GetComponent<RectTransform>();
  const auto tag = root->Find("Canvas/Tag")->GetComponent<RectTransform>();
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept);
    SmoothEdgesBy(EdgeSmoothing::Filter);
    device().set_screen_kept(kept);
    for (int frame = 0; frame < 16; ++frame) {
      SCOPED_TRACE(frame);
      cloud->set_anchored_position({-300 + frame * 0.4f, 200});
      tag->owner().set_local_scale(Vec3(1 + frame % 4 * 0.02f));
      if (frame == 5) root->Find("Canvas/Tag/Text")->GetComponent<Label>()->set_text("Two");
      if (frame == 8) root->Find("Canvas/Sky")->GetComponent<Panel>()->color = kGreen;
      root->Find("Canvas/Page")->SetActive(frame == 10 || frame == 11);
      test::RunFrames(1);

      DrawList list;
      Rendering::Collect(View::Overlay(), list);
      list.background = kBlack;
      EXPECT_TRUE(device().DrawToPresent([&] { device().Draw({&list, 1}, nullptr); }));
      const std::string kept_pixels = ScreenPixels();
      NewDevice(EdgeSmoothing::Filter)->Draw({&list, 1}, nullptr);
      const std::string fresh = ScreenPixels();
      int differing = 0;
      for (size_t i = 0; i < fresh.size(); ++i) differing += std::abs(uint8_t(kept_pixels[i]) - uint8_t(fresh[i])) > 2;
      ASSERT_EQ(differing, 0);
      const auto changes = device().screen_changes();
      if (kept && frame == 3) {
        ASSERT_FALSE(changes.empty());
        EXPECT_LT(changes.front().width() * changes.front().height(), Screen::width() * Screen::height() / 4);
      }
    }
  }
}

// A mesh that moves beyond the edge of the view, where a looser test than the screen's own may keep it in the list,
// changes nothing that shows.
TEST_F(GlDeviceTest, WhatMovesOffTheScreenIsNotDrawn) {
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF"}}
    /Wall: {MeshRenderer: {shapes: {quad: [8, 4], at: [0, 0, 3], color: "#00FF00", glow: 1}}}
    /Ball: {MeshRenderer: {shapes: {sphere: 0.5, color: "#FF0000", glow: 1}}}
  )");
  test::RunFrames(1);
  DrawList seen;
  Rendering::Collect(View::Of(*root->GetComponentInChildren<Camera>()), seen);
  ASSERT_EQ(seen.opaque().size(), 2);
  SmoothEdgesBy(EdgeSmoothing::Filter);
  device().set_screen_kept(true);
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    DrawList list;
    list.Reset(seen.view());
    list.background = seen.background;
    list.light = seen.light;
    for (const DrawList::Solid& solid : seen.opaque()) {
      const bool ball = &solid == &seen.opaque().back();
      list.AddMesh(*solid.geometry, solid.slot, *solid.material,
                   ball ? glm::translate(Mat4(1), Vec3(40 + frame, 0, 0)) * solid.transform : solid.transform);
    }
    const bool drawn = device().DrawToPresent([&] { device().Draw({&list, 1}, nullptr); });
    // The still picture takes the wall in after a few frames; then nothing is handed to the driver.
    if (frame < 4) continue;
    EXPECT_FALSE(drawn);
    EXPECT_EQ(device().draw_calls(), 0);
  }
}

// What moves wholly under a plain box of the interface, which stays as it is, is not drawn until the box goes; then
// the screen looks as one drawn afresh.
TEST_F(GlDeviceTest, WhatMovesUnderABoxOfTheInterfaceIsDrawnOnceTheBoxGoes) {
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF"}}
    /Wall: {MeshRenderer: {shapes: {quad: [8, 4], at: [0, 0, 3], color: "#00FF00", glow: 1}}}
    /Ball: {MeshRenderer: {shapes: {sphere: 0.5, color: "#FF0000", glow: 1}}}
    /Canvas: {Canvas: {}, /Cover: {size: [700, 600], Panel: {color: "#FFFFFF"}}}
  )");
  const auto camera = root->GetComponentInChildren<Camera>();
  const Ref<SceneObject> ball = root->Find("Ball");
  SmoothEdgesBy(EdgeSmoothing::Filter);
  device().set_screen_kept(true);
  for (int frame = 0; frame < 10; ++frame) {
    SCOPED_TRACE(frame);
    ball->set_position({frame * 0.05f, 0, 0});
    root->Find("Canvas/Cover")->SetActive(frame < 9);
    test::RunFrames(1);
    std::array<DrawList, 2> lists;
    Rendering::Collect(View::Of(*camera), lists[0]);
    Rendering::Collect(View::Overlay(), lists[1]);
    const bool drawn = device().DrawToPresent([&] { device().Draw(lists, nullptr); });
    // The interface is laid from its own picture once it has looked the same in two frames.
    if (frame >= 3 && frame < 9) {
      EXPECT_FALSE(drawn);
      EXPECT_EQ(device().draw_calls(), 0);
    }
    if (frame < 9) continue;
    EXPECT_TRUE(drawn);
    const std::string shown = ScreenPixels();
    NewDevice(EdgeSmoothing::Filter)->Draw(lists, nullptr);
    const std::string fresh = ScreenPixels();
    int differing = 0;
    for (size_t i = 0; i < fresh.size(); ++i) differing += shown[i] != fresh[i];
    EXPECT_EQ(differing, 0);
  }
}

// On a screen that keeps its pixels, under an interface that keeps still, each frame draws only what shows of what
// changed, and then looks as one drawn afresh: a ball that moves under a box of the interface, past its edge, where
// only what shows round the box is drawn, and off the screen; a mesh whose vertices drift by less than half a pixel,
// which stays where it was drawn until it has moved further or comes to rest; two changes far apart; the box as it
// goes; the camera gliding under the box, which is drawn round it alone, as the box closes mid-glide and comes back,
// and as the screen changes its size.
// Draws `instead` where the list draws `built`: a geometry of its own whose vertices move as a skinned mesh's do, its
// revision rising as they do.
void DrawInstead(DrawList& list, const Geometry& built, const Geometry& instead) {
  const std::vector<DrawList::Solid> opaque = list.opaque();
  const auto background = list.background;
  const Light light = list.light;
  list.Reset(list.view());
  list.background = background;
  list.light = light;
  for (const DrawList::Solid& solid : opaque) {
    list.AddMesh(solid.geometry.get() == &built ? instead : *solid.geometry, solid.slot, *solid.material,
                 solid.transform);
  }
}

TEST_F(GlDeviceTest, AKeptScreenDrawsWhatShowsOfWhatChangedAndLooksAsOneDrawnAfresh) {
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF"}}
    /Wall: {MeshRenderer: {shapes: {quad: [8, 4], at: [0, 0, 3], color: "#00FF00", glow: 1}}}
    /Ball: {MeshRenderer: {shapes: {sphere: 0.5, color: "#FF0000", glow: 1}}}
    /Blob: {position: [-5.5, 0, 0], MeshRenderer: {shapes: {sphere: 0.5, color: "#FFFF00", glow: 1}}}
    /Canvas: {Canvas: {}, /Cover: {size: [700, 600], Panel: {color: "#FFFFFF"}}}
  )");
  const auto camera = root->GetComponentInChildren<Camera>();
  const Ref<Renderer> blob = root->Find("Blob")->GetComponent<Renderer>();
  const Ref<const Geometry> blob_built = blob->owner().GetComponent<MeshRenderer>()->mesh()->built().geometry;
  const Ref<Geometry> blob_geometry = New<Geometry>(*blob_built);
  float blob_moved = 0;
  struct Step {
    const char* what;
    float ball_x;
    bool cover;
    float blob_x;  // In pixels: the view shows 75 to a unit.
    std::optional<bool> drawn;
    bool afresh;  // Whether it looks as the same frame drawn afresh.
    float camera_x = 0;
    glm::ivec2 size{1334, 750};
    std::optional<bool> round_the_box;  // Whether the screen changed only round the box, or all of it.
    float most_changed = 0;             // When not 0, the most pixels that the screen may change by.
  };
  const Step steps[] = {
      // The ball moves under the box, and the blob beside it, so that neither is in the picture of what keeps still.
      {"the first frame", 0, true, 0, true, true},
      {"moving", 0.02f, true, 5, true, true},
      {"moving", 0.04f, true, 10, true, true},
      {"moving", 0.06f, true, 15, true, true},
      {"the ball moves wholly under the box", 0.1f, true, 15, false, false},
      // Of the ball's rectangle, 50 pixels square, only what lies outside the box's middle is drawn.
      {"and past its edge", 4.67f, true, 15, true, true, 0, {1334, 750}, {}, 45 * 50},
      {"along its edge", 4.77f, true, 15, true, true, 0, {1334, 750}, {}, 45 * 50},
      {"the blob drifts", 4.77f, true, 15.15f, false, false},
      {"further", 4.77f, true, 15.3f, false, false},
      {"half a pixel from where it was drawn", 4.77f, true, 15.6f, true, true},
      {"drifting", 4.77f, true, 15.75f, false, false},
      {"at rest", 4.77f, true, 15.75f, true, true},
      {"the ball leaves the screen", 12, true, 15.75f, true, true},
      {"beyond it", 12.1f, true, 15.75f, false, true},
      {"two changes far apart", 6.5f, true, 30, true, true},
      {"the box goes", 6.5f, false, 30, true, true},
      {"the box comes back", 6.5f, true, 30, true, true},
      {"and keeps still", 6.5f, true, 30, false, true},
      // The interface is laid from its own picture once it has looked the same in two frames, and then the screen
      // shows it: from the next frame on, only what lies round the box is drawn.
      {"the camera glides under the box", 6.5f, true, 30, true, true, 0.1f, {1334, 750}, false},
      {"gliding", 6.5f, true, 30, true, true, 0.2f, {1334, 750}, true},
      {"and the ball with it", 6.7f, true, 30, true, true, 0.3f, {1334, 750}, true},
      {"the box closes mid-glide", 6.7f, false, 30, true, true, 0.4f, {1334, 750}, false},
      {"gliding without it", 6.7f, false, 30, true, true, 0.5f, {1334, 750}, false},
      {"the box comes back mid-glide", 6.7f, true, 30, true, true, 0.6f, {1334, 750}, false},
      {"gliding under it again", 6.7f, true, 30, true, true, 0.7f, {1334, 750}, false},
      {"and again", 6.7f, true, 30, true, true, 0.8f, {1334, 750}, true},
      {"the screen grows smaller mid-glide", 6.7f, true, 30, true, true, 0.9f, {1200, 700}, false},
      {"gliding at that size", 6.7f, true, 30, true, true, 1, {1200, 700}, false},
      {"and again", 6.7f, true, 30, true, true, 1.1f, {1200, 700}, true},
      {"the camera comes to rest", 6.7f, true, 30, false, true, 1.1f, {1200, 700}},
      {"the box goes at rest", 6.7f, false, 30, true, true, 1.1f, {1200, 700}, false},
  };
  const ScopeExit back([] { Screen::Resize(1334, 750); });
  SmoothEdgesBy(EdgeSmoothing::Filter);
  device().set_screen_kept(true);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    root->Find("Ball")->set_position({step.ball_x, 0, 0});
    root->Find("Canvas/Cover")->SetActive(step.cover);
    camera->owner().set_position({step.camera_x, 0, -5});
    Screen::Resize(step.size.x, step.size.y);
    test::RunFrames(1);
    std::array<DrawList, 2> lists;
    Rendering::Collect(View::Of(*camera), lists[0]);
    Rendering::Collect(View::Overlay(), lists[1]);
    if (step.blob_x != blob_moved) {
      for (MeshVertex& vertex : blob_geometry->vertices) vertex.position.x += (step.blob_x - blob_moved) / 75;
      ++blob_geometry->revision;
      blob_moved = step.blob_x;
    }
    DrawInstead(lists[0], *blob_built, *blob_geometry);
    const bool drawn = device().DrawToPresent([&] { device().Draw(lists, nullptr); });
    if (step.drawn) EXPECT_EQ(drawn, *step.drawn);
    float area = 0;
    for (const Rect& rect : device().screen_changes()) area += rect.width() * rect.height();
    const float screen = Screen::width() * Screen::height();
    // Under a box that stays, with the camera still, little changes; a box that comes back changes where it is.
    const bool box_stays = step.cover && &step > &steps[4] && (&step)[-1].cover;
    if (drawn && box_stays && step.camera_x == 0) EXPECT_LT(area, screen / 10);
    if (step.most_changed > 0) EXPECT_LT(area, step.most_changed);
    // Round the box, which takes about two fifths of the screen, what shows of it.
    if (step.round_the_box && *step.round_the_box) {
      EXPECT_GT(area, screen * 0.45f);
      EXPECT_LT(area, screen * 0.7f);
    } else if (step.round_the_box) {
      EXPECT_EQ(area, screen);
    }
    if (!step.afresh) continue;
    EXPECT_EQ(DifferingFromAFreshDraw(*NewDevice(EdgeSmoothing::Filter), lists), 0);
  }
}

// A mesh that is held where the screen shows it while it drifts, as the cat's body is as it breathes, is not still: it
// stays out of the picture of what keeps still, so that its next move does not have that picture drawn afresh, and the
// whole screen with it. Here the blob drifts under a box of the interface, and the ball moves there in every frame, as
// the cat does behind the decor store: nothing that shows changes, and nothing is drawn.
TEST_F(GlDeviceTest, AMeshThatDriftsUnderABoxOfTheInterfaceDrawsNothing) {
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF"}}
    /Wall: {MeshRenderer: {shapes: {quad: [8, 4], at: [0, 0, 3], color: "#00FF00", glow: 1}}}
    /Ball: {MeshRenderer: {shapes: {sphere: 0.5, color: "#FF0000", glow: 1}}}
    /Blob: {position: [1, 0, 0], MeshRenderer: {shapes: {sphere: 0.5, color: "#FFFF00", glow: 1}}}
    /Canvas: {Canvas: {}, /Cover: {size: [700, 600], Panel: {color: "#FFFFFF"}}}
  )");
  const auto camera = root->GetComponentInChildren<Camera>();
  const Ref<const Geometry> built = root->Find("Blob")->GetComponent<MeshRenderer>()->mesh()->built().geometry;
  const Ref<Geometry> blob = New<Geometry>(*built);
  SmoothEdgesBy(EdgeSmoothing::Filter);
  device().set_screen_kept(true);
  int whole = 0;
  std::array<DrawList, 2> lists;
  // And then the box goes, and the blob comes to rest where it shows.
  for (int frame = 0; frame < 82; ++frame) {
    SCOPED_TRACE(frame);
    root->Find("Ball")->set_position({frame % 2 * 0.2f, 0, 0});
    root->Find("Canvas/Cover")->SetActive(frame < 80);
    test::RunFrames(1);
    Rendering::Collect(View::Of(*camera), lists[0]);
    Rendering::Collect(View::Overlay(), lists[1]);
    // A fiftieth of a pixel a frame: the view shows 75 pixels to a unit.
    if (frame < 81) {
      for (MeshVertex& vertex : blob->vertices) vertex.position.x += 0.02f / 75;
      ++blob->revision;
    }
    DrawInstead(lists[0], *built, *blob);
    const bool drawn = device().DrawToPresent([&] { device().Draw(lists, nullptr); });
    if (frame < 3 || frame >= 80) continue;
    EXPECT_FALSE(drawn);
    whole += drawn && device().screen_changes().size() == 1 && device().screen_changes()[0].width() == Screen::width();
  }
  EXPECT_EQ(whole, 0) << "Frames drawn whole";
  EXPECT_EQ(DifferingFromAFreshDraw(*NewDevice(EdgeSmoothing::Filter), lists), 0);
}

// What a mesh may change on the screen is found from where the view shows its points, not from a box round them, whose
// corners stand out past a mesh that is turned, and its shader pushes them out by as much as its scale lets it. A ball
// that moves just beyond the screen's edge, or under a box of the interface short of its edge, as the cat does behind
// a window, changes nothing that shows, and nothing is drawn; once the box goes, it is drawn where it is.
TEST_F(GlDeviceTest, AMeshThatMovesJustOutOfSightDrawsNothing) {
  struct Case {
    const char* what;
    const char* ball;
    float y;  // The view shows 75 pixels to a unit: the screen's edge is 5 units above the middle, and the box's 4.
    bool cover;
  };
  // The ball is 36 pixels across. Turned, its box stands out past it by some 8 pixels, more than the 6 that a change
  // may reach round it once smoothed. Made small, it is 7.5 pixels across and swells by 1.5 pixels, where its shader
  // would swell it by 7.5 at its full size.
  constexpr const char* kTurned =
      "rotation: [45, 0, 0], MeshRenderer: {shapes: {sphere: 0.5, color: '#FFFF00', glow: 1}}";
  constexpr const char* kSmall = "scale: 0.2, MeshRenderer: {shapes: {sphere: 0.5}, materials: {shader: Swollen}}";
  const Case cases[] = {{"turned, 7 pixels beyond the top of the screen", kTurned, 5.33f, false},
                        {"turned, under the box, 10 pixels short of its top", kTurned, 3.627f, true},
                        {"small and swollen, under the box, 8 pixels short of its top", kSmall, 3.8133f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto root = test::Spawn(fmt::format(R"(
      /Room: {{position: [0, 0, -5], Camera: {{orthographic: true, background: "#0000FF"}}}}
      /Wall: {{MeshRenderer: {{shapes: {{quad: [20, 12], at: [0, 0, 3], color: "#00FF00", glow: 1}}}}}}
      /Ball: {{{}}}
      /Canvas: {{Canvas: {{}}, /Cover: {{size: [700, 600], Panel: {{color: "#FFFFFF"}}}}}}
    )",
                                              c.ball));
    const auto camera = root->GetComponentInChildren<Camera>();
    SmoothEdgesBy(EdgeSmoothing::Filter);
    device().set_screen_kept(true);
    std::array<DrawList, 2> lists;
    for (int frame = 0; frame < 12; ++frame) {
      SCOPED_TRACE(frame);
      // Two pixels a frame, along the edge.
      root->Find("Ball")->set_position({frame * 2.0f / 75, c.y, 0});
      root->Find("Canvas/Cover")->SetActive(c.cover && frame < 11);
      test::RunFrames(1);
      Rendering::Collect(View::Of(*camera), lists[0]);
      Rendering::Collect(View::Overlay(), lists[1]);
      const bool drawn = device().DrawToPresent([&] { device().Draw(lists, nullptr); });
      if (frame >= 3 && frame < 11) EXPECT_FALSE(drawn);
      if (frame == 11) EXPECT_EQ(drawn, c.cover);
    }
    EXPECT_EQ(DifferingFromAFreshDraw(*NewDevice(EdgeSmoothing::Filter), lists), 0);
    Scene::Clear();
  }
}

// Before a wall, one mesh of two balls 450 pixels apart, each 90 pixels wide with the swell of its shader: the view
// shows 75 pixels to a unit. Its camera, and the geometry that it is built with.
std::pair<Ref<Camera>, Ref<const Geometry>> SpawnTwoParts() {
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF"}}
    /Wall: {MeshRenderer: {shapes: {quad: [8, 4], at: [0, 0, 3], color: "#00FF00", glow: 1}}}
    /Two: {MeshRenderer: {shapes: [{sphere: 0.5, at: [-3, 0, 0]}, {sphere: 0.5, at: [3, 0, 0]}], materials: {shader: Swollen, _Swell: 0.1}}}
  )");
  return {root->GetComponentInChildren<Camera>(),
          root->Find("Two")->GetComponent<MeshRenderer>()->mesh()->built().geometry};
}

// A mesh whose vertices move in one of its parts, as a skinned one's do, changes the screen round that part alone, and
// the screen looks as one drawn afresh, also when the mesh was drawn elsewhere in between.
TEST_F(GlDeviceTest, AMeshThatMovesInPartsChangesTheScreenRoundThem) {
  const auto [camera, built] = SpawnTwoParts();
  const Ref<Geometry> geometry = New<Geometry>(*built);
  struct Step {
    const char* what;
    Vec2 moved;              // In pixels, of the left and the right part: the view shows 75 to a unit.
    bool elsewhere = false;  // Whether it is drawn into a texture before the frame.
    float most_changed = 0;  // When not 0, the most pixels that the screen may change by.
  };
  const Step steps[] = {
      {"the first frame", {0, 0}},
      {"the right part moves", {0, 3}},
      {"again", {0, 6}, false, 120 * 120},
      {"the left part", {4, 6}, false, 120 * 120},
      {"both", {8, 10}, false, 2 * 120 * 120},
      {"drawn elsewhere in between", {8, 14}, true},
      {"and moving again", {8, 18}, false, 120 * 120},
      {"at rest", {8, 18}},
  };
  SmoothEdgesBy(EdgeSmoothing::Filter);
  device().set_screen_kept(true);
  Vec2 moved(0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.moved != moved) {
      for (MeshVertex& vertex : geometry->vertices) {
        vertex.position.y += ((vertex.position.x < 0 ? step.moved.x - moved.x : step.moved.y - moved.y)) / 75;
      }
      ++geometry->revision;
      moved = step.moved;
    }
    test::RunFrames(1);
    std::array<DrawList, 1> lists;
    Rendering::Collect(View::Of(*camera), lists[0]);
    DrawInstead(lists[0], *built, *geometry);
    if (step.elsewhere) {
      device().Draw(lists, New<RenderTexture>(1334, 750).get());
      for (MeshVertex& vertex : geometry->vertices) vertex.position.y += vertex.position.x < 0 ? 0 : 2.0f / 75;
      ++geometry->revision;
      moved.y += 2;
      DrawInstead(lists[0], *geometry, *geometry);  // As it is now.
    }
    EXPECT_TRUE(device().DrawToPresent([&] { device().Draw(lists, nullptr); }) || &step == &steps[7]);
    float area = 0;
    for (const Rect& rect : device().screen_changes()) area += rect.width() * rect.height();
    if (step.most_changed > 0) EXPECT_LT(area, step.most_changed);
    EXPECT_EQ(DifferingFromAFreshDraw(*NewDevice(EdgeSmoothing::Filter), lists), 0);
  }
}

// Of a mesh whose vertices all move, as a skinned one's do as it breathes and swings its tail, those that drift by less
// than half a pixel stay where the screen shows them, while those that move on by a pixel or more are drawn where they
// are: the screen changes round them alone, and looks as the mesh drawn afresh with each vertex where it is shown. Once
// the drift reaches half a pixel, or the mesh comes to rest, all of it is drawn where it is.
TEST_F(GlDeviceTest, AMeshHeldInPartChangesTheScreenRoundWhatMovesAndShowsTheRestWhereItWas) {
  const auto [camera, built] = SpawnTwoParts();
  const Ref<Geometry> geometry = New<Geometry>(*built), shown = New<Geometry>(*built);
  // The left part and the right, moved up by so many pixels: the view shows 75 to a unit.
  const auto move = [&](Geometry& moved, Vec2 by) {
    for (size_t i = 0; i < built->vertices.size(); ++i) {
      const Vec3 at = built->vertices[i].position;
      moved.vertices[i].position.y = at.y + (at.x < 0 ? by.x : by.y) / 75;
    }
    ++moved.revision;
  };
  struct Step {
    const char* what;
    Vec2 moved;
    Vec2 shown;              // Where the screen shows each part.
    float most_changed = 0;  // When not 0, the most pixels that the screen may change by.
    bool drawn = true;
  };
  const Step steps[] = {
      {"the first frame", {0, 0}, {0, 0}},
      {"both parts move", {3, 3}, {3, 3}},
      {"the left part drifts, the right moves", {3.2f, 6}, {3, 6}, 120 * 120},
      {"again", {3.4f, 9}, {3, 9}, 120 * 120},
      {"the left part has drifted half a pixel", {3.6f, 12}, {3.6f, 12}},
      {"drifting on", {3.8f, 15}, {3.6f, 15}, 120 * 120},
      {"drifting alone", {4, 15}, {3.6f, 15}, 0, false},
      {"at rest", {4, 15}, {4, 15}},
  };
  SmoothEdgesBy(EdgeSmoothing::Filter);
  device().set_screen_kept(true);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (&step == steps || step.moved != (&step)[-1].moved) move(*geometry, step.moved);
    move(*shown, step.shown);
    test::RunFrames(1);
    std::array<DrawList, 1> lists, as_shown;
    Rendering::Collect(View::Of(*camera), lists[0]);
    Rendering::Collect(View::Of(*camera), as_shown[0]);
    DrawInstead(lists[0], *built, *geometry);
    DrawInstead(as_shown[0], *built, *shown);
    EXPECT_EQ(device().DrawToPresent([&] { device().Draw(lists, nullptr); }), step.drawn);
    float area = 0;
    for (const Rect& rect : device().screen_changes()) area += rect.width() * rect.height();
    if (step.most_changed > 0) EXPECT_LT(area, step.most_changed);
    EXPECT_EQ(DifferingFromAFreshDraw(*NewDevice(EdgeSmoothing::Filter), as_shown), 0);
  }
}

// A thing that drifts by less than half a pixel a frame stays where the screen shows it until it has drifted that far
// from there, or comes to rest; a frame in which anything else changes is drawn as it is.
TEST_F(GlDeviceTest, AThingThatDriftsIsDrawnAgainOnlyOnceItHasDriftedHalfAPixel) {
  struct Step {
    float x;
    Color sun;
    bool drawn;
  };
  const Step steps[] = {
      {0, kRed, true},                               // the first frame
      {0.2f, kRed, false},    {0.4f, kRed, false},   // drifting
      {0.6f, kRed, true},                            // half a pixel from where it was drawn
      {0.8f, kRed, false},    {0.9f, kGreen, true},  // something else changed
      {1.2f, kGreen, false},  {1.2f, kGreen, true},  // at rest
      {1.2f, kGreen, false},  {-3, kGreen, true},    // moved at once
      {-3.2f, kGreen, false}, {-3.2f, kGreen, true},
  };
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept);
    SmoothEdgesBy(EdgeSmoothing::Filter);
    device().set_screen_kept(kept);
    for (const Step& step : steps) {
      SCOPED_TRACE(step.x);
      DrawList list;
      list.Reset(View::Overlay());
      list.background = kBlack;
      list.AddBox({}, {.rect = {{100 + step.x, 100}, {300 + step.x, 190}}, .radius = Vec4(40), .color = kWhite});
      list.AddBox({}, {.rect = {{600, 300}, {700, 400}}, .color = step.sun});
      EXPECT_EQ(device().DrawToPresent([&] { device().Draw({&list, 1}, nullptr); }), step.drawn);
      if (&step != &steps[7]) continue;
      const std::string shown = ScreenPixels();
      NewDevice(EdgeSmoothing::Filter)->Draw({&list, 1}, nullptr);
      EXPECT_EQ(shown, ScreenPixels());
    }
  }
}

// Where a view showed a mesh is kept until the mesh is sent anew, which a still one never is: a camera that glides
// over the room kept a way of seeing each of its meshes for every frame of the glide, and looked through them all.
TEST_F(GlDeviceTest, ACameraThatMovesLeavesFewWaysOfSeeingAStillMesh) {
  SmoothEdgesBy(EdgeSmoothing::Filter);
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {background: "#0000FF"}}
    /Wall: {MeshRenderer: {shapes: {quad: [8, 4], at: [0, 0, 3], color: "#00FF00", glow: 1}}}
    /Ball: {MeshRenderer: {shapes: {sphere: 1, at: [0, 0, 2], color: "#FF0000", glow: 1}}}
  )");
  const auto camera = root->GetComponentInChildren<Camera>();
  camera->target = New<RenderTexture>(100, 100);
  for (int frame = 0; frame < 100; ++frame) {
    camera->owner().set_position({frame * 0.002f, 0, -5});
    camera->Render();
  }
  EXPECT_THAT(camera->target->ReadBack()->GetPixel(50, 50), Is(kRed));
  EXPECT_LE(device().views_kept(), 2 * 8u);
}

// The screen takes the samples straight from the surface, in its own format; a texture goes the same way in another.
TEST_F(GlDeviceTest, TheScreenShowsWhatACaptureOfItHolds) {
  for (const EdgeSmoothing smoothing : {EdgeSmoothing::Samples, EdgeSmoothing::Filter}) {
    SCOPED_TRACE(static_cast<int>(smoothing));
    SmoothEdgesBy(smoothing);
    Scene::Clear();
    test::Spawn(R"(
      /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#0000FF", layers: Default}}
      /Hud: {position: [0, 0, -5], Camera: {orthographic: true, clear: Depth, depth: 1, layers: UI}}
      /Near: {MeshRenderer: {shapes: {sphere: 4, at: [0, -2, 0], color: "#FF0000", glow: 1}, materials: {shader: Unlit}}}
      /Badge: {layer: UI, MeshRenderer: {shapes: {quad: 2, at: [0, 3, 9], glow: 1}}}
    )");
    Rendering::DrawScreen();
    const int width = Screen::width(), height = Screen::height();
    std::string screen(static_cast<size_t>(width) * height * 4, '\0');
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, screen.data());
    const Ref<Texture> capture = Rendering::CaptureScreen();
    ASSERT_EQ(capture->pixels().size(), screen.size());

    int differing = 0, red = 0;
    for (size_t i = 0; i < screen.size(); i += 4) {
      differing += screen.compare(i, 3, capture->pixels(), i, 3) != 0;
      red += screen.compare(i, 3, "\xFF\0\0", 3) == 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(red, width * height / 50);
  }
}

TEST_F(GlDeviceTest, ATileGridShowsExactlyItsFilledCells) {
  const auto root = test::Spawn(R"(
    /Camera: {position: [0, 0, -5], Camera: {orthographic: true, orthographic_size: 2, background: "#000000"}}
    /Grid: {TileGridRenderer: {}}
  )");
  const auto grid = root->GetComponentInChildren<TileGridRenderer>();
  grid->tile_set = New<Texture>(60, 60);
  grid->tile_set->SetRegion(5, 5, 50, 50, Pixels(50 * 50, kWhite));
  grid->tile_set->SetRegion(25, 25, 10, 10, Pixels(10 * 10, kClear));
  grid->Resize(4, 4);
  for (int i = 0; i < 16; ++i) grid->SetFilled(i % 4, i / 4, 0b1101'0111'1011'0110 >> i & 1);

  const auto camera = root->GetComponentInChildren<Camera>();
  camera->target = New<RenderTexture>(40, 40);
  camera->Render();
  const Ref<Texture> shot = camera->target->ReadBack();
  for (int i = 0; i < 40 * 40; ++i) {
    const int x = i % 40, y = i / 40;
    ASSERT_THAT(shot->GetPixel(x, y), Is(grid->IsFilled(x / 10, y / 10) ? kWhite : kBlack)) << x << ", " << y;
  }
}

TEST_F(GlDeviceTest, ABusyScreenTakesFewDrawCallsAndUploadsNothingTwice) {
  InstallFonts();
  test::MountContent();
  const auto root = test::Spawn(R"(
    /Camera: {position: [0, 0, -10], Camera: {orthographic: true}}
    /Chip(1..81): {SpriteRenderer: {size: 1}}
    /Burst(1..4):
      ParticleSystem: {burst: 50, lifetime: 5, speed: [1, 5], size: 0.3}
      ParticleRenderer: {sprite: particles/star, additive: true, sorting_order: $i}
    /Canvas:
      Canvas: {}
      /Tag(1..20): {size: [200, 34], Panel: {radius: 12}, /Text: {size: [200, 34], Label: Level $i}}
  )");
  const char* kinds[] = {"🍓", "🍏", "💎", "🍋", "🫐", "🍊", "🥛", "🌸"};
  for (int i = 0; const Ref<SpriteRenderer>& chip : root->GetComponentsInChildren<SpriteRenderer>()) {
    chip->sprite = Assets::Require<Sprite>(fmt::format("emoji/{}", kinds[i % 8]));
    chip->owner().set_position({i % 9 - 4, i / 9 - 4, 0});
    ++i;
  }
  for (const Ref<SceneObject>& tag : root->Find("Canvas")->children()) {
    tag->GetComponent<RectTransform>()->set_anchored_position({-540, tag->sibling_index() * 36 - 342});
  }
  test::RunFrames(30);

  DrawList board, overlay;
  Rendering::Collect(View::Of(*root->GetComponentInChildren<Camera>()), board);
  Rendering::Collect(View::Overlay(), overlay);
  ASSERT_EQ(board.flats().size(), 81u + 200);
  ASSERT_GE(std::ranges::count(overlay.flats(), FlatKind::Glyph, &DrawList::Flat::kind), 20 * 6);

  Rendering::DrawScreen();
  EXPECT_LE(device().draw_calls(), 12);
  const int uploads = device().uploads();
  test::RunFrames(1);
  Rendering::DrawScreen();
  EXPECT_EQ(device().uploads(), uploads);

  // The count is the screen's, which a drawing into a texture leaves as it was.
  const int screen_calls = device().draw_calls();
  EXPECT_GT(screen_calls, 0);
  const auto camera = root->GetComponentInChildren<Camera>();
  camera->target = New<RenderTexture>(40, 40);
  camera->Render();
  EXPECT_EQ(device().draw_calls(), screen_calls);
}

// Works a colour out once for each vertex, from its texture, its gain and the vertex's own colour, and shows it on
// both of its layers.
const Shader kPrepared({.name = "Prepared",
                        .properties = {ShaderProperty::Texture("_MainTex"), {"_Gain", 1}},
                        .vertex = R"(
  out vec3 v_prepared;
  vec4 Prepare(Vertex v) { return textureLod(_MainTex, v.uv, 0.0) * _Gain * v.color; }
  void Displace(inout Vertex v) { v_prepared = a_prepared.rgb; }
)",
                        .fragment = "in vec3 v_prepared;\nvec4 Shade() { return vec4(v_prepared, 1); }",
                        .layers = 2});

// What is worked out once for each vertex follows every change of what it reads: the pixels of its texture, another
// texture, a property, and the colours of the vertices; two meshes of one material each have their own.
TEST_F(GlDeviceTest, WhatAShaderPreparesForEachVertexFollowsWhatItReads) {
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#000000"}}
    /Left: {MeshRenderer: {shapes: {quad: 4, at: [-2.5, 0, 2]}}}
    /Right: {MeshRenderer: {shapes: {quad: 4, at: [2.5, 0, 2]}}}
  )");
  const auto camera = root->GetComponentInChildren<Camera>();
  camera->target = New<RenderTexture>(100, 100);
  const auto material = New<Material>(&kPrepared);
  const Ref<Texture> red = Plain(4, kRed);
  material->SetTexture("_MainTex", red);
  for (const char* name : {"Left", "Right"}) root->Find(name)->GetComponent<Renderer>()->set_material(material);
  const auto shows = [&](Color left, Color right) {
    camera->Render();
    const Ref<Texture> shot = camera->target->ReadBack();
    EXPECT_THAT(shot->GetPixel(25, 50), Is(left));
    EXPECT_THAT(shot->GetPixel(75, 50), Is(right));
  };
  shows(kRed, kRed);
  red->SetRegion(0, 0, 4, 4, Pixels(16, kGreen));
  shows(kGreen, kGreen);
  material->SetTexture("_MainTex", Plain(4, kBlue));
  shows(kBlue, kBlue);
  material->SetFloat("_Gain", 0.5f);
  shows({0, 0, 0.5f}, {0, 0, 0.5f});
  Geometry& left = *root->Find("Left")->GetComponent<MeshRenderer>()->mesh()->built().geometry;
  for (MeshVertex& vertex : left.vertices) vertex.color = {0.5f, 0.5f, 0.5f, 1};
  ++left.revision;
  shows({0, 0, 0.25f}, {0, 0, 0.5f});
}

// Its layers past the first say where they are drawn: green, wherever a triangle has a corner whose colour is not
// black, and nowhere else, however little of it they would show.
const Shader kShells({.name = "Shells",
                      .properties = {{"_Gain", 1}},
                      .vertex = R"(
  vec4 Prepare(Vertex v) { return vec4(v.color.rgb * _Gain, 1); }
  void Displace(inout Vertex v) { v.position += v.normal * v.layer * 0.1; }
)",
                      .fragment = "vec4 Shade() { return v_layer > 0.0 ? vec4(0, 1, 0, 1) : vec4(1, 0, 0, 1); }",
                      .layers = 3,
                      .later_layers_need = 1});

// The layers past the first are handed only the triangles that have what they need at some corner, as the prepared
// values say, worked out again with them; the first layer draws every triangle.
TEST_F(GlDeviceTest, LayersPastTheFirstDrawOnlyTheTrianglesThatTheyNeed) {
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#000000"}}
    /Two:
      MeshRenderer:
        shapes: [{quad: 4, at: [-2.5, 0, 2], color: "#000000"}, {quad: 4, at: [2.5, 0, 2], color: "#00FF00"}]
        materials: {shader: Shells}
  )");
  const auto camera = root->GetComponentInChildren<Camera>();
  camera->target = New<RenderTexture>(100, 100);
  const Ref<Material> material = root->Find("Two")->GetComponent<Renderer>()->material();
  Geometry& two = *root->Find("Two")->GetComponent<MeshRenderer>()->mesh()->built().geometry;
  // One corner of the left quad, and a point of it beside that corner, which only its triangles with that corner cover.
  const auto corner = std::ranges::find_if(two.vertices, [](const MeshVertex& v) { return v.position.x < -4; });
  ASSERT_NE(corner, two.vertices.end());
  const Vec3 beside = Lerp(corner->position, Vec3(-2.5f, 0, 2), 0.1f);
  const Vec2 near_corner(camera->WorldToScreenPoint(beside));
  const auto shows = [&](Color left, Color at_corner, Color right) {
    camera->Render();
    const Ref<Texture> shot = camera->target->ReadBack();
    EXPECT_THAT(shot->GetPixel(25, 50), Is(left));
    EXPECT_THAT(shot->GetPixel(ToInt(near_corner.x), ToInt(near_corner.y)), Is(at_corner));
    EXPECT_THAT(shot->GetPixel(75, 50), Is(right));
  };
  shows(kRed, kRed, kGreen);
  corner->color = kWhite;
  ++two.revision;
  shows(kRed, kGreen, kGreen);
  material->SetFloat("_Gain", 0);
  shows(kRed, kRed, kRed);
  material->SetFloat("_Gain", 1);
  shows(kRed, kGreen, kGreen);
  // Every triangle: the first layer is still drawn on its own, under the rest.
  for (MeshVertex& vertex : two.vertices) vertex.color = kWhite;
  ++two.revision;
  shows(kGreen, kGreen, kGreen);
  for (MeshVertex& vertex : two.vertices) vertex.color = kBlack;
  ++two.revision;
  shows(kRed, kRed, kRed);
}

// Red as bright as its gate while that is open; green where it is 0, which the program then has built in.
const Shader kGated({.name = "Gated",
                     .properties = {{"_Gate", 1}},
                     .fragment = "vec4 Shade() { return _Gate > 0.0 ? vec4(_Gate, 0, 0, 1) : vec4(0, 1, 0, 1); }",
                     .off_at_zero = {"_Gate"}});

// A material with a property of `off_at_zero` at 0 is drawn by a program of its own, and one with it set again by the
// program that reads it.
TEST_F(GlDeviceTest, APropertyThatIsOffAtZeroIsBuiltInOnlyWhileItIsZero) {
  const auto root = test::Spawn(R"(
    /Room: {position: [0, 0, -5], Camera: {orthographic: true, background: "#000000"}}
    /Quad: {MeshRenderer: {shapes: {quad: 8, at: [0, 0, 2]}, materials: {shader: Gated}}}
  )");
  const auto camera = root->GetComponentInChildren<Camera>();
  camera->target = New<RenderTexture>(16, 16);
  const Ref<Material> material = root->Find("Quad")->GetComponent<Renderer>()->material();
  const auto shows = [&](Color color) {
    camera->Render();
    EXPECT_THAT(camera->target->ReadBack()->GetPixel(8, 8), Is(color));
  };
  shows(kRed);
  material->SetFloat("_Gate", 0);
  shows(kGreen);
  material->SetFloat("_Gate", 0.5f);
  shows({0.5f, 0, 0});
  EXPECT_EQ(kGated.OffIn(*material), 0u);
  material->SetFloat("_Gate", 0);
  EXPECT_EQ(kGated.OffIn(*material), 1u);
  shows(kGreen);
}

TEST_F(GlDeviceTest, EveryShaderBuilds) {
  const auto root = test::Spawn("{/Camera: {position: [0, 0, -5], Camera: {}}, MeshRenderer: {shapes: {box: 1}}}");
  const auto camera = root->GetComponentInChildren<Camera>();
  camera->target = New<RenderTexture>(16, 16);
  const test::LogCapture log;
  for (const Shader* shader : Shader::All()) {
    root->GetComponent<Renderer>()->set_material(New<Material>(shader));
    camera->Render();
  }
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace desktop
