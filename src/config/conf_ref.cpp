/*
 * Throws the exception for reading an unset ConfRef, naming the place.
 */
#include "config/conf_ref.h"

#include "engine/base/exception.h"

namespace mochi {

void conf_detail::ThrowUnset(const char* where) { throw engine::Exception(std::string("Unset config in ") + where); }

}  // namespace mochi
