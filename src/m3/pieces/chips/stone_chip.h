// Crockery: it falls like a chip, never matches, and is broken by hits on or beside its cell.
#pragma once

#include <map>

#include "config/m3_enums.h"
#include "m3/pieces/chips/chip.h"

namespace engine {
class Sprite;
}

namespace mochi {

class StoneChip : public ChipKind {
 public:
  static const std::map<EnumStone, int> max_level_by_type;

  static void Describe(Description<StoneChip>& d);

  // Once `level` is set.
  void Initialize() { ShowLevel(); }
  void Hit();

  Routine Destroying(DestroyChipParameters parameters) override;
  std::string GetChipType() const override { return "Stone"; }
  bool IsMatchable() const override { return false; }
  bool IsExplodable() const override { return true; }
  int GetPotencial() const override { return 1; }
  std::vector<std::string> GetClipNames() const override { return {"Destroying", "StoneCrush"}; }
  Ref<SpriteRenderer> sprite_renderer() const { return chip()->sprite_renderer(); }

  EnumStone stone_type = EnumStone::Any;
  int level = 1;  // The hits left.

 private:
  void ShowLevel();
  void PlaySound() const;

  std::vector<Ref<Sprite>> sprites_;  // The lowest level first.
};

}  // namespace mochi
