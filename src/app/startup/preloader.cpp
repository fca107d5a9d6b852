/*
 * Makes the view from its template in OnCreate and destroys it in OnDestroy.
 */
#include "app/startup/preloader.h"

#include "core/scene/hierarchy.h"
#include "ui/object_templates.h"

namespace mochi {

void Preloader::OnCreate() { view_ = ObjectTemplates::New<PreloaderView>(preloader_path, object()); }

void Preloader::OnDestroy() { DestroySceneObjectSafe(view_); }

}  // namespace mochi
