/*
 * Keeps the screen's size, which Resize holds at 1 or more so that aspect() can't divide by 0.
 */
#include "engine/render/screen.h"

namespace engine::Screen {
namespace {

int current_width = 1334;
int current_height = 750;

}  // namespace

int width() { return current_width; }
int height() { return current_height; }

void Resize(int width, int height) {
  current_width = std::max(width, 1);
  current_height = std::max(height, 1);
}

}  // namespace engine::Screen
