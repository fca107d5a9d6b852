// One card of the dress store: a dress with its price, its lock, and marks for "new" and "worn".
#pragma once

#include "config/conf_ref.h"
#include "engine/input/pointer_event.h"
#include "quests/locks/lock.h"
#include "ui/view.h"

namespace engine {
class Image;
}

namespace mochi {

struct ProtoUpgrade;

class DressItem : public View, public IPointerClickHandler {
 public:
  // The testers' switch: while it is set, no dress is locked.
  static inline bool debug_ignore_lock_condition = false;

  // `on_click` never runs for a locked dress.
  void Setup(uint32_t proto_id, Callback<const ProtoUpgrade&> on_click);

  uint32_t proto_id() const { return proto_id_; }
  // A dress that the player holds is never locked.
  bool IsLocked() const;
  void DrawLock();
  void ShakeItem();

  void OnPointerClick(const PointerEvent& event) override;

 private:
  void OnStart() override;
  void OnStep() override { DrawWearing(); }

  void CheckSpecialLevel() const;
  void DrawNovelty();
  void DrawWearing();
  void StopShaking();

  uint32_t proto_id_ = 0;
  std::optional<Lock> block_;
  Callback<const ProtoUpgrade&> on_click_;
  ConfRef<ProtoUpgrade> proto_dress_;
  Link<Image> icon_;
  Link<SceneObject> tf_lock_;
  Link<SceneObject> price_;
  Link<SceneObject> is_wearing_;
};

}  // namespace mochi
