/*
 * Words the failures of the server flows and shows them in the InfoWindow they share, so a later
 * message can replace one that is still open. AskToRetry holds its flow until the box closes,
 * while the Show functions return at once; a flow that must stop behind one of those awaits
 * WaitForever next.
 */
#include "app/rpc/server_messages.h"

#include "app/g.h"
#include "data/rpc/rpc.h"
#include "data/rpc/rpc_errors.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/info_window.h"

namespace mochi::ServerMessages {
namespace {

Ref<InfoWindow> Box() { return G::windows->GetOrCreateWindow<InfoWindow>(); }

}  // namespace

std::string SyncFailure(ErrCode code) {
  const std::string text = code == ErrCode::EXT_FILES_WRITE_FAILED
                               ? L::T("Could not store the game's files. Free some space on the device and try again.")
                               : L::T("Could not sync with server. Check network connection and try again.");
  return text + Format(" Error code: {0}", static_cast<int32_t>(code));
}

// The network is blamed only for what may be the network's.
std::string SyncFailure(ErrCode code, const IRpc& call) {
  // The error is read only from a call that is done; otherwise 0 stands in for it.
  const int32_t error = call.isDone() ? call.getError()->getServerError() : 0;
  std::string text;
  if (error == static_cast<int32_t>(EnumServerError::STORAGE_FAILED)) {
    text = L::T("The server could not store the game: its disk is full or failing. Free some space and try again.");
  } else if (error == static_cast<int32_t>(EnumServerError::BAD_AUTH)) {
    text = L::T(
        "The server does not know this game's player. Try again later; if it goes on, contact our support service.");
  } else {
    // Returns here because the general text already ends with the code, and the last line would
    // add it a second time.
    return SyncFailure(code);
  }
  return text + Format(" Error code: {0}", static_cast<int32_t>(code));
}

// Waits for the box and not for its button, as another flow's message may take the box over meanwhile.
Routine AskToRetry(std::string text) {
  const Ref<InfoWindow> box = Box();
  box->Show(L::T("Error"), std::move(text), L::T("Retry"));
  // The lambda can hold `box` by reference, as the routine's frame keeps it through the wait.
  co_await WaitUntil([&] { return box->is_closed(); });
}

void ShowClosable(std::string text, std::string ok_title) {
  Box()->Show(L::T("Error"), std::move(text), std::move(ok_title), /*show_ok_btn=*/true, nullptr,
              /*show_close_btn=*/true);
}

void ShowFatal(std::string title, std::string text) {
  // On iOS the box comes without its quit button.
  const bool may_quit = G::GetPlatform() != EnumPlatform::IOS;
  Box()->Show(std::move(title), std::move(text), L::T("Quit Game"), may_quit, {NoOwner(), G::Quit});
}

void ShowUnsupportedVersion() {
  // RpcManager::SyncRemoteSysInfoRetry awaits WaitForever right after this, so a button would lead
  // nowhere.
  Box()->Show(L::T("Error"), L::T("Version is not supported yet. Please update your client."), L::T("OK"),
              /*show_ok_btn=*/false);
}

void ShowNewVersion() {
  Box()->Show(L::T("New version!"), L::T("Please update the game"), L::T("Update"), /*show_ok_btn=*/true,
              {NoOwner(), G::VisitStoreToUpdate});
}

Routine WaitForever() {
  // Yields in each frame, so the rest of the game keeps running.
  for (;;) co_await NextFrame();
}

}  // namespace mochi::ServerMessages
