#include "app/startup/preloader.h"

#include "core/scene/hierarchy.h"
#include "engine/ui/graphics/image.h"
#include "ui/object_templates.h"

namespace mochi {

REGISTER_COMPONENT(PreloaderView);

void PreloaderView::Describe(Description<PreloaderView>& d) { d.Field("bar", &PreloaderView::bar_).Required(); }

float PreloaderView::progress() const { return bar_->fill_amount; }

void PreloaderView::set_progress(float progress) { bar_->fill_amount = Clamp01(progress); }

void Preloader::OnCreate() { view_ = ObjectTemplates::New<PreloaderView>(preloader_path, object()); }

void Preloader::OnDestroy() { DestroySceneObjectSafe(view_); }

}  // namespace mochi
