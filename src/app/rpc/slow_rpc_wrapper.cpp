/*
 * Repeats a server call until it succeeds or is given up, with the state in RPCInvokation as the
 * link between the loop and the error window. A failed attempt goes from RUNNING through RESOLVING
 * to RETRY or LEAVE, or straight to LEAVE when ShouldResolve says no.
 */
#include "app/rpc/slow_rpc_wrapper.h"

#include "app/g.h"
#include "app/rpc/rpc_manager.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/info_window.h"

namespace mochi {

using enum RPCInvokationStatus;

Routine SlowRPCWrapper::Call(Ref<RPCInvokation> progress) {
  do {
    progress->Set(RUNNING);
    const Ref<IRpc> call = progress->NewAttempt();
    // Also when the routine is stopped while it waits.
    ScopeExit give_back([&] { progress->ReleaseAttempt(/*one_frame_delay=*/false); });
    co_await CallOnce(call);
    if (call->isSuccess()) {
      // Whoever started the call reads its answer in this frame.
      give_back.Dismiss();
      // The guard is dismissed before this, or the call would be released twice.
      progress->ReleaseAttempt(/*one_frame_delay=*/true);
      co_return progress->Set(OK);
    }
    if (!progress->ShouldResolve()) co_return progress->Set(LEAVE);
    // The guard outlives this wait, so the failed call is released before the next NewAttempt
    // overwrites `rpc`.
    co_await ResolveConnectionError(progress, /*allow_close=*/true);
  } while (progress->ShouldRetry());
}

Routine SlowRPCWrapper::CallOnce(Ref<IRpc> call) { return routine_timer_->Invoke(G::self->rpc->Call(std::move(call))); }

Routine SlowRPCWrapper::ResolveConnectionError(Ref<RPCInvokation> progress, bool allow_close) {
  progress->Set(RESOLVING);
  const Callback<> retry(progress, [&attempts = *progress] { attempts.Set(RETRY); });
  G::windows->ShowWindow<InfoWindow>(L::T("Error"),
                                     L::T("Couldn't connect to server. Check network connection and try again."),
                                     L::T("Retry"), /*show_ok_btn=*/true, retry, allow_close);
  co_await G::windows->WaitForWindowClose<InfoWindow>();
  // Still RESOLVING means that the window closed without Retry, which counts as giving up.
  if (progress->IsResolving()) progress->Set(LEAVE);
}

}  // namespace mochi
