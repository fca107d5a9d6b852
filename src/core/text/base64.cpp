/*
 * Wraps OpenSSL's block coder, adding the size arithmetic and the strict checks.
 */
#include "core/text/base64.h"

#include <openssl/evp.h>

#include "core/error.h"

namespace mochi::Base64 {

std::string Encode(std::span<const uint8_t> bytes) {
  // Every started group of three bytes takes four characters, so 4 bytes give 8. The coder also
  // writes a closing zero, which lands on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data()), bytes.data(), bytes.size());
  return text;
}

std::vector<uint8_t> Decode(std::string_view text) {
  // The library reads "=" as zeros wherever it stands, and skips white space at the ends.
  const size_t fill = text.size() - std::min(text.find('='), text.size());
  std::vector<uint8_t> bytes(text.size() / 4 * 3);
  const bool is_sound = text.size() % 4 == 0 && fill <= 2 && (fill == 0 || text.ends_with('=')) &&
                        (text.empty() || EVP_DecodeBlock(bytes.data(), reinterpret_cast<const uint8_t*>(text.data()),
                                                         text.size()) == std::ssize(bytes));
  Error::Verify(is_sound, "The text is not Base64");
  // The decoder counts fill as bytes: "TQ==" gives three, of which one is kept.
  bytes.resize(bytes.size() - fill);
  return bytes;
}

}  // namespace mochi::Base64
