// Grants that wait for the player on the server. Each is paid only once the server has marked it received.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "data/saved/ledger_rows.h"

namespace mochi {

class Pending : public Object {
 public:
  explicit Pending(const DataPending& item) : data_pending(item) {}

  void Apply();

 protected:
  virtual void OnSuccess() = 0;
  // The grant stays on the server, and comes again with a later check.
  virtual void OnFail() {}

  const DataPending data_pending;

 private:
  void OnApplied(bool success) { success ? OnSuccess() : OnFail(); }
};

namespace PendingFactory {

// Why this game could not pay the item, or "" when it can; without a throw, as a server may send many.
std::string WhyNotPaid(const DataPending& data_pending);
// Throws for an item that this game could not pay.
Ref<Pending> Create(const DataPending& data_pending);

}  // namespace PendingFactory

class Pendings : public Object {
 public:
  static constexpr double PERIOD_SYNC_SEC = 30;

  // For every frame. It asks the server only at home, and only now and then.
  void CheckNewItems();
  void Check();
  // Each grant is a call and a window, so at most `MOST_AT_ONCE` of those that can be applied are taken from one
  // answer; the server keeps every grant until it is applied, and the next ask brings the rest. A grant that cannot be
  // applied is left on the server with a log line, and takes no place of the others.
  static constexpr size_t MOST_AT_ONCE = 20;
  void Add(const std::vector<DataPending>& items);

  // The grants that the server confirmed are kept with the world that was paid them, so that a server that lists one
  // again, in this run or a later one, does not have it paid twice. The latest `MOST_REMEMBERED` are kept: a server
  // gives out each grant's id once, and lists only those that are new.
  static constexpr size_t MOST_REMEMBERED = 1000;
  void Load(const std::vector<uint32_t>& paid);
  void Save(std::vector<uint32_t>& paid) const;
  void NotePaid(uint32_t id);

 private:
  bool WasPaid(uint32_t id) const;

  double last_sync_stamp_ = 0;
  std::vector<uint32_t> paid_;
};

}  // namespace mochi
