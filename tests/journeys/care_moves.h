// What a player's finger does to the cat in its windows: carry every portion to its mouth, and stroke its brow.
#pragma once

#include <functional>
#include <string_view>

#include "drive/cat_moves.h"
#include "drive/driver.h"
#include "home/screen/current_pet.h"
#include "pet/care/feed_game.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"

namespace test {

using drive::ScreenPlaceOfBone;

inline void FeedEveryPortion(drive::Driver& game, const mochi::Ref<mochi::FeedGame>& feeding) {
  while (feeding && feeding->list() && feeding->list()->owner().child_count() > 0) {
    const mochi::Vec2 mouth = game.PlaceOf(feeding->mouth()->object());
    game.Drag(game.PlaceOf(feeding->list()->owner().children().front()), mouth, 0.4f);
    game.Wait(0.5f);
  }
}

// `each_frame` runs after every frame of the stroking.
inline void StrokeUntilFull(drive::Driver& game, const std::function<void()>& each_frame = {}) {
  for (int round = 0; round < 40 && !mochi::CurrentPet()->IsLoveGameComplete(); ++round) {
    drive::StrokeTheBrow(game, each_frame);
  }
}

}  // namespace test
