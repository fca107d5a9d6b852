// The testers' panel: buttons that change the player's state or fire test events, the current level and the build.
#pragma once

#include "ui/window.h"

namespace engine {
class Label;
}

namespace mochi {

// A frame-rate overlay that the panel can switch, when the engine's object carries one.
class IDebugFpsView {
 public:
  virtual ~IDebugFpsView() = default;
  virtual void ToggleFpsVisibility() = 0;
};

class DebugWindow : public ParameterlessWindow {
 public:
  static void Describe(Description<DebugWindow>& d);

  // In front of every other window.
  int ZOrder() const override { return std::numeric_limits<int32_t>::min(); }

  // Fills the next free slot.
  void AddDebugButton(std::string label, std::function<void()> action);

  // Each counts a won level, with its reward, and the events are resolved once after all.
  static void AddLevels(int levels_count);
  // Nothing happens when there are not so many levels behind.
  static void ToPreviousLevel(uint32_t levels_count);

 private:
  void OnInitialize() override;
  void OnStep() override;

  int32_t last_button_index_ = 0;
  Link<SceneObject> button_container_;
  Link<Label> m3_level_field_;
  uint32_t m3_level_ = 0;
};

}  // namespace mochi
