#include "m3/flow/camera/field_area.h"

#include "core/scene/components.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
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

void FieldBackground::LoadBackground() {
  constexpr float kOverhang = 600;
  const Vec2 picture = EnsureComponent<Image>(object())->native_size();
  const Vec2 overhang = picture.x / picture.y > Screen::aspect() ? Vec2(kOverhang, 0) : Vec2(0, kOverhang);
  RectTransform::Of(owner()).SetOffsets(-overhang, overhang);
}

}  // namespace mochi
