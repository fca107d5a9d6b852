// What drawing a frame costs at 1334 x 750, until its last pixel is there.
#include <GLES3/gl3.h>

#include "allocations.h"
#include "core/prelude.h"
#include "desktop/gl/gl_device.h"
#include "desktop/window/window.h"
#include "engine/assets/resource_store.h"
#include "engine/render/camera.h"
#include "engine/render/flat/sprite_renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/scene.h"
#include "engine/services/service.h"

namespace engine {
namespace {

void DrawFrames(benchmark::State& state) {
  desktop::Window window({}, desktop::Window::Mode::Offscreen);
  // The callback refers to the local window, so the device is withdrawn below before this function
  // returns.
  Provide<GraphicsDevice>(std::make_unique<desktop::GlDevice>([&] { window.Open(); }));
  const auto draw = [] {
    Rendering::DrawScreen();
    // GL calls may return before their work is done; waiting here puts the drawing itself into the
    // measured time.
    glFinish();
  };
  // One frame is drawn unmeasured, so first-use costs stay out of the loop.
  draw();
  {
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) draw();
  }
  Provide<GraphicsDevice>(nullptr);
  Scene::Clear();
}

void DrawRoom(benchmark::State& state) {
  // Found from the running binary's own path, so the working directory does not matter.
  ResourceStore::Mount(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../content");
  Instantiate("gallery/room");
  DrawFrames(state);
}
BENCHMARK(DrawRoom)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// A backdrop, and two layers of 81 sprites.
void DrawBoard(benchmark::State& state) {
  const auto camera = SceneObject::Create("camera")->AddComponent<Camera>();
  camera->orthographic = true;
  const auto add = [](int side, Vec3 position, Vec2 size) {
    const auto renderer = SceneObject::Create("sprite")->AddComponent<SpriteRenderer>();
    // Four bytes to a pixel: a side of 128 takes 65,536. Each sprite gets a texture of its own.
    renderer->sprite = New<Sprite>(New<Texture>(side, side, std::string(side * side * 4, '\x80')));
    renderer->size = size;
    renderer->owner().set_position(position);
  };
  add(512, {0, 0, 20}, {18, 10});
  // The row wraps after 81, so sprites 0 and 81 both land on (-4, -4, 10), one layer over the
  // other.
  for (int i = 0; i < 2 * 81; ++i) add(128, {i % 9 - 4, i / 9 % 9 - 4, 10}, {1, 1});
  DrawFrames(state);
}
BENCHMARK(DrawBoard)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
}  // namespace engine
