#include "home/hud/tutorial_arrow_manager.h"

#include <algorithm>
#include <array>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace mochi {
namespace {

// How far the body sways towards its tip and back, in the arrow's own units.
constexpr float kSway = 26;

Vec2 ToScreen(const SceneObject& object, Vec3 world) {
  const Canvas* canvas = Canvas::RootOf(object);
  return canvas ? canvas->WorldToScreen(world) : Vec2(world);
}

// The object is `root` or lies below it.
bool Within(const SceneObject& object, const SceneObject* root) {
  for (const SceneObject* at = &object; at; at = at->parent().get()) {
    if (at == root) return true;
  }
  return false;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

}  // namespace

REGISTER_COMPONENT(TutorialArrowManager);

void TutorialArrowManager::Describe(Description<TutorialArrowManager>& d) {
  d.Field("hud_container", &TutorialArrowManager::hud_container_).Required();
  d.Field("pf_arrow", &TutorialArrowManager::pf_arrow_).Required();
}

TutorialArrowManager::ArrowHandler TutorialArrowManager::SetArrow(const Ref<RectTransform>& target, Vec2 pos,
                                                                  float angle) {
  if (!arrow_ || arrow_->is_doomed()) arrow_ = Instantiate(pf_arrow_, hud_container_);
  if (arrow_->parent() != target->object()) arrow_->SetParent(target->object(), Keep::Local);
  arrow_->SetActive(true);
  pos_ = pos;
  angle_ = angle;
  Place();
  return {this};
}

Ref<RectTransform> TutorialArrowManager::target() const {
  if (!arrow_ || !arrow_->active_in_scene() || !arrow_->parent()) return nullptr;
  return arrow_->parent()->GetComponent<RectTransform>();
}

Vec2 TutorialArrowManager::tip_on_screen() const { return arrow_ ? ToScreen(*arrow_, arrow_->position()) : Vec2(0); }

// The body's box, and the same box moved both ways along the arrow by as far as it sways.
Rect TutorialArrowManager::body_on_screen() const {
  const Ref<SceneObject> sign = arrow_ ? arrow_->Find("sign") : nullptr;
  if (!sign) return {};
  const Vec3 sway = Vec3(arrow_->local_to_world()[0]) * kSway;
  Rect box{Vec2(kInfinity), Vec2(-kInfinity)};
  for (const Vec3& corner : RectTransform::Of(*sign).world_corners()) {
    for (const Vec3& point : {corner - sway, corner, corner + sway}) {
      const Vec2 at = ToScreen(*arrow_, point);
      box = {glm::min(box.min, at), glm::max(box.max, at)};
    }
  }
  return box;
}

void TutorialArrowManager::HideArrow() {
  if (!arrow_) return;
  arrow_->SetParent(hud_container_, Keep::Local);
  arrow_->SetActive(false);
}

void TutorialArrowManager::OnLateStep() {
  if (!target()) return;
  if (footprint_on_screen() != placed_for_ || Screen::size() != placed_in_) Place();
}

// The target and each shown descendant with a size, but the arrow and what it holds.
template <class Each>
void TutorialArrowManager::ForEachShown(const Each& each) const {
  const Ref<RectTransform> on = target();
  if (!on) return;
  each(*on);
  for (const Ref<RectTransform>& rect : on->GetComponentsInChildren<RectTransform>()) {
    if (rect == on || !rect->owner().active_in_scene() || rect->rect().empty()) continue;
    if (Within(rect->owner(), arrow_.get())) continue;
    each(*rect);
  }
}

Rect TutorialArrowManager::footprint_on_screen() const {
  Rect box{Vec2(kInfinity), Vec2(-kInfinity)};
  ForEachShown([&](const RectTransform& rect) {
    const Rect part = rect.screen_rect();
    box = {glm::min(box.min, part.min), glm::max(box.max, part.max)};
  });
  return box;
}

Rect TutorialArrowManager::Footprint() const {
  const Ref<RectTransform> on = target();
  Rect box = on->rect();
  const Mat4 to_target = on->owner().world_to_local();
  ForEachShown([&](const RectTransform& rect) {
    for (const Vec3& corner : rect.world_corners()) {
      const Vec2 at(to_target * Vec4(corner, 1));
      box = {glm::min(box.min, at), glm::max(box.max, at)};
    }
  });
  return box;
}

// The tip goes where it was asked, kept a little inside the box of the target and what it shows; the body takes the
// asked side where it fits in the window, and otherwise the side that faces the middle of the window most, of those
// that fit.
void TutorialArrowManager::Place() {
  const Ref<RectTransform> on = target();
  if (!on) return;
  RectTransform& arrow = RectTransform::Of(*arrow_);
  const Rect box = Footprint();
  const Vec2 inset = glm::min(box.size() / 4.0f, Vec2(12));
  const Vec2 anchor = Vec2(arrow_->local_position()) - arrow.anchored_position();
  const Vec2 tip = glm::clamp(anchor + pos_, box.min + inset, box.max - inset);
  arrow.set_anchored_position(tip - anchor);

  const Rect window{Vec2(0), Screen::size()};
  const Vec2 tip_at = tip_on_screen();
  const Vec2 to_middle = window.center() - tip_at;
  const auto body_fits = [&](float angle) {
    arrow_->set_euler({0, 0, angle});
    return Inside(body_on_screen(), window);
  };
  if (!body_fits(angle_)) {
    // Each side in turn, by how well its body, which trails behind the tip, faces the middle.
    std::array<float, 8> sides;
    for (int i = 0; i < 8; ++i) sides[i] = angle_ + 45.0f * static_cast<float>(i);
    const auto facing = [&](float angle) {
      arrow_->set_euler({0, 0, angle});
      const Vec2 body = body_on_screen().center() - tip_at;
      return glm::dot(glm::normalize(body + Vec2(1e-3f)), glm::normalize(to_middle + Vec2(1e-3f)));
    };
    std::array<std::pair<float, float>, 8> ranked;
    for (int i = 0; i < 8; ++i) ranked[i] = {-facing(sides[i]), sides[i]};
    std::ranges::sort(ranked);
    const auto fitting = std::ranges::find_if(ranked, [&](const auto& side) { return body_fits(side.second); });
    arrow_->set_euler({0, 0, fitting != ranked.end() ? fitting->second : ranked.front().second});
  }
  placed_for_ = footprint_on_screen();
  placed_in_ = Screen::size();
}

}  // namespace mochi
