#include "server/player_store.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <charconv>
#include <set>

#include "core/text/digest.h"
#include "engine/base/engine_log.h"
#include "engine/base/exception.h"
#include "engine/services/checked_file.h"
#include "engine/services/files.h"
#include "server/wire.h"

namespace server {
namespace {

using namespace mochi;
namespace fs = std::filesystem;

constexpr char kExtension[] = ".player";
constexpr char kKey[] = ".key";

MetaIoError Write(IDataWriter& writer, const Player& player) {
  RETURN_IF_FAILED(writer.BeginArray(4));
  RETURN_IF_FAILED(writer.WriteString(player.session));
  RETURN_IF_FAILED(writer.WriteString(player.account));
  RETURN_IF_FAILED(player.game.write(writer));
  RETURN_IF_FAILED(writer.BeginArray(static_cast<int32_t>(player.received_grants.size())));
  for (const uint32_t grant : player.received_grants) RETURN_IF_FAILED(writer.WriteU32(grant));
  RETURN_IF_FAILED(writer.EndArray());
  return writer.EndArray();
}

MetaIoError Read(IDataReader& reader, Player& player) {
  RETURN_IF_FAILED(reader.BeginArray());
  RETURN_IF_FAILED(reader.ReadString(player.session));
  RETURN_IF_FAILED(reader.ReadString(player.account));
  RETURN_IF_FAILED(player.game.read(reader));
  int32_t grants = 0;
  RETURN_IF_FAILED(reader.BeginArray());
  RETURN_IF_FAILED(reader.GetArraySize(grants));
  while (grants-- > 0) RETURN_IF_FAILED(reader.ReadU32(player.received_grants.emplace_back()));
  return MetaIoError::SUCCESS;
}

// A file is a line with the checksum of the rest, then the MessagePack record. A file without the line is of the
// older form, which only the record's own reading checks.
std::string Encode(const Player& player) {
  MsgPackDataWriter writer;
  Require(Write(writer, player));
  return std::string(AsText(writer.bytes()));
}

Player Decode(uint32_t id, std::string_view bytes) {
  MsgPackDataReader reader(AsBytes(bytes));
  Player player{.id = id};
  Require(Read(reader, player));
  if (player.game.login.ext_id.empty()) throw engine::Exception("it holds no key");
  return player;
}

// The key is kept apart from the player, as a digest, so that a player whose every copy is damaged can still be
// known by it.
std::string DigestOf(std::string_view key) { return Sha256Hex(key); }

bool SameSecret(std::string_view own, std::string_view text) {
  return own.size() == text.size() && CRYPTO_memcmp(own.data(), text.data(), text.size()) == 0;
}

// The id that a file of the folder belongs to, or 0: "7.player", "7.player.previous", "7.key", "7.player.damaged-1".
uint32_t IdOf(const fs::path& file) {
  const std::string name = file.filename();
  uint32_t id = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  return error == std::errc() && *end == '.' ? id : 0;
}

}  // namespace

PlayerStore::PlayerStore(fs::path folder) : folder_(std::move(folder)) {
  engine::MakeFolders(folder_);
  // A folder that cannot be listed ends the start: a store that knew none of its players would give their ids again.
  std::set<uint32_t> ids;
  for (const engine::FolderEntry& file : engine::ListFolder(folder_)) {
    if (const uint32_t id = IdOf(file.path)) ids.insert(id);
  }
  for (const uint32_t id : ids) Load(id);
  if (!ids.empty()) last_id_ = *ids.rbegin();
}

fs::path PlayerStore::FileOf(uint32_t id, std::string_view suffix) const {
  return folder_ / fmt::format("{}{}", id, suffix);
}

engine::CheckedFile PlayerStore::CopiesOf(uint32_t id) const {
  return engine::CheckedFile(FileOf(id, kExtension), "mochi player 1 ", "player",
                             engine::CheckedFile::Unlined::OlderForm);
}

// A copy that cannot be read at all may be sound, and the disk fail to read it only now: that error ends the load of
// the player, which is left alone to be there at the next start.
void PlayerStore::Load(uint32_t id) {
  std::optional<Player> player;
  try {
    const engine::CheckedFile copies = CopiesOf(id);
    const bool had_copies = copies.Exists();
    const auto copy = copies.Load([&](std::string_view payload) { player = Decode(id, payload); });
    if (copy == engine::CheckedFile::Copy::Previous) {
      engine::EngineLog::Warning(fmt::format("Player {} is back as it was before its last change", id));
    }
    if (!player) return Lose(id, had_copies);
  } catch (const std::exception& failure) {
    engine::EngineLog::Error(fmt::format("Can't read player {}: {}", id, failure.what()));
    unread_.insert(id);
    return;
  }
  const std::string& key = (players_[id] = std::move(*player)).game.login.ext_id;
  // The players of older stores have no key file yet.
  if (engine::StatusOf(FileOf(id, kKey))) return;
  try {
    engine::WriteFileAtomically(FileOf(id, kKey), DigestOf(key));
  } catch (const std::exception& failure) {
    engine::EngineLog::Error(fmt::format("Can't keep the key of player {}: {}", id, failure.what()));
  }
}

void PlayerStore::Lose(uint32_t id, bool had_copies) {
  const fs::path key_file = FileOf(id, kKey);
  const bool is_known = engine::StatusOf(key_file).has_value();
  if (is_known) lost_[id] = engine::ReadWholeFile(key_file);
  if (!had_copies) return;
  engine::EngineLog::Error(is_known ? fmt::format("No copy of player {} can be read: the world that its game pushes "
                                                  "next will be its own",
                                                  id)
                                    : fmt::format("No copy of player {} can be read, nor its key", id));
}

template <class Field>
const Player* PlayerStore::FindBy(std::string_view text, Field field) const {
  if (text.empty()) return nullptr;
  for (const auto& [id, player] : players_) {
    if (SameSecret(std::invoke(field, player), text)) return &player;
  }
  return nullptr;
}

const Player* PlayerStore::FindById(uint32_t id) const { return players_.contains(id) ? &players_.at(id) : nullptr; }

const Player* PlayerStore::FindByKey(std::string_view key) const {
  return FindBy(key, [](const Player& player) { return player.game.login.ext_id; });
}

const Player* PlayerStore::FindBySession(std::string_view ticket) const { return FindBy(ticket, &Player::session); }

const Player* PlayerStore::FindByAccount(std::string_view account) const { return FindBy(account, &Player::account); }

const Player& PlayerStore::Create() {
  Player player{.id = last_id_ + 1};
  player.game.login.ext_id = NewSecret();
  engine::WriteFileAtomically(FileOf(player.id, kKey), DigestOf(player.game.login.ext_id));
  Put(std::move(player));
  return players_.at(++last_id_);
}

void PlayerStore::Put(Player player) {
  const Player* stored = FindById(player.id);
  CopiesOf(player.id).Store(Encode(player), stored ? std::optional(Encode(*stored)) : std::nullopt);
  Player& slot = players_[player.id];
  slot = std::move(player);
}

void PlayerStore::Put(std::vector<Player> players) {
  std::vector<Player> before;
  for (const Player& player : players) before.push_back(players_.at(player.id));
  size_t written = 0;
  try {
    for (; written < players.size(); ++written) Put(std::move(players[written]));
  } catch (...) {
    // The one that failed may stand all the same, if only the sync of its folder failed.
    for (size_t i = 0; i <= written; ++i) {
      try {
        Put(before[i]);
      } catch (const std::exception& again) {
        engine::EngineLog::Error(fmt::format("Player {} is left as written, for {}", before[i].id, again.what()));
      }
    }
    throw;
  }
}

const Player* PlayerStore::Reclaim(std::string_view key) {
  if (key.empty()) return nullptr;
  const std::string digest = DigestOf(key);
  const auto lost = std::ranges::find_if(lost_, [&](const auto& entry) { return SameSecret(entry.second, digest); });
  if (lost == lost_.end()) return nullptr;
  const uint32_t id = lost->first;
  Player player{.id = id};
  player.game.login.ext_id = key;
  Put(std::move(player));
  lost_.erase(id);
  engine::EngineLog::Warning(fmt::format("Player {} proved its key and starts again from its game's world", id));
  return &players_.at(id);
}

std::string NewSecret() {
  std::array<unsigned char, 16> bits;
  if (RAND_bytes(bits.data(), bits.size()) != 1) throw engine::Exception("The system has no random numbers to give");
  return fmt::format("{:02x}", fmt::join(bits, ""));
}

}  // namespace server
