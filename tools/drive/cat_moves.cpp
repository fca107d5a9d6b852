/*
 * Turns a bone's world position into a pointer position, flipping y to count from the top, and
 * strokes the brow there with one unbroken press.
 */
#include "drive/cat_moves.h"

#include "core/scene/hierarchy.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "home/screen/current_pet.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"

namespace drive {

using namespace engine;

Vec2 ScreenPlaceOfBone(std::string_view name) {
  const Ref<SceneObject> bone =
      mochi::TransformExtensions::FindRecursive(mochi::CurrentPet()->GetView()->object(), name);
  const Vec3 point = Camera::main()->WorldToScreenPoint(bone->position());
  return {point.x, Screen::size().y - point.y};
}

void StrokeTheBrow(Driver& driver, const std::function<void()>& each_frame) {
  const Vec2 brow = ScreenPlaceOfBone("Face_M");
  driver.Press(brow);
  for (int i = 0; i < 12; ++i) {
    // Even turns go right and odd ones left: twelve turns of two frames each, so each_frame runs
    // 24 times.
    driver.Move(brow + Vec2(i % 2 ? -60 : 60, 0));
    for (int frame = 0; frame < 2; ++frame) {
      driver.Step();
      if (each_frame) each_frame();
    }
  }
  driver.Release();
}

}  // namespace drive
