// The player's login key, kept in a small owner-only file of its own beside the saved game, so that a game whose saved
// game cannot be read still knows who it is and can fetch its world from the server. Never log it.
#pragma once

#include <string>
#include <string_view>

namespace mochi::LoginKey {

inline constexpr std::string_view FILE_NAME = "login_key";

// The key, or "" when there is no file or it cannot be read; the reason is logged.
std::string Read();
// Replaces the file atomically when it holds another key. A failure is logged, and the next login tries again.
void Keep(std::string_view key);
// For a new game, which must not come back as the old player.
void Forget();

}  // namespace mochi::LoginKey
