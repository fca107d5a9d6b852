// Lets the player choose, in a window above the whole game, how a pretend purchase or video ends.
#pragma once

#include "desktop/services/pretend_services.h"
#include "engine/base/object.h"

namespace desktop {

class PretendWindow;

class ScreenPretendPrompt : public PretendPrompt {
 public:
  ~ScreenPretendPrompt() override;

  void Ask(std::string title, std::string detail, std::function<void(PretendOutcome)> on_choice) override;

 private:
  std::vector<engine::Link<PretendWindow>> windows_;
};

}  // namespace desktop
