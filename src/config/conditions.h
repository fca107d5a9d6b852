// What must hold before something is open to the player. A 0 sets no condition.
#pragma once

#include "data/runtime/record.h"

namespace mochi {

struct ConfLock : BaseMetaStruct {
  RECORD(ConfLock, BaseMetaStruct);
  uint32_t quest = 0;
  uint32_t level = 0;  // Match-three levels won.
  uint32_t stars = 0;
  uint32_t home = 0;
  uint32_t room = 0;
  uint32_t covered_decor_room = 0;  // Any other value: nothing in the current room is still covered.
  uint32_t specials = 0;
};

struct ConfRoomCondition : BaseMetaStruct {
  RECORD(ConfRoomCondition, BaseMetaStruct);
  uint32_t proto_id = 0;
  uint32_t level_from = 0;
  uint32_t level_to = 0;  // Exclusive.
};

struct ConfCondition : BaseMetaStruct {
  RECORD(ConfCondition, BaseMetaStruct);
  bool unreachable = false;
  uint32_t date_from = 0;
  uint32_t date_to = 0;
  uint32_t level_from = 0;
  uint32_t level_to = 0;  // Inclusive, like the other bounds here.
  ConfRoomCondition unit;
};

struct ConfTagsFilter : BaseMetaStruct {
  RECORD(ConfTagsFilter, BaseMetaStruct);
  std::vector<std::string> include;
  std::vector<std::string> exclude;

  // The tags hold one of `include`, unless that is empty, and none of `exclude`.
  bool Passes(std::span<const std::string> tags) const;
};

}  // namespace mochi
