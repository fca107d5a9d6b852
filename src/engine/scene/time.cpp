/*
 * Frame clocks hold still until `BeginFrame` turns the measured time into a delta, adds it to the
 * totals and counts the fixed steps that have come due. Fresh clocks read the system at each call
 * instead. Once `UseSteppedClock` has been called, they read `stepped_time`, which `BeginFrame`
 * moves on by the elapsed time, neither limited nor scaled.
 */
#include "engine/scene/time.h"

#include <algorithm>
#include <atomic>

namespace engine::Time {
namespace {

using Seconds = std::chrono::duration<double>;
using std::chrono::system_clock;

// The totals are doubles because small deltas are added to them: near 100000 seconds, neighbouring
// floats lie about 0.008 apart, half a frame at 60 a second.
constinit struct {
  int64_t count = 0;
  float delta = 0;
  float unscaled_delta = 0;
  double time = 0;
  double unscaled_time = 0;
  double fixed_time = 0;
} frame;

constinit struct {
  float scale = 1;
  float max_delta = 1.0f / 3;
  int target_frame_rate = 60;
  int capture_frame_rate = 0;
} settings;

// Atomic, as the fresh clocks may be read on one thread while another moves them on; `frame` and
// `settings` have no such guard.
constinit struct {
  std::atomic<bool> is_stepped = false;
  std::atomic<double> stepped_time = 0;
  std::atomic<double> utc_offset = 0;
} device;

double SteadySeconds() { return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

int64_t frame_count() { return frame.count; }
float delta() { return frame.delta; }
float unscaled_delta() { return frame.unscaled_delta; }
float time() { return static_cast<float>(frame.time); }
float unscaled_time() { return static_cast<float>(frame.unscaled_time); }
double precise_time() { return frame.time; }
double precise_unscaled_time() { return frame.unscaled_time; }

float scale() { return settings.scale; }
void set_scale(float scale) { settings.scale = std::max(0.0f, scale); }
float max_delta() { return settings.max_delta; }
void set_max_delta(float seconds) { settings.max_delta = seconds; }
int target_frame_rate() { return settings.target_frame_rate; }
void set_target_frame_rate(int rate) { settings.target_frame_rate = rate; }
int capture_frame_rate() { return settings.capture_frame_rate; }
void set_capture_frame_rate(int rate) { settings.capture_frame_rate = rate; }

double real_time() {
  static const double start = SteadySeconds();
  return device.is_stepped ? device.stepped_time.load() : SteadySeconds() - start;
}

double uptime() { return device.is_stepped ? device.stepped_time.load() : SteadySeconds(); }

double utc_seconds() {
  const double base = device.is_stepped ? real_time() : Seconds(system_clock::now().time_since_epoch()).count();
  return base + device.utc_offset;
}

system_clock::time_point utc_now() {
  return system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(Seconds(utc_seconds())));
}

std::tm ToLocal(system_clock::time_point time) {
  const std::time_t seconds = system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

void UseSteppedClock(system_clock::time_point utc_now) {
  // `utc_seconds` adds the stepped time back: with 5 seconds stepped and 1000 asked for, the
  // offset is 995 and the clock goes on from 1000. Earlier skips are dropped.
  device.utc_offset = Seconds(utc_now.time_since_epoch()).count() - device.stepped_time;
  device.is_stepped = true;
}

bool is_clock_stepped() { return device.is_stepped; }

void SkipDeviceClock(double seconds) { device.utc_offset += seconds; }

int BeginFrame(float elapsed) {
  device.stepped_time += elapsed;
  ++frame.count;
  frame.unscaled_delta =
      settings.capture_frame_rate > 0 ? 1.0f / settings.capture_frame_rate : std::min(elapsed, settings.max_delta);
  frame.delta = frame.unscaled_delta * settings.scale;
  frame.unscaled_time += frame.unscaled_delta;
  frame.time += frame.delta;

  // What falls short of a step is carried over: from zero, a frame of 0.05 gives 2 steps and
  // leaves `fixed_time` at 0.04, so 0.01 counts towards the next.
  int fixed_steps = 0;
  for (; frame.fixed_time + kFixedStep <= frame.time; frame.fixed_time += kFixedStep) ++fixed_steps;
  return fixed_steps;
}

}  // namespace engine::Time
