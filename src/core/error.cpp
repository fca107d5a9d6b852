/*
 * Turns a failed check into an engine::Exception with its own copy of the message.
 */
#include "core/error.h"

#include "engine/base/exception.h"

namespace mochi {

void Error::Throw(std::string_view message) { throw engine::Exception(std::string(message)); }

}  // namespace mochi
