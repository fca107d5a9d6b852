// Commands that tell what the running game costs: its memory, and how long since the process began.

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include "drive/commands.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/base/exception.h"
#include "engine/math/math.h"
#include "engine/render/graphics_device.h"
#include "engine/scene/time.h"
#include "engine/services/service.h"

namespace drive {
namespace {

using engine::Exception;

// A line of /proc/self/status, such as "VmRSS:   81234 kB", in megabytes.
double StatusMegabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with(field) || line.size() <= field.size() || line[field.size()] != ':') continue;
    std::istringstream words(line.substr(field.size() + 1));
    double kilobytes = 0;
    if (words >> kilobytes) return kilobytes / 1024;
  }
  throw Exception(fmt::format("/proc/self/status has no {}", field));
}

// The process's time on the processors, its threads' all together.
double ProcessSeconds() {
  timespec spent;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
  return spent.tv_sec + spent.tv_nsec * 1e-9;
}

// What the frames of a stretch cost, each shown as the window shows it: a screen where nothing moves draws in none.
void PrintFrames(Driver& driver, const Words& words) {
  const engine::GraphicsDevice* device = engine::FindService<engine::GraphicsDevice>();
  const int frames = engine::RoundToInt(words.Number(0) * 60);
  int drew = 0, calls = 0;
  const double start = ProcessSeconds();
  for (int frame = 0; frame < frames; ++frame) {
    driver.Step();
    if (!driver.Present()) continue;
    ++drew;
    calls += device ? device->draw_calls() : 0;
  }
  fmt::print("{} frames, {} drew, {} draw calls, {:.0f} us of processor time a frame\n", frames, drew, calls,
             (ProcessSeconds() - start) * 1e6 / std::max(frames, 1));
}

void PrintMemory(Driver&, const Words&) {
  fmt::print("resident {:.0f} MB, at most {:.0f} MB\n", StatusMegabytes("VmRSS"), StatusMegabytes("VmHWM"));
}

// The process's start is counted in clock ticks since the system booted: the 22nd field of /proc/self/stat, after the
// name in parentheses, which may hold spaces.
double SecondsSinceProcessStart() {
  std::ifstream file("/proc/self/stat");
  const std::string fields_text((std::istreambuf_iterator<char>(file)), {});
  const size_t name_end = fields_text.rfind(')');
  if (name_end == std::string::npos) throw Exception("/proc/self/stat cannot be read");
  std::istringstream fields(fields_text.substr(name_end + 2));
  std::string field;
  for (int i = 3; i < 22; ++i) fields >> field;
  unsigned long long start_ticks = 0;
  if (!(fields >> start_ticks)) throw Exception("/proc/self/stat has no start time");
  timespec now;
  clock_gettime(CLOCK_BOOTTIME, &now);
  return now.tv_sec + now.tv_nsec * 1e-9 - static_cast<double>(start_ticks) / sysconf(_SC_CLK_TCK);
}

// The game's own time is what its waits took, since the driver runs its frames as fast as they come.
void PrintClock(Driver&, const Words&) {
  fmt::print("{:.2f} s since the process started, {:.2f} s of the game's time in {} frames\n",
             SecondsSinceProcessStart(), engine::Time::unscaled_time(), engine::Time::frame_count());
}

const Command kCommands[] = {
    {"memory", "", PrintMemory},
    {"frames", "SECONDS", PrintFrames},
    {"clock", "", PrintClock},
    {"home", "", [](Driver& driver, const Words&) { WaitForHome(driver); }},
};

}  // namespace
}  // namespace drive
