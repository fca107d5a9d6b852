#include "m3/flow/camera/field_area.h"

#include "core/scene/components.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "m3/flow/hud/ui_assistant.h"

namespace mochi {

REGISTER_COMPONENT(FieldArea);
REGISTER_COMPONENT(FieldBackground);

Ref<FieldArea> FieldArea::main() {
  if (!main_) main_ = Scene::FindComponent<FieldArea>();
  return main_;
}

void FieldArea::OnCreate() {
  if (const auto image = GetComponent<Image>()) image->set_enabled(false);
}

void FieldArea::OnEnable() {
  main_ = this;
  UpdateParameters();
}

void FieldArea::UpdateParameters() {
  const RectTransform& rect = RectTransform::Of(owner());
  size = rect.size();
  position = rect.anchored_position();
  screen_size = rect.parent_rect().size();
}

void FieldBackground::OnCreate() { UIAssistant::onScreenResize.Subscribe(this, &FieldBackground::LoadBackground); }

// The picture keeps its proportions inside its rectangle, so on a screen much taller or wider than the picture a fixed
// overhang would leave bare bands: the rectangle then reaches as far as the picture needs to cover the screen.
void FieldBackground::LoadBackground() {
  constexpr float kOverhang = 600;
  const Vec2 picture = EnsureComponent<Image>(object())->native_size();
  const float aspect = picture.x / picture.y;
  // Called when the screen has just changed, before the canvas has followed it in this frame.
  if (Canvas* canvas = Canvas::RootOf(owner())) canvas->Fit();
  RectTransform& rect = RectTransform::Of(owner());
  const Vec2 parent = rect.parent_rect().size();
  const Vec2 overhang = aspect > Screen::aspect() ? Vec2(std::max(kOverhang, (parent.y * aspect - parent.x) / 2), 0)
                                                  : Vec2(0, std::max(kOverhang, (parent.x / aspect - parent.y) / 2));
  rect.SetOffsets(-overhang, overhang);
}

}  // namespace mochi
