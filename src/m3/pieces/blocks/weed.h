// Dies from one hit, and overgrows a chip for each swap that killed none.
#pragma once

#include <vector>

#include "m3/pieces/blocks/iblock.h"

namespace engine {
class ClipPlayer;
class SpriteRenderer;
}  // namespace engine

namespace mochi {

class Weed : public IBlock {
 public:
  static inline int seed = 0;             // How many are still owed to the board.
  static inline int last_weed_crush = 0;  // The session's swap count at the last crush or growth.

  static void Describe(Description<Weed>& d);
  static void Grow();
  static bool ExistOnField() { return !all().empty(); }
  static bool CanBeWeeded(const Ref<Slot>& slot);
  static void CreateNewWeed(const Ref<Slot>& slot);

  void BlockCrush(bool force) override;
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  bool MakeSenseToHit() const override { return true; }

 private:
  static std::vector<Link<Weed>>& all() { return Immortal<std::vector<Link<Weed>>>(); }

  void OnDestroy() override { std::erase(all(), this); }
  Routine DestroyRoutine();

  Link<ClipPlayer> anim_;
  Link<SpriteRenderer> sprite_;
  std::string crush_effect_;
  bool destroying_ = false;
};

}  // namespace mochi
