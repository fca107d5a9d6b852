/*
 * OnStep polls the ad service and keeps the answer in is_ready_, which decides both the screen's
 * texture and whether OnClick opens the window.
 */
#include "home/decor/tv_decor.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "economy/ads/ads_service.h"
#include "economy/ads/tv_windows.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/texture.h"
#include "ui/window_layer.h"

namespace mochi {

REGISTER_COMPONENT(TvDecor);

void TvDecor::Describe(Description<TvDecor>& d) {
  d.Field("enabled_texture", &TvDecor::enabled_texture_).Required();
  d.Field("disabled_texture", &TvDecor::disabled_texture_).Required();
  d.Field("renderer", &TvDecor::renderer_).Required();
}

void TvDecor::OnStep() {
  const bool ready = G::engine->ads_service->IsReady();
  // Empty before the first step, so that step sets the texture whichever way the answer falls;
  // later only a change does.
  if (std::exchange(is_ready_, ready) == ready) return;
  renderer_->materials().at(1)->SetTexture(Material::kMainTexture, ready ? enabled_texture_ : disabled_texture_);
}

void TvDecor::OnClick() {
  // Goes by what the screen shows; before the first step a tap does nothing.
  if (!is_ready_.value_or(false)) return;
  Analytics::Send("game.ads.ClickOnTv");
  G::windows->ShowWindow<TvShowWindow>();
}

}  // namespace mochi
