// The saved rows of what runs for a limited time: contests and special offers.
#pragma once

#include "data/runtime/record.h"

namespace mochi {

NAMED_ENUM(EnumContestStatus, WAITING = 1, ACTIVE, FINISHED);
NAMED_ENUM(EnumSpecialOfferStatus, NOT_STARTED, ACTIVE, FINISHED);

struct DataContest {
  VALUE_RECORD(DataContest);
  uint32_t player_id = 0;
  uint32_t conf_id = 0;
  EnumContestStatus status = EnumContestStatus::WAITING;
  uint32_t start_window_showed = 0;
  uint32_t current_progress = 0;
  uint32_t start_time = 0;
  uint32_t start_level = 0;
  uint32_t end_time = 0;
};

struct DataSpecialOffer {
  VALUE_RECORD(DataSpecialOffer);
  uint32_t player_id = 0;
  uint32_t id = 0;
  std::string conf_id;  // The `id` of its ConfSpecialOffer.
  EnumSpecialOfferStatus status = EnumSpecialOfferStatus::NOT_STARTED;
  uint32_t activate_timestamp = 0;
};

}  // namespace mochi
