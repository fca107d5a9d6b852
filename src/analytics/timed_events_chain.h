// Measures the time between the steps of a funnel. It starts with the first event of any name that it sees.
#pragma once

#include <optional>

#include "config/outreach.h"
#include "core/prelude.h"

namespace mochi {

class Memory;

class TimedEventsChain {
 public:
  struct CompletedStep {
    bool operator==(const CompletedStep&) const = default;

    std::string waited_from;
    uint32_t waited_time = 0;
  };

  // `memory` marks the chains that have started, and one that it marks already stays off.
  TimedEventsChain(ConfEventChain conf, Ref<Memory> memory);

  std::optional<CompletedStep> HandleEvent(std::string_view event_name, uint32_t timestamp);

 private:
  void Start(uint32_t timestamp);
  std::string GetNextEvent(std::string_view event_name) const;

  ConfEventChain conf_;
  Ref<Memory> memory_;
  std::string waiting_from_;  // Empty until it starts.
  std::string waiting_for_;   // Empty once it is over.
  uint32_t waiting_at_ = 0;
};

}  // namespace mochi
