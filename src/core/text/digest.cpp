/*
 * Takes a digest in one OpenSSL call and prints it as hex.
 */
#include "core/text/digest.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <openssl/evp.h>

#include <array>
#include <span>

#include "core/error.h"

namespace mochi {

std::string Sha256Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
    Error::Throw("Can't take a SHA-256 digest");
  }
  // Two digits for each byte keep the leading zero, so 10 becomes "0a" and the length stays fixed.
  return fmt::format("{:02x}", fmt::join(std::span(digest.data(), size), ""));
}

}  // namespace mochi
