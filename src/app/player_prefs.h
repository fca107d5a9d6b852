// The integer preferences that services keep, and the player's "Performance mode" switch among them.
#pragma once

#include <string_view>

#include "core/prelude.h"

namespace mochi {

class IPlayerPrefs : public Object {
 public:
  virtual void SetInt(std::string_view name, int32_t value) = 0;
  // 0 when absent.
  virtual int32_t GetInt(std::string_view name) const = 0;
  virtual void Forget(std::string_view name) = 0;
};

class EnginePreferences : public IPlayerPrefs {
 public:
  void SetInt(std::string_view name, int32_t value) override;
  int32_t GetInt(std::string_view name) const override;
  void Forget(std::string_view name) override;
};

// Halves the frame rate and lowers the pet's quality.
class PerformanceAssistant : public Object {
 public:
  static constexpr std::string_view PERFORMANCE_PREF_KEY = "Performance mode";

  bool performance_mode() const;
  void ChangePerformanceMode(bool value);
  void Init() { ChangePerformanceMode(performance_mode()); }
};

}  // namespace mochi
