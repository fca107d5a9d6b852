// What a player's finger does to the cat in its windows: carry every portion to its mouth, and stroke its brow.
#pragma once

#include <functional>
#include <string_view>

#include "core/scene/hierarchy.h"
#include "drive/driver.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "home/screen/current_pet.h"
#include "pet/care/feed_game.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"

namespace test {

inline mochi::Vec2 ScreenPlaceOfBone(std::string_view name) {
  const mochi::Ref<mochi::SceneObject> bone =
      mochi::TransformExtensions::FindRecursive(mochi::CurrentPet()->GetView()->object(), name);
  const mochi::Vec3 point = mochi::Camera::main()->WorldToScreenPoint(bone->position());
  return {point.x, mochi::Screen::size().y - point.y};
}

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
    const mochi::Vec2 brow = ScreenPlaceOfBone("Face_M");
    game.Press(brow);
    for (int i = 0; i < 12; ++i) {
      game.Move(brow + mochi::Vec2(i % 2 ? -60 : 60, 0));
      for (int frame = 0; frame < 2; ++frame) {
        game.Step();
        if (each_frame) each_frame();
      }
    }
    game.Release();
  }
}

}  // namespace test
