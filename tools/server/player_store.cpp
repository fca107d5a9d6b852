#include "server/player_store.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <charconv>

#include "engine/base/engine_log.h"
#include "engine/base/exception.h"
#include "engine/services/files.h"
#include "server/wire.h"

namespace server {
namespace {

using namespace mochi;
namespace fs = std::filesystem;

constexpr char kExtension[] = ".player";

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

Player Load(uint32_t id, const fs::path& file) {
  const std::string bytes = engine::ReadWholeFile(file);
  MsgPackDataReader reader(AsBytes(bytes));
  Player player{.id = id};
  Require(Read(reader, player));
  return player;
}

}  // namespace

PlayerStore::PlayerStore(fs::path folder) : folder_(std::move(folder)) {
  fs::create_directories(folder_);
  for (const fs::path& file : fs::directory_iterator(folder_)) {
    const std::string name = file.stem();
    uint32_t id = 0;
    std::from_chars(name.data(), name.data() + name.size(), id);
    if (id == 0 || file.extension() != kExtension) continue;
    last_id_ = std::max(last_id_, id);
    try {
      players_[id] = Load(id, file);
    } catch (const std::exception& failure) {
      engine::EngineLog::Error(fmt::format("Cannot read {}: {}", file.string(), failure.what()));
    }
  }
}

template <class Field>
const Player* PlayerStore::FindBy(std::string_view text, Field field) const {
  if (text.empty()) return nullptr;
  for (const auto& [id, player] : players_) {
    const std::string& own = std::invoke(field, player);
    if (own.size() == text.size() && CRYPTO_memcmp(own.data(), text.data(), text.size()) == 0) return &player;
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
  Put(std::move(player));
  return players_.at(++last_id_);
}

void PlayerStore::Put(Player player) {
  MsgPackDataWriter writer;
  Require(Write(writer, player));
  engine::WriteFileAtomically(folder_ / (std::to_string(player.id) + kExtension), AsText(writer.bytes()));
  Player& slot = players_[player.id];
  slot = std::move(player);
}

std::string NewSecret() {
  std::array<unsigned char, 16> bits;
  if (RAND_bytes(bits.data(), bits.size()) != 1) throw engine::Exception("The system has no random numbers to give");
  return fmt::format("{:02x}", fmt::join(bits, ""));
}

}  // namespace server
