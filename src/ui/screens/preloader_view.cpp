#include "ui/screens/preloader_view.h"

#include "engine/ui/text/label.h"
#include "ui/text/l.h"

namespace mochi {

REGISTER_COMPONENT(PreloaderView);

void PreloaderView::Describe(Description<PreloaderView>& d) {
  d.Field("progress_bar", &PreloaderView::progress_bar_).Required();
  d.Field("loading_label", &PreloaderView::loading_label_).Required();
}

void PreloaderView::OnStep() { loading_label_->set_text(L::T("loading...")); }

}  // namespace mochi
