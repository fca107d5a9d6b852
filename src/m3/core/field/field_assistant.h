// Builds a level's board in the scene, and makes every chip that enters it afterwards.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "m3/core/field/field_slots.h"
#include "m3/core/generation/chip_basket_generator.h"

namespace mochi {

class Chip;
class FieldProfile;
class IParticledObjectPool;
class ISimpleChipDestructionFxFactory;
class IStoneFactory;
class LevelProfile;
class SessionAssistant;
class SlotSettings;
struct ChipConfig;

class FieldAssistant : public Component {
 public:
  static constexpr uint32_t MAX_FIELD_SIZE = 16;
  static constexpr std::array<std::string_view, 4> grow_types{"Grow1", "Grow2", "Grow3", "Grow4"};

  [[clang::no_destroy]] static inline Link<FieldAssistant> main;

  static std::string GetChipContentItemName(const SlotSettings& settings, const ChipConfig& chip_config);
  static const std::string& GetChipTypeByColorId(int32_t color_id);

  // Replaces the last board, over six frames. Throws for a level that cannot be built.
  Routine CreateField(Ref<LevelProfile> level, bool is_level_hard);

  // The next colour by the level's random type.
  int32_t GetNewSimpleChipId();

  // Each makes a chip at a place in the world, or where the cell's old chip is, and gives it to the cell.
  Ref<Chip> InstantiateNewSimpleChipInto(const Ref<Slot>& slot, Vec3 position);
  // The ids from 8 make growing chips.
  Ref<Chip> InstantiateNewSimpleChipTo(const Ref<Slot>& target_slot, Vec3 position, int32_t id);
  Ref<Chip> CreateSugarChip(const Ref<Slot>& slot, Vec3 position);
  Ref<Chip> GetNewStone(const Ref<Slot>& target_slot, Vec3 position);
  Ref<Chip> GetNewGrowing(const Ref<Slot>& target_slot, Vec3 position, int32_t stage);

  // The old chip is hidden. Unset, after a line in the log, when there is no such bomb.
  Ref<Chip> ReplaceCurrentChipByNewBomb(const Ref<Slot>& target_slot, const std::string& bomb_name,
                                        int32_t bomb_color_id);
  // In the old chip's colour.
  Ref<Chip> ReplaceCurrentChipByNewBomb(const Ref<Slot>& target_slot, const std::string& powerup);

  Link<ISimpleChipDestructionFxFactory> chip_destruction_fx_factory;
  Link<IParticledObjectPool> particled_objects_factory;
  Ref<FieldProfile> field_profile;
  Ref<FieldSlots> field_slots;

 private:
  void OnCreate() override;

  Ref<FieldSlots> CreateSlots();
  Ref<Slot> CreateSlot(const Ref<SlotSettings>& cell) const;
  void FillSlot(const Ref<Slot>& slot);
  void CreateChip(const Ref<Slot>& slot);

  Link<IStoneFactory> stone_factory_;
  Link<SessionAssistant> session_assistant_;
  Ref<LevelProfile> level_profile_;
  std::optional<ChipBasketGenerator> basket_;
};

}  // namespace mochi
