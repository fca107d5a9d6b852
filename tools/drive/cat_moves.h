// What a player's finger does to the cat: find a bone of it on the screen, and stroke its brow.
#pragma once

#include <functional>
#include <string_view>

#include "drive/driver.h"

namespace drive {

// The place on the screen of a bone of the cat that is shown.
engine::Vec2 ScreenPlaceOfBone(std::string_view name);

// One stroke to and fro over the brow. `each_frame` runs after every frame of it.
void StrokeTheBrow(Driver& driver, const std::function<void()>& each_frame = {});

}  // namespace drive
