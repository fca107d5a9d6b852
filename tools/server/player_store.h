// The server's players, each in a file of its own that is replaced atomically and checksummed, with the copy before
// it kept beside it.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "data/saved/data_game.h"
#include "engine/services/checked_file.h"

namespace server {

struct Player {
  bool has_world() const { return game.version > 0; }

  uint32_t id = 0;
  std::string session;  // Only the latest login's ticket is good.
  std::string account;  // At the game service.
  std::vector<uint32_t> received_grants;
  mochi::DataGame game;  // Its `login` holds the player's key.
};

class PlayerStore {
 public:
  // A damaged file is kept aside and logged, and the copy before it is used. A player of whom no copy can be read is
  // lost until its game proves its key (`Reclaim`). No id that a file names is given out again.
  explicit PlayerStore(std::filesystem::path folder);

  // Null when there is none. The empty text matches nobody.
  const Player* FindById(uint32_t id) const;
  const Player* FindByKey(std::string_view key) const;
  const Player* FindBySession(std::string_view ticket) const;
  const Player* FindByAccount(std::string_view account) const;

  // These throw, and change nothing, when the file cannot be written.
  const Player& Create();
  void Put(Player player);
  // All or none: when one cannot be written, those before it and itself are written back as they were, and it throws.
  void Put(std::vector<Player> players);

  // The lost player whose key this is comes back with that key and nothing else, so that the world its game pushes
  // next becomes its own. Null when the key is no lost player's. Throws when the file cannot be written.
  const Player* Reclaim(std::string_view key);

  // Whether the disk failed to read a player at the start, who may be the one that a key names.
  bool has_unread() const { return !unread_.empty(); }

 private:
  template <class Field>
  const Player* FindBy(std::string_view text, Field field) const;

  std::filesystem::path FileOf(uint32_t id, std::string_view suffix) const;
  engine::CheckedFile CopiesOf(uint32_t id) const;
  void Load(uint32_t id);
  // Keeps the digest of the key of a player who has no copy left.
  void Lose(uint32_t id, bool had_copies);

  std::filesystem::path folder_;
  std::map<uint32_t, Player> players_;
  std::map<uint32_t, std::string> lost_;  // The digest of each lost player's key.
  std::set<uint32_t> unread_;
  uint32_t last_id_ = 0;
};

// 128 bits that cannot be guessed, in hexadecimal.
std::string NewSecret();

}  // namespace server
