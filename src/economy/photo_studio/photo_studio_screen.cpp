/*
 * Sets up the photo studio's stage and keeps the picture in proportion to the screen. OnStart
 * remembers the camera's size, builds the controller around the stage's background, sticker layer,
 * photo camera and remove button, places the pet, and then opens the catalogue window with that
 * controller. From there the controller reaches the scene through the applicator, which swaps the
 * background and creates stickers. OnStep refits the camera from the remembered size.
 */
#include "economy/photo_studio/photo_studio_screen.h"

#include "app/control_mode.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/pets.h"
#include "economy/photo_studio/photo_studio_windows.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "pet/model/thoughts.h"
#include "pet/view/pet_view.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

// Keeps the scene's links out of the controller, which asks for a background or a sticker through
// the interface.
class PhotoStudioItemApplicator : public IPhotoStudioItemApplicator {
 public:
  PhotoStudioItemApplicator(Link<Image> background, Ref<Template> sticker_template, Link<RectTransform> foreground)
      : background_(background), sticker_template_(std::move(sticker_template)), sticker_foreground_(foreground) {}

  void ApplyBackground(const Ref<PhotoStudioItem>& item) override {
    background_->sprite = Assets::Require<Sprite>(item->proto->template_);
    // The camera clears to the colour of the picture's pixel at 0, 0, so that any area the sprite
    // leaves uncovered matches that corner.
    Camera::main()->background = background_->sprite->texture->GetPixel(0, 0);
  }

  Ref<PhotoSticker> ApplySticker(const Ref<PhotoStudioItem>& item) override {
    // The copy is created under the foreground, and Setup receives that same rectangle along with
    // the item.
    const auto sticker = Instantiate(sticker_template_, sticker_foreground_->object())->GetComponent<PhotoSticker>();
    sticker->Setup(item, sticker_foreground_);
    return sticker;
  }

 private:
  Link<Image> background_;
  Ref<Template> sticker_template_;
  Link<RectTransform> sticker_foreground_;
};

}  // namespace

REGISTER_COMPONENT(PhotoCameraInPhotoStudio);
REGISTER_COMPONENT(PhotoStudioScreen);

void PhotoStudioScreen::Describe(Description<PhotoStudioScreen>& d) {
  using Self = PhotoStudioScreen;
  d.Field("main_camera", &Self::main_camera).Required();
  d.Field("photo_camera", &Self::photo_camera_).Required();
  d.Field("spawnpoint", &Self::spawnpoint_).Required();
  d.Field("background", &Self::background_).Required();
  d.Field("foreground", &Self::foreground_).Required();
  d.Field("remove_button", &Self::remove_button_).Required();
  d.Field("photo_sticker", &Self::photo_sticker_).Required();
}

void PhotoStudioScreen::OnStart() {
  // Read before OnStep first writes to the camera, since every later size is derived from this
  // value.
  reference_view_size_ = main_camera->orthographic_size;
  controller_ =
      New<PhotoStudioController>(New<PhotoStudioItemApplicator>(background_, photo_sticker_, foreground_),
                                 Ref<PhotoCameraInPhotoStudio>(photo_camera_), New<StickersManager>(remove_button_));
  SetupPet();
  G::game->SetControlMode(New<NoReactionControlMode>());
  // Comes last because the window uses the controller as soon as it is shown.
  G::windows->ShowWindow<PhotoStudioWindow>(controller_);
}

// The stage shrinks with the interface on a narrow screen, so that the catalogue never covers the picture.
void PhotoStudioScreen::OnStep() {
  const float reference_aspect = Canvas::kReferenceSize.x / Canvas::kReferenceSize.y;
  // Starts from the saved size each time, so the factor does not build up from step to step. With
  // a reference aspect of 1.5 and a camera aspect of 1.2 the size grows by 1.25 and the stage
  // looks smaller; at an aspect of 2 the ratio is 0.75, and max keeps the factor at 1.
  main_camera->orthographic_size = reference_view_size_ * std::max(1.0f, reference_aspect / main_camera->aspect());
}

void PhotoStudioScreen::SetupPet() {
  const Ref<Pet> pet = G::engine->pet_manager->pet();
  pet->thoughts->Think(Thought::Null());
  const Ref<PetView> view = pet->GetView();
  // Stops before the view is moved or given a script, as each following step needs it.
  if (!view) Error::Throw("Can't get pet view in PhotoStudioScreen");
  view->owner().SetParent(object());
  view->set_position(spawnpoint_->position());
  // The capture is kept in a member so that OnDestroy can dispose of it when the screen goes.
  pet_behaviour_ = view->Ai()->Run(pet->proto()->photo_studio_script, "photo studio behaviour");
  view->SetViewQuality(EnumPetViewQuality::HIGH);
}

}  // namespace mochi
