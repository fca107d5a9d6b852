// mochi-drive: plays the game with no window, by the commands on standard input.

#include <CLI/CLI.hpp>
#include <iostream>

#include "drive/commands.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"

// Parses the flags, starts a driver with them and runs the commands from standard input on it; a
// failure is told on standard error and ends the process with 1.
int main(int argc, char** argv) {
  desktop::Options options;
  CLI::App app("Plays Mochi on a fixed step with no window, reading one command a line from standard input.");
  desktop::AddFlags(app, options);
  app.add_flag("--prepared", options.prepared, "Start at home, with the introduction and the tutorial behind");
  app.add_option("--levels-won", options.levels_won, "Of the prepared game")->type_name("N")->capture_default_str();
  app.add_flag("--unseen", options.unseen, "Run without a graphics device, to measure the game's own memory");
  app.footer("Commands:\n" + drive::CommandHelp() +
             "\nNAME is an object's name or the end of its path. X and Y are pixels from the top left.\n"
             "Without --data-dir the game starts on an empty folder, and keeps nothing.");
  // Returns from main at once for --help or a bad flag, before a game is started.
  CLI11_PARSE(app, argc, argv);

  try {
    // Lives inside the try, so that its destructor saves the clock and removes a fresh folder
    // before the error is printed.
    drive::Driver driver(options);
    if (options.prepared) drive::WaitForHome(driver);
    drive::RunCommands(driver, std::cin);
  } catch (const std::exception& error) {
    std::cerr << "mochi-drive: " << error.what() << '\n';
    return 1;
  }
}
