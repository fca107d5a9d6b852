// The player's own record: ids, name, level, room and stamps.
#pragma once

#include <string>

#include "core/prelude.h"

namespace mochi {

struct DataPlayer;

// What the server answers when it has made a player.
struct RemotePlayerResult {
  std::string ext_id;
  uint32_t player_id = 0;
  uint32_t stamp = 0;
};

enum class NameCheckResult { SUCCESS, TOO_SHORT, TOO_LONG, FORBIDDEN_SYMBOLS };

// Where the lives keep their stamps.
class IM3LifeDataStorage {
 public:
  virtual ~IM3LifeDataStorage() = default;
  virtual void SetLastLifeRegenTime(uint32_t time) = 0;
  virtual uint32_t GetLastLifeRegenTime() const = 0;
  virtual void SetInfiniteLifeUntil(uint32_t timestamp) = 0;
  virtual uint32_t GetInfiniteLifeUntil() const = 0;
  // The stamp of the saved game's last save: the clock read at least that once, whatever it says now.
  virtual uint32_t GetLastSessionStamp() const = 0;
};

// Where the level manager keeps the index of the current main level.
class IM3CurrentLevelStorage {
 public:
  virtual ~IM3CurrentLevelStorage() = default;
  virtual uint32_t current_level() const = 0;
  virtual void set_current_level(uint32_t level) = 0;
};

// Only SetLastLifeRegenTime marks the game for saving; after any other change the caller does.
class Player : public Object, public IM3LifeDataStorage, public IM3CurrentLevelStorage {
 public:
  static constexpr int MIN_WIDTH = 3;
  static constexpr int MAX_WIDTH = 11;

  void Save(DataPlayer& row) const;
  void Load(const DataPlayer& row);
  void ApplyRemotePlayer(const RemotePlayerResult& result);

  static NameCheckResult CheckName(std::string_view name);
  // False, and nothing changes, when the name does not pass the check.
  bool SetupName(std::string_view new_name);

  void SetLastLifeRegenTime(uint32_t time) override;
  uint32_t GetLastLifeRegenTime() const override { return last_life_regen_time_; }
  void SetInfiniteLifeUntil(uint32_t timestamp) override { infinite_m3_life_until_ = timestamp; }
  uint32_t GetInfiniteLifeUntil() const override { return infinite_m3_life_until_; }
  uint32_t current_level() const override { return current_level_; }
  void set_current_level(uint32_t level) override { current_level_ = level; }
  uint32_t GetLastSessionStamp() const override { return last_session_stamp_; }

  uint32_t id = 0;
  uint32_t location_id = 0;
  std::string name;
  std::string facebook_id;
  std::string string_id;  // The login key: never log it.
  uint32_t reg_time = 0;

 private:
  uint32_t current_level_ = 0;
  uint32_t last_session_stamp_ = 0;
  uint32_t last_life_regen_time_ = 0;
  uint32_t infinite_m3_life_until_ = 0;
  uint32_t login_stamp_ = 0;
  uint32_t platform_ = 0;
  std::string version_;
};

}  // namespace mochi
