// What the server flows tell the player, all in the one message box.
#pragma once

#include "app/rpc/err_code.h"
#include "core/prelude.h"

namespace mochi {
class IRpc;
}

namespace mochi::ServerMessages {

// "Could not sync with server...", with the code; when the device would not take the files, a text that says so.
std::string SyncFailure(ErrCode code);
// The same for a failed call, unless the server's disk would not take it: then a text that says so.
std::string SyncFailure(ErrCode code, const IRpc& call);

// An error whose only button is "Retry". Ends when the player has pressed it.
Routine AskToRetry(std::string text);
// An error that the player can only take note of.
void ShowClosable(std::string text, std::string ok_title);
// The game cannot go on, and the only button quits it.
void ShowFatal(std::string title, std::string text);
void ShowUnsupportedVersion();
void ShowNewVersion();

// For a flow that must not go on behind its message.
Routine WaitForever();

}  // namespace mochi::ServerMessages
