// The benchmarks that need the whole game. There is one game to a process, so they share it, and must run last.
#pragma once

#include <optional>

#include "drive/driver.h"

namespace mochi {

class GameBenchmarks {
 public:
  GameBenchmarks();  // Registers them.

 private:
  // Started by the first that runs.
  drive::Driver& game();

  std::optional<drive::Driver> game_;
};

}  // namespace mochi
