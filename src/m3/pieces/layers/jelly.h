// Lies under a cell's chip, and loses a level with each hit on the cell.
#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class ClipPlayer;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace mochi {

class Jelly : public Component {
 public:
  static void Describe(Description<Jelly>& d);

  void JellyCrush();
  // Nothing on a level with a jelly goal, where the picture has flown to it.
  Routine PlayJellyDestroyAnimation();

  int level = 1;
  Link<SpriteRenderer> sr;

 private:
  void OnCreate() override;
  void ShowLevel();
  Routine DestroyRoutine();

  std::vector<Ref<Sprite>> sprites_;  // The lowest level first.
  Ref<Template> crush_fx_;
  Link<ClipPlayer> anim_;
};

}  // namespace mochi
