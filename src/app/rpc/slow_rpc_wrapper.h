// Runs a server call under a timer, and lets the player decide after each failure whether to try again.
#pragma once

#include <functional>

#include "core/containers/object_pools.h"
#include "core/routine_timer.h"
#include "data/rpc/rpc.h"

namespace mochi {

enum class RPCInvokationStatus { RUNNING, OK, RESOLVING, RETRY, LEAVE };

// One call through all its attempts.
class RPCInvokation : public Object {
 public:
  void Set(RPCInvokationStatus value) { state = value; }
  bool IsResolving() const { return state == RPCInvokationStatus::RESOLVING; }
  bool ShouldRetry() const { return state == RPCInvokationStatus::RETRY; }
  bool IsLeave() const { return state == RPCInvokationStatus::LEAVE; }
  bool IsOK() const { return state == RPCInvokationStatus::OK; }
  bool ShouldResolve() const { return !ShouldAutoResolveErrors || ShouldAutoResolveErrors(); }

  // The call object of an attempt comes from the shared pool, and goes back there.
  virtual Ref<IRpc> NewAttempt() = 0;
  virtual void ReleaseAttempt(bool one_frame_delay) = 0;

  RPCInvokationStatus state = RPCInvokationStatus::RUNNING;
  // When it answers false, a failure is given up on without asking.
  std::function<bool()> ShouldAutoResolveErrors;
};

template <std::derived_from<IRpc> T>
class RPCInvokationProgress : public RPCInvokation {
 public:
  Ref<IRpc> NewAttempt() override {
    rpc = MetaPool::Reuse<T>();
    FillRpc(*rpc);
    return rpc;
  }
  void ReleaseAttempt(bool one_frame_delay) override { MetaPool::Release(rpc, one_frame_delay); }

  Ref<T> rpc;  // Of the latest attempt.
  Callback<T&> FillRpc;
};

class SlowRPCWrapper : public Object {
 public:
  explicit SlowRPCWrapper(Ref<RoutineTimer> routine_timer) : routine_timer_(std::move(routine_timer)) {}

  template <class T>
  static Ref<RPCInvokationProgress<T>> NewCallSpec(Callback<T&> filler) {
    const auto progress = New<RPCInvokationProgress<T>>();
    progress->FillRpc = std::move(filler);
    return progress;
  }

  // Ends in OK or LEAVE.
  Routine Call(Ref<RPCInvokation> progress);
  Routine CallOnce(Ref<IRpc> call);
  // Ends in RETRY or LEAVE.
  static Routine ResolveConnectionError(Ref<RPCInvokation> progress, bool allow_close);

 private:
  Ref<RoutineTimer> routine_timer_;
};

}  // namespace mochi
