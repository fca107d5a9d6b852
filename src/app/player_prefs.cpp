/*
 * Passes each read and write straight to the engine's Preferences service, with no copy kept here.
 */
#include "app/player_prefs.h"

#include "engine/services/preferences.h"
#include "engine/services/service.h"

namespace mochi {

void EnginePreferences::SetInt(std::string_view name, int32_t value) { Service<Preferences>().SetInt(name, value); }

int32_t EnginePreferences::GetInt(std::string_view name) const { return Service<Preferences>().GetInt(name); }

void EnginePreferences::Forget(std::string_view name) { Service<Preferences>().DeleteKey(name); }

bool PerformanceAssistant::performance_mode() const { return Service<Preferences>().GetInt(PERFORMANCE_PREF_KEY) > 0; }

// Stored as 1 or 0, to match the test for more than 0; an absent key therefore reads as off.
void PerformanceAssistant::ChangePerformanceMode(bool value) {
  Service<Preferences>().SetInt(PERFORMANCE_PREF_KEY, value);
}

}  // namespace mochi
