/*
 * Turns the server's list of grants into stock amounts. CheckNewItems starts a Check, whose answer
 * reaches Add; Add drops the rows it cannot pay and makes a Pending of each other one. Apply then
 * asks the server to confirm the id, and only a confirmed grant goes on to OnSuccess, which
 * remembers the id, adds the amount and shows the window. The list of paid ids ties the ends
 * together: OnSuccess writes to it, and Add reads it to pass over a grant that is listed again.
 */
#include "app/pendings/pendings.h"

#include <limits>
#include <unordered_set>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/pendings/pending_stock.h"
#include "app/pendings/stock_pending_window.h"
#include "app/rpc/rpc_manager.h"
#include "app/save/game_state.h"
#include "app/save/unshown_rows.h"
#include "app/stocks/stocks.h"
#include "config/store/extensible_configs.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

class StockPending : public Pending {
 public:
  explicit StockPending(const DataPending& item)
      : Pending(item), proto_(Engine::conf().Get<ProtoStock>(item.proto_id)) {}

 private:
  // The stock grows at once, while the reservation keeps the same amount out of the counters until
  // the window closes. So the sum is owned even if the window has to wait behind others.
  void OnSuccess() override {
    G::engine->pendings->NotePaid(data_pending.id);
    G::engine->stocks->Add(data_pending.proto_id, data_pending.amount);
    pending_capture_ = PendingStockUtil::Capture(data_pending.proto_id, data_pending.amount);
    G::windows->ShowAfterThen<StockPendingWindow>({KeepAlive(this), &StockPending::WindowCloseHandler}, proto_,
                                                  data_pending.amount);
  }
  void WindowCloseHandler() { pending_capture_->Dispose(); }

  const ConfRef<ProtoStock> proto_;
  Ref<PendingStock> pending_capture_;
};

}  // namespace

void Pending::Apply() {
  G::self->StartRoutine(G::self->rpc->ApplyPending(data_pending.id, {KeepAlive(this), &Pending::OnApplied}));
}

std::string PendingFactory::WhyNotPaid(const DataPending& data_pending) {
  if (data_pending.type != EnumPendingType::STOCK)
    return Format("data_pending.type: undefined value in pending factory for value = {0}", data_pending.type);
  // Half the range or more at once is what a negative amount written unsigned reads as; it stays on the server.
  if (data_pending.amount > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
    return Format("data_pending.amount: {0} is more than a stock takes at once", data_pending.amount);
  if (!Engine::conf().EntryExists<ProtoStock>(data_pending.proto_id))
    return Format("the content has no stock {0}", data_pending.proto_id);
  return "";
}

Ref<Pending> PendingFactory::Create(const DataPending& data_pending) {
  const std::string why = WhyNotPaid(data_pending);
  // The reason goes in as an argument, so braces within it are not read as a format.
  Error::Verify(why.empty(), "{0}", why);
  return New<StockPending>(data_pending);
}

void Pendings::CheckNewItems() {
  // With a stamp of 100, the next ask goes out once the clock has passed 130.
  if (Game::IsHome() && Time::real_time() - last_sync_stamp_ > PERIOD_SYNC_SEC) Check();
}

void Pendings::Check() {
  G::self->StartRoutine(G::self->rpc->GetPendings());
  // Stamped when the ask starts, not when it is answered, so a failed ask waits out the full
  // period too.
  last_sync_stamp_ = Time::real_time();
}

void Pendings::Add(const std::vector<DataPending>& items) {
  size_t taken = 0;
  UnshownRows unpaid("grants", "cannot be paid and are left on the server");
  // The server confirms a grant by its id, so a list that names one twice would have it paid twice: the first row is
  // taken, as a sound server lists each grant once.
  std::unordered_set<uint32_t> listed;
  const std::unordered_set<uint32_t> paid(paid_.begin(), paid_.end());
  for (const DataPending& item : items) {
    // Only taken rows count. If 3 of the first 23 rows cannot be paid, the 20th grant is row 23,
    // and the loop ends at row 24.
    if (taken == MOST_AT_ONCE) {
      Log::Warn(Format("The server holds more grants than {0}; the rest are taken at the next ask", MOST_AT_ONCE));
      return;
    }
    if (!listed.insert(item.id).second) {
      unpaid.Note(item.id, "the list names it before");
      continue;
    }
    if (paid.contains(item.id)) {
      unpaid.Note(item.id, "it was paid before, as the server confirmed it");
      continue;
    }
    if (std::string why = PendingFactory::WhyNotPaid(item); !why.empty()) {
      unpaid.Note(item.id, why);
      continue;
    }
    try {
      const Ref<Pending> pending = PendingFactory::Create(item);
      ++taken;
      pending->Apply();
    } catch (const std::exception& failure) {
      unpaid.Note(item.id, failure.what());
    }
  }
}

void Pendings::Load(const std::vector<uint32_t>& paid) {
  // NotePaid appends, so the newest ids are at the end: of 1200 saved ids the first 200 are
  // dropped, and a shorter list is kept whole.
  paid_.assign(paid.end() - static_cast<ptrdiff_t>(std::min(paid.size(), MOST_REMEMBERED)), paid.end());
}

void Pendings::Save(std::vector<uint32_t>& paid) const { paid = paid_; }

// A repeated id changes nothing and asks for no save. The 1001st pushes out the oldest, at the
// front.
void Pendings::NotePaid(uint32_t id) {
  if (WasPaid(id)) return;
  paid_.push_back(id);
  if (paid_.size() > MOST_REMEMBERED) paid_.erase(paid_.begin());
  GameState::MarkNeedSave();
}

bool Pendings::WasPaid(uint32_t id) const { return std::ranges::find(paid_, id) != paid_.end(); }

}  // namespace mochi
