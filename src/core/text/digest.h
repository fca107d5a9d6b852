// SHA-256 in lower-case hex: 64 characters.
#pragma once

#include <string>
#include <string_view>

namespace mochi {

std::string Sha256Hex(std::string_view bytes);

}  // namespace mochi
