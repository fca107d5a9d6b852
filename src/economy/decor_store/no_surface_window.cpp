/*
 * Shows the window first, then fills its picture with the decor's stock icon and its description
 * with the text the caller passes in.
 */
#include "economy/decor_store/no_surface_window.h"

#include "app/stocks/stock_util.h"
#include "config/decor.h"
#include "engine/ui/graphics/image.h"

namespace mochi {

REGISTER_WINDOW(NoSurfaceWindow, "windows/shop/no_surface");

void NoSurfaceWindow::Show(const ConfRef<ProtoUpgrade>& decor, std::string_view needs) {
  Window::Show();
  StockUtil::DrawIcon(GetChild<Image>("panel/content/picture"), decor->id);
  SetChildText("panel/content/tf_description", std::string(needs));
}

}  // namespace mochi
