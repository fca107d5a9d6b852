// mochi-server: the stand-in server on its own, for games that are started with --server.

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "desktop/launch/options.h"
#include "server/stand_in.h"

int main(int argc, char** argv) {
  int port = 8080;
  std::filesystem::path data_dir;
  std::filesystem::path content;
  CLI::App app("A stand-in for Mochi's game server. It listens on this machine only, until it is interrupted.");
  app.add_option("--port", port, "0 takes any free port")->check(CLI::Range(0, 65535))->capture_default_str();
  app.add_option("--data-dir", data_dir, "Keep the players in this folder")->type_name("DIR")->required();
  app.add_option("--content", content, "The folder of packed content")->type_name("DIR");
  CLI11_PARSE(app, argc, argv);

  // Blocked before any thread starts, so that they come to this one.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  for (const int signal : {SIGINT, SIGTERM}) sigaddset(&stop_signals, signal);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  try {
    const server::StandIn stand_in(data_dir, desktop::FindContent(content), port);
    std::cout << "Listening on " << stand_in.url() << std::endl;
    int signal = 0;
    sigwait(&stop_signals, &signal);
  } catch (const std::exception& error) {
    std::cerr << "mochi-server: " << error.what() << '\n';
    return 1;
  }
}
