// One decor of the decor store: its picture, its price, a novelty mark while it is new, and its lock while that holds.
#pragma once

#include <optional>

#include "config/conf_ref.h"
#include "quests/locks/lock.h"
#include "ui/view.h"

namespace engine {
class Image;
}

namespace mochi {

class DecorStoreItem;
struct ProtoUpgrade;

class IDecorStoreItemClickHandler {
 public:
  virtual ~IDecorStoreItemClickHandler() = default;
  virtual void OnClick(const Ref<DecorStoreItem>& item) = 0;
};

class DecorStoreItem : public View {
 public:
  static void Describe(Description<DecorStoreItem>& d);

  // The handler is a component that implements IDecorStoreItemClickHandler.
  void Setup(const ConfRef<ProtoUpgrade>& decor, const Ref<Component>& click_handler);
  // Its lock holds, or the room shown has no surface for it.
  bool IsLocked() const { return purchase_lock->IsLocked() || !RoomTakesIt(); }
  // What the player must do first: the lock's words, or what the decor needs to stand on.
  std::string LockText() const;
  bool RoomTakesIt() const;
  void DrawLock();
  void DrawNovelty();
  void ShakeItem();
  void StopShaking();

  ConfRef<ProtoUpgrade> proto;
  std::optional<Lock> purchase_lock;
  Link<Image> icon;
  Link<SceneObject> tf_lock;
  Link<SceneObject> tf_cost;
  Link<Button> button;
  Link<SceneObject> icon_coin;
  Link<SceneObject> icon_diamond;
  Link<SceneObject> notification;
  Link<SceneObject> locked_item_bg;
  Link<SceneObject> price;

 private:
  void OnDisable() override { StopShaking(); }
  void OnTap();

  Link<Component> click_handler_;
};

}  // namespace mochi
