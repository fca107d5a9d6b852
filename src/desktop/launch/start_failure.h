// What a game that cannot start tells its player, who may have started it from a menu and sees no terminal.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "desktop/launch/options.h"

namespace desktop {

// The message box's title and text, in the language of the options or else of the user's locale.
struct StartFailure {
  std::string title;
  std::string text;
};
StartFailure DescribeStartFailure(const std::exception& error, std::string_view language);

// A line on the standard error, and a message box that waits for the player, when there is a display to show it on.
void TellStartFailure(const Options& options, const std::exception& error);

}  // namespace desktop
