// The game's clocks, in seconds.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine::Time {

inline constexpr float kFixedStep = 0.02f;

// Constant within a frame.
int64_t frame_count();
float delta();
float unscaled_delta();
float time();
float unscaled_time();
double precise_time();
double precise_unscaled_time();

// Takes effect from the next frame. 0 stops scaled time and the fixed steps.
float scale();
void set_scale(float scale);

// A longer frame counts as this long.
float max_delta();
void set_max_delta(float seconds);

// What the window's loop aims for.
int target_frame_rate();
void set_target_frame_rate(int rate);

// Above 0, every frame counts as 1 / rate, however long it took.
int capture_frame_rate();
void set_capture_frame_rate(int rate);

// Read fresh, from any thread.
double real_time();  // Since the game started.
double uptime();     // Since the device started.
std::chrono::system_clock::time_point utc_now();
double utc_seconds();  // Since 1970.
std::tm ToLocal(std::chrono::system_clock::time_point time);

// From now on the fresh clocks move only with the frames, so that a run repeats exactly.
void UseSteppedClock(std::chrono::system_clock::time_point utc_now);
bool is_clock_stepped();

// Sets the device's clock forwards or back.
void SkipDeviceClock(double seconds);

// For the frame: moves every clock on, and says how many fixed steps are due.
int BeginFrame(float elapsed);

}  // namespace engine::Time
