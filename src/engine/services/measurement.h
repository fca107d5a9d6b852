// The outside services that count installs, events and purchases.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/app_store.h"

namespace engine {

using EventValues = std::vector<std::pair<std::string, std::string>>;

// The names and values are only borrowed for the call: an implementation that queues events must
// copy them.
class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  virtual void TrackEvent(std::string_view name, const EventValues& values = {}) = 0;
};

// Unlike the plain event call above, the one here has no default for its values, so callers pass a
// list even when it is empty.
class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;

  virtual void SetCustomerUserId(std::string_view id) = 0;
  virtual void SetDeveloperKey(std::string_view key) = 0;
  virtual void Start(std::string_view key) = 0;
  virtual void TrackRichEvent(std::string_view name, const EventValues& values) = 0;
};

// Events carry a name alone here; a purchase goes through its own call with the whole product.
class TrackerSdk {
 public:
  virtual ~TrackerSdk() = default;

  virtual void Create(std::string_view key) = 0;
  virtual void Initialize() = 0;
  virtual void TrackEvent(std::string_view name) = 0;
  virtual void TrackPurchase(const StoreProduct& product) = 0;
  virtual void Flush() = 0;
};

}  // namespace engine
