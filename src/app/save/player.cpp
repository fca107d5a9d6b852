/*
 * Carries the player between the saved row and the live fields, takes over the identity that the
 * server assigns, and checks a chosen name. Save and Load do not mirror each other: some values
 * are taken from the clock or from the old row.
 */
#include "app/save/player.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "core/text/strings.h"
#include "core/time_service.h"
#include "data/saved/player_rows.h"

namespace mochi {

void Player::Save(DataPlayer& row) const {
  // The whole row is replaced, so a field left out here would fall back to its default. The ban
  // flag is copied from the old row because Load keeps no copy of it.
  row = {.id = id,
         .location_id = location_id,
         .level = current_level_,
         .last_life_regen_time = last_life_regen_time_,
         .version = version_,
         .reg_time = reg_time,
         .fb_id = facebook_id,
         .platform = platform_,
         .ext_id = string_id,
         .infinite_m3_life_until = infinite_m3_life_until_,
         .last_session_stamp = G::engine->time->stamp(),
         .login_stamp = login_stamp_,
         .is_banned = row.is_banned,
         .name = name};
}

void Player::Load(const DataPlayer& row) {
  id = row.id;
  location_id = row.location_id;
  current_level_ = row.level;
  last_life_regen_time_ = row.last_life_regen_time;
  version_ = row.version;
  reg_time = row.reg_time;
  facebook_id = row.fb_id;
  platform_ = row.platform;
  string_id = row.ext_id;
  infinite_m3_life_until_ = row.infinite_m3_life_until;
  last_session_stamp_ = row.last_session_stamp;
  // The login counts from this load and not from the row, while the session stamp above is the
  // time of the last save.
  login_stamp_ = ToInt<uint32_t>(G::time_stamp());
  name = row.name;
}

void Player::ApplyRemotePlayer(const RemotePlayerResult& result) {
  id = result.player_id;
  string_id = result.ext_id;
  reg_time = last_session_stamp_ = result.stamp;
}

NameCheckResult Player::CheckName(std::string_view name) {
  using enum NameCheckResult;
  const int length = StringExtensions::Length(name);
  if (length < MIN_WIDTH) return TOO_SHORT;
  if (length > MAX_WIDTH) return TOO_LONG;
  return StringExtensions::CheckOnlyLettersAndDigits(name) ? SUCCESS : FORBIDDEN_SYMBOLS;
}

bool Player::SetupName(std::string_view new_name) {
  if (CheckName(new_name) != NameCheckResult::SUCCESS) return false;
  name = new_name;
  return true;
}

void Player::SetLastLifeRegenTime(uint32_t time) {
  last_life_regen_time_ = time;
  GameState::MarkNeedSave();
}

}  // namespace mochi
