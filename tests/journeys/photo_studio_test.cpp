// Composing a picture in the photo studio, paying for it and taking the photo.
#include <gtest/gtest.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stocks.h"
#include "core/event_manager.h"
#include "drive/prepared_game.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/services/directories.h"
#include "engine/services/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "home/screen/current_pet.h"
#include "support/journey.h"

namespace mochi {
namespace {

uint32_t Owned(std::string_view id) { return G::engine->stocks->GetAmount(id); }

void OpenStudio(drive::Driver& game) {
  WaitForHome(game);
  game.Tap("ButtonPhotoStudio");
  game.Until("PhotoStudioWindow");
  game.Wait(2);
}

// Of a bone of the cat, in the photo's pixels from the bottom left.
Vec2 PlaceInPhoto(drive::Driver& game, std::string_view bone) {
  return Vec2(game.Get("photo_camera")->GetComponent<Camera>()->WorldToScreenPoint(game.Get(bone)->position()));
}

float Brightness(const Texture& photo, Vec2 place) {
  const Vec4 color = photo.GetPixel(ToInt(place.x), ToInt(place.y)).ToVec4();
  return (color.r + color.g + color.b) / 3;
}

// A card is found by its icon.
void Pick(drive::Driver& game, const std::string& item) { game.Tap(game.Get("mask/" + item)->parent()->parent()); }

TEST(PhotoStudioJourney, AnUnpaidStickerIsPaidForOnceAndShowsInThePhoto) {
  test::Journey journey({.prepared = true});
  journey.Play([](drive::Driver& game) {
    OpenStudio(game);
    const uint32_t coins = Owned("@stock/money");
    game.Tap("Stickers/deselected");
    Pick(game, "heart");
    const auto sticker = game.Get("foreground")->child(0);
    game.Drag(game.PlaceOf(sticker), {1, 1});
    EXPECT_EQ(sticker->GetComponent<RectTransform>()->anchored_position(), Vec2(-256, 256));

    // A second press that reaches the button while the window asks to pay, as a quick double press does, still
    // takes one photo.
    int photos = 0;
    const IEventManager::Handler count_photos(NoOwner(), [&] { ++photos; });
    G::engine->event_manager->Subscribe(EnumEventType::DIZEZOVER_PHOTO, count_photos);
    game.Tap("photo_btn");
    game.Until("PhotoStudioNotBuyWindow");
    game.Get("photo_btn")->GetComponent<Button>()->on_click.Fire();
    EXPECT_FALSE(game.Find("PhotoStudioShareWindow"));
    game.Tap("btn_checkout");
    game.Until("PhotoStudioShareWindow");
    EXPECT_EQ(Owned("@stock/money"), coins - 20);
    EXPECT_EQ(photos, 1);
    G::engine->event_manager->Unsubscribe(EnumEventType::DIZEZOVER_PHOTO, count_photos);

    const Ref<Texture> photo = game.Get("frame/photo")->GetComponent<Image>()->sprite->texture;
    EXPECT_EQ(photo->size(), Vec2(768, 768));
    EXPECT_LT(photo->GetPixel(77, 691).ToVec4().g, 0.5f) << "the heart";
    EXPECT_GT(photo->GetPixel(384, 384).ToVec4().r, photo->GetPixel(384, 384).ToVec4().b) << "the cat, not the sky";
    // The backdrop fills the photo, and the cat stands in front of it, its eyes and all: not its fur alone.
    for (const std::string_view eye : {"Eye_R", "Eye_L"}) {
      EXPECT_LT(Brightness(*photo, PlaceInPhoto(game, eye)), 0.35f) << eye;
    }
    EXPECT_TRUE(std::filesystem::exists(Service<Directories>().cache() / "sunny_mochi_screen_shot.png"));
    game.Tap("btn_share");
    game.Tap("btn_x");
    game.Gone("PhotoStudioWindow");
    WaitForHome(game);
    EXPECT_TRUE(CurrentPetObject());
  });
  journey.Play([](drive::Driver& game) {
    OpenStudio(game);
    EXPECT_EQ(Owned("@photo/heart"), 1u);
    // What is tried and taken off again costs nothing, and of two hearts the unpaid one goes.
    Pick(game, "night");
    Pick(game, "meadow");
    game.Tap("Stickers/deselected");
    Pick(game, "heart");
    Pick(game, "heart");
    EXPECT_EQ(game.Text("btn_check"), "20");
    game.Tap("remove_button");
    game.Tap("photo_btn");
    game.Until("PhotoStudioShareWindow");
  });
}

}  // namespace
}  // namespace mochi
