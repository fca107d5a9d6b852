// For journeys that reach into the game's services.
#pragma once

#include <algorithm>

#include "app/engine.h"
#include "app/g.h"
#include "desktop/services/recorded_services.h"
#include "drive/driver.h"
#include "economy/billing/billing.h"
#include "engine/services/service.h"

namespace test {

// Until the store has answered and the preloader has gone.
inline mochi::Engine& WaitForStart(drive::Driver& game) {
  game.Until([] { return mochi::Billing::IsInitialized(); }, "the game to start");
  game.Gone("preloader");
  return *mochi::G::engine;
}

// Of this run's calls to the outside services.
inline int CountRecorded(std::string_view text) {
  const auto has_text = [&](const std::string& line) { return line.find(text) != std::string::npos; };
  return static_cast<int>(std::ranges::count_if(engine::Service<desktop::LocalRecord>().ReadLines(), has_text));
}

}  // namespace test
