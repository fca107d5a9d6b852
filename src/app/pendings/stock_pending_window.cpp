/*
 * Binds the window's controls, sets its fixed texts at initialization, and fills in the icon and
 * amount at each show. The links are required because the methods use them without a null check.
 */
#include "app/pendings/stock_pending_window.h"

#include "app/stocks/stock_util.h"
#include "config/stocks.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"

namespace mochi {

REGISTER_WINDOW(StockPendingWindow, "windows/pendings/stock_pending_window");

void StockPendingWindow::Describe(Description<StockPendingWindow>& d) {
  d.Extends<Window>();
  d.Field("btn_accept", &StockPendingWindow::btn_accept_).Required();
  d.Field("tf_accept", &StockPendingWindow::tf_accept_).Required();
  d.Field("tf_description", &StockPendingWindow::tf_description_).Required();
  d.Field("tf_amount", &StockPendingWindow::tf_amount_).Required();
  d.Field("stock_icon", &StockPendingWindow::stock_icon_).Required();
}

void StockPendingWindow::OnInitialize() {
  tf_accept_->set_text(L::T("Accept"));
  tf_description_->set_text(L::T("You've received some resources"));
  // Closing also runs the handler that StockPending passed in, which releases the held amount to
  // the counters.
  btn_accept_->on_click.Subscribe(this, &Window::Close);
}

void StockPendingWindow::OnShow(ConfRef<ProtoStock> stock, uint32_t amount) {
  stock_icon_->sprite = StockUtil::GetRewardIcon(*stock);
  // Plain digits without separators: 1500 reads "1500".
  tf_amount_->set_text(std::to_string(amount));
}

}  // namespace mochi
