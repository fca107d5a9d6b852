#include "home/hud/tutorial_arrow_manager.h"

#include "engine/ui/rect_transform.h"

namespace mochi {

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
  RectTransform::Of(*arrow_).set_anchored_position(pos);
  arrow_->set_euler({0, 0, angle});
  return {this};
}

Ref<RectTransform> TutorialArrowManager::target() const {
  if (!arrow_ || !arrow_->active_in_scene() || !arrow_->parent()) return nullptr;
  return arrow_->parent()->GetComponent<RectTransform>();
}

void TutorialArrowManager::HideArrow() {
  if (!arrow_) return;
  arrow_->SetParent(hud_container_, Keep::Local);
  arrow_->SetActive(false);
}

}  // namespace mochi
