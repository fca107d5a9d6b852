#include <gtest/gtest.h>

#include "desktop/window/window.h"

namespace desktop {
namespace {

// A window opens no larger than the screen's work area, and keeps the shape it was asked for.
TEST(WindowSize, FitsTheWorkAreaKeepingItsShape) {
  struct Case {
    glm::ivec2 size, area, fitted;
  };
  for (const auto& [size, area, fitted] : {
           Case{{1334, 750}, {2560, 1400}, {1334, 750}},  // Room to spare: as asked.
           Case{{1334, 750}, {1280, 770}, {1280, 719}},   // A 1280x800 screen with a panel: the width decides.
           Case{{1334, 750}, {1366, 700}, {1245, 700}},   // A wide screen: the height decides.
           Case{{900, 900}, {1280, 770}, {770, 770}}, Case{{1334, 750}, {1334, 750}, {1334, 750}},
           Case{{1334, 750}, {0, 0}, {1334, 750}},  // No area known: as asked.
       }) {
    EXPECT_EQ(FitInside(size, area), fitted) << size.x << "x" << size.y << " in " << area.x << "x" << area.y;
  }
}

// The software driver always has a thread of its own beside the game's, however few the processors (none would
// leave it drawing on the game's thread), and leaves half of a machine to the rest of it.
TEST(WindowSize, TheSoftwareDriverTakesHalfOfTheProcessorsAndAtMostEight) {
  for (const auto& [processors, threads] :
       {std::pair{0u, 1u}, {1u, 1u}, {2u, 1u}, {3u, 1u}, {15u, 7u}, {16u, 8u}, {64u, 8u}}) {
    EXPECT_EQ(SoftwareDrawingThreads(processors), threads) << processors;
  }
}

}  // namespace
}  // namespace desktop
