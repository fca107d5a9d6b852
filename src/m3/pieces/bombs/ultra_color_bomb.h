// The rainbow. It takes a victim, and destroys the chips of that colour or kind.
#pragma once

#include "m3/pieces/bombs/bomb.h"

namespace mochi {

class UltraColorBomb : public Bomb {
 public:
  static void Describe(Description<UltraColorBomb>& d);
  // The victim of one that a hit sets off: a plain chip beside it, or else anywhere.
  static Ref<Chip> FindColoredTargetChip(const Ref<Slot>& slot);

  Routine CompleteSwapping(Ref<Chip> swapped, Ref<SessionAssistant> session_assistant) override;
  Routine Destroying(DestroyChipParameters parameters) override;
  std::string GetChipType() const override { return "UltraColorBomb"; }
  bool IsExplodable() const override { return false; }
  int GetPotencial() const override { return 10; }
  std::vector<std::string> GetClipNames() const override;

  void SortSpriteRenderersTo(const std::string& sorting_layer);
  void MoveIconToForeground();
  void MoveInsideToForeground();
  void ReturnSortingOrdersToBasic();

  bool is_spawned_by_charged_booster = false;

 private:
  void OnBombAwake() override;

  Link<SpriteRenderer> icon_sprite_renderer_;
  Link<SpriteRenderer> inside_icon_sprite_renderer_;
  int icon_basic_sorting_order_ = 0;
  int inside_icon_basic_sorting_order_ = 0;
};

// Lets the clip of two rainbows choose the moments at which they meet and explode.
class UltraColorAnimationEvent : public Component {
 public:
  static void Describe(Description<UltraColorAnimationEvent>& d);

  void StartMatching() { matching.Fire(first_chip, second_chip); }
  void StartExplosion() { explosion.Fire(first_chip, second_chip); }

  Event<Ref<Chip>, Ref<Chip>> matching;
  Event<Ref<Chip>, Ref<Chip>> explosion;
  Link<Chip> first_chip;
  Link<Chip> second_chip;
};

}  // namespace mochi
