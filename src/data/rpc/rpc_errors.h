// The codes with which a server call can end.
#pragma once

#include "engine/reflect/enum_names.h"

namespace mochi {

// Sent in place of the call's code when the server refuses it. STORAGE_FAILED: the server's disk would not take what
// the call changed, and nothing changed.
NAMED_ENUM(EnumServerError, SUCCESS, GENERIC = -1, BAD_AUTH = -2, BAD_SESSION_AUTH = -3, VERSION_NOT_SUPPORTED = -4,
           BANNED = -5, STORAGE_FAILED = -6);

// The server's verdict inside a response, or the client's own NET_ERROR and CLIENT_CANCELLED.
NAMED_ENUM(EnumRpcError, NONE = -1, SUCCESS, SUCCESS_UPDATE_VERSION, NET_ERROR = 6, VERSION_MISMATCH = 8,
           DATA_INCOMPATIBLE, CANCELLED, BANNED, NOT_FOUND, CLIENT_CANCELLED);

}  // namespace mochi
