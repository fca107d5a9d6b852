/*
 * Counts frames while its label is visible and rewrites the text about twice a second. The label
 * is made by the first toggle, and hiding it also stops the counting.
 */
#include "ui/debug/fps_view.h"

#include <cmath>

#include "engine/render/graphics_device.h"
#include "engine/scene/scene.h"
#include "engine/services/service.h"
#include "engine/ui/text/label.h"
#include "ui/object_templates.h"

namespace mochi {

REGISTER_COMPONENT(DebugFpsView);

void DebugFpsView::Describe(Description<DebugFpsView>& d) {}

bool DebugFpsView::is_visible() const { return label_ && label_->object()->active_self(); }

// Without the canvas, label_ stays empty, so the next call tries to build it again.
void DebugFpsView::ToggleFpsVisibility() {
  if (label_) return label_->object()->SetActive(!label_->object()->active_self());
  const Ref<SceneObject> canvas = Scene::Find("windows/canvas");
  if (!canvas) return Log::Error("Can't find windows/canvas gameObject");
  label_ = ObjectTemplates::New("debug/fps_view", canvas)->GetComponent<Label>();
  label_->set_text("fps");
  frames_ = 0;
  elapsed_ = 0;
}

void DebugFpsView::OnStep() {
  if (!is_visible()) return;
  ++frames_;
  elapsed_ += Time::unscaled_delta();
  if (elapsed_ < kPeriod) return;
  const GraphicsDevice* device = FindService<GraphicsDevice>();
  // Divides by the time really elapsed, not by kPeriod: 31 frames in 0.51 seconds show as 61.
  label_->set_text(Format("fps {0}, draw calls {1}", static_cast<int>(std::lround(frames_ / elapsed_)),
                          device ? device->draw_calls() : 0));
  frames_ = 0;
  elapsed_ = 0;
}

}  // namespace mochi
