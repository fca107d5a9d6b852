// mochi: the game in its window.

#include <CLI/CLI.hpp>
#include <iostream>

#include "desktop/launch/client.h"
#include "desktop/window/main_loop.h"

int main(int argc, char** argv) {
  desktop::Options options;
  CLI::App app("Mochi: keep a cat, furnish its home, and match three.");
  desktop::AddFlags(app, options);
  CLI11_PARSE(app, argc, argv);

  try {
    desktop::Client client(options, desktop::Window::Mode::OnScreen);
    desktop::MainLoop(client.window()).Run();
  } catch (const std::exception& error) {
    std::cerr << "mochi: " << error.what() << '\n';
    return 1;
  }
}
