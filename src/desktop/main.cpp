// mochi: the game in its window.

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "desktop/launch/client.h"
#include "desktop/launch/start_failure.h"
#include "desktop/window/main_loop.h"
#include "desktop/window/stop_signals.h"

int main(int argc, char** argv) {
  desktop::Options options;
  CLI::App app("Mochi: keep a cat, furnish its home, and match three.");
  desktop::AddFlags(app, options);
  // Returns from main here when a flag does not parse, and after printing the help.
  CLI11_PARSE(app, argc, argv);

  // Declared before the client, so it is still there while the client is torn down.
  const desktop::StopSignals stops;
  std::optional<desktop::Client> client;
  try {
    client.emplace(options, desktop::Window::Mode::OnScreen);
  } catch (const std::exception& error) {
    desktop::TellStartFailure(options, error);
    return 1;
  }
  // From here on a failure is told on the standard error alone, with no message box.
  try {
    desktop::MainLoop(client->window()).Run();
  } catch (const std::exception& error) {
    std::cerr << "mochi: " << error.what() << '\n';
    return 1;
  }
}
