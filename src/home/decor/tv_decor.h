// The television. Its screen is on while a rewarded video is ready, and a tap then offers the video.
#pragma once

#include "home/decor/stuff_view.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine

namespace mochi {

class TvDecor : public Component, public IDecorCustomClickLogic {
 public:
  static void Describe(Description<TvDecor>& d);

  void OnClick() override;

 private:
  void OnStep() override;

  Ref<Texture> enabled_texture_;
  Ref<Texture> disabled_texture_;
  Link<MeshRenderer> renderer_;   // Its second material is the screen.
  std::optional<bool> is_ready_;  // As last shown.
};

}  // namespace mochi
