/*
 * Takes a picture through a second camera, or from the finished screen when the interface is
 * wanted, and blends the logo into it. TakeAtEndOfFrame waits and then calls TakeScreenshot, which
 * copies the main camera's pose and view, gets an opaque picture and adds the logo if there is
 * one.
 */
#include "home/camera/photo_camera.h"

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"

namespace mochi {
namespace {

constexpr int kChannels = 4;

Ref<Texture> Opaque(const Ref<Texture>& picture) {
  std::string pixels = picture->pixels();
  // Alpha is the last of four bytes, so this sets bytes 3, 7, 11 and so on, and leaves the colours
  // alone.
  for (size_t alpha = kChannels - 1; alpha < pixels.size(); alpha += kChannels) pixels[alpha] = '\xFF';
  return New<Texture>(picture->width(), picture->height(), std::move(pixels));
}

// The premultiplied colour of a square of texels, from a few points in it.
Vec4 Average(const Texture& texture, Vec2 corner, float side) {
  Vec4 sum(0);
  for (const Vec2& point : {Vec2(0.25f, 0.25f), Vec2(0.75f, 0.25f), Vec2(0.25f, 0.75f), Vec2(0.75f, 0.75f)}) {
    const Vec2 texel = corner + point * side;
    const Vec4 color = texture.GetPixel(ToInt(texel.x), ToInt(texel.y)).ToVec4();
    // Weighted by alpha, so that the colour hidden in transparent texels does not tint the logo's
    // edge. One opaque white point among four gives 0.25 in each channel.
    sum += Vec4(Vec3(color) * color.a, color.a);
  }
  return sum / 4.0f;
}

void BlendLogo(Texture& picture, const Texture& logo) {
  const int width = ToInt(picture.width() * PhotoCamera::LOGO_PROPORTION);
  std::string pixels = picture.pixels();
  // A width of 0 would divide by zero in the next step.
  if (width == 0 || pixels.empty()) return;
  const float step = logo.size().x / width;
  // A picture 1000 wide gets a logo 200 wide; from a logo of 400 by 100 the step is 2 and the
  // height 50. The limit keeps the rows inside the picture's pixels.
  const int height = std::min(ToInt(logo.height() / step), picture.height());
  for (int y = 0; y < height; ++y) {
    char* pixel = &pixels[((y + 1) * picture.width() - width) * kChannels];
    for (int x = 0; x < width; ++x, pixel += kChannels) {
      const Vec4 over = Average(logo, Vec2(x, y) * step, step);
      // The logo's colour already carries its alpha, so only the picture is scaled. Half
      // transparent white over 100 gives 127.5 + 50 + 0.5 = 178. The cast keeps bytes above 127
      // from being read as negative.
      for (int i = 0; i < 3; ++i) pixel[i] = ToInt<uint8_t>(over[i] * 255 + uint8_t(pixel[i]) * (1 - over.a) + 0.5f);
    }
  }
  picture.SetPixels(picture.width(), picture.height(), std::move(pixels));
}

}  // namespace

REGISTER_COMPONENT(PhotoCamera);

void PhotoCamera::Describe(Description<PhotoCamera>& d) {
  d.Field("camera", &PhotoCamera::camera).Required();
  d.Field("main_camera", &PhotoCamera::main_camera);
  d.Field("logo", &PhotoCamera::logo);
}

// It stays disabled; GetScreenshot calls Render on it by hand.
void PhotoCamera::OnCreate() { camera->set_enabled(false); }

void PhotoCamera::TakeAtEndOfFrame(bool need_show_hud, Callback<Ref<Texture>> then) {
  StartRoutine(TakeLater(need_show_hud, std::move(then)));
}

Routine PhotoCamera::TakeLater(bool need_show_hud, Callback<Ref<Texture>> then) {
  co_await WaitEndOfFrame();
  then(TakeScreenshot(need_show_hud));
}

Ref<Texture> PhotoCamera::TakeScreenshot(bool need_show_hud) {
  // Copied for each picture, since the main camera moves between them. The screen capture does not
  // depend on it.
  camera->owner().set_position(main_camera->owner().position());
  camera->owner().set_rotation(main_camera->owner().rotation());
  camera->field_of_view = main_camera->field_of_view;
  const Vec2 size = Screen::size();
  const Ref<Texture> picture = need_show_hud ? GetScreenshotWithHUD() : GetScreenshot(ToInt(size.x), ToInt(size.y));
  if (logo) BlendLogo(*picture, *logo->texture);
  return picture;
}

// The window may have been resized since the last picture.
Ref<Texture> PhotoCamera::GetScreenshot(int width, int height) {
  if (!camera->target || camera->target->size() != Vec2(width, height))
    camera->target = New<RenderTexture>(width, height);
  camera->Render();
  return Opaque(camera->target->ReadBack());
}

Ref<Texture> PhotoCamera::GetScreenshotWithHUD() { return Opaque(Rendering::CaptureScreen()); }

}  // namespace mochi
