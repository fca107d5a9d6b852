/*
 * Turns a lock config into a list of conditions and asks them in order. The first one still closed
 * decides both that the lock is closed and which sentence the player reads. Conditions keep ids or
 * config references and look up the player's state at each call, so a Lock that is kept follows
 * the game's progress. A condition whose room cannot be found logs an error and counts as closed.
 */
#include "quests/locks/lock.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/game_settings.h"
#include "config/homes.h"
#include "config/store/extensible_configs.h"
#include "core/containers/collections.h"
#include "home/covers/location_covered_decors.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/rooms/room_level.h"
#include "ui/text/l.h"

namespace mochi {
namespace {

// What cannot be checked stays closed.
bool ClosedBecause(std::string_view reason) {
  Log::Errorf("A lock stays closed: {0}", reason);
  return true;
}

bool IsRoomClosed(uint32_t room_id) {
  const Ref<RoomLevel> room = G::game->GetRoom(room_id);
  return room ? !room->opened : ClosedBecause(Format("the player has no room #{0}", room_id));
}

// It looks at the current room, whichever the config names.
class CoveredDecorLock : public ILockPart {
  std::string GetText() const override { return L::T("Uncover all furniture to unlock the shop"); }
  bool IsLocked() const override {
    const Ref<Location> location = G::engine->location_manager->GetCurrent();
    return location ? location->covered_decors->HasCoveredDecor() : ClosedBecause("there is no current room");
  }
};

// A home counts as open as soon as the first room in its config is; the other rooms are not looked
// at.
class HomeLock : public ILockPart {
 public:
  explicit HomeLock(uint32_t proto_id) : home_(Engine::conf().Get<ProtoHome>(proto_id)) {}

  std::string GetText() const override { return L::T("Unlock {0}", home_->caption()); }
  bool IsLocked() const override {
    return home_->rooms.empty() ? ClosedBecause(home_->strid + " has no rooms") : IsRoomClosed(home_->rooms.front());
  }

 private:
  ConfRef<ProtoHome> home_;
};

class RoomLock : public ILockPart {
 public:
  explicit RoomLock(uint32_t proto_id) : proto_id_(proto_id) {}

  std::string GetText() const override {
    const Ref<RoomLevel> room = G::game->GetRoom(proto_id_);
    // The room's caption comes from the player's own room, so without one the text falls back to a
    // general word.
    return room ? L::T("Unlock {0}", room->proto->caption()) : L::T("Locked");
  }
  bool IsLocked() const override { return IsRoomClosed(proto_id_); }

 private:
  uint32_t proto_id_;
};

class StockLock : public ILockPart {
 public:
  StockLock(uint32_t proto_id, uint32_t amount) : proto_id_(proto_id), amount_(amount) {}

  // With 50 needed and 38 held this says 12. The difference makes sense just while the lock is
  // closed, which Lock::GetText sees to by asking a closed part.
  std::string GetText() const override { return L::T("Get {0} more stars", amount_ - StockUtil::GetAmount(proto_id_)); }
  bool IsLocked() const override { return StockUtil::GetAmount(proto_id_) < amount_; }

 private:
  uint32_t proto_id_;
  uint32_t amount_;
};

class MatchThreeLevelLock : public ILockPart {
 public:
  explicit MatchThreeLevelLock(uint32_t required_level) : required_level_(required_level) {}

  // Both numbers are unsigned: 20 required at level 17 gives 3, but at level 21 the result would
  // wrap to a huge number.
  std::string GetText() const override { return L::T("Complete {0} more levels", required_level_ - level()); }
  bool IsLocked() const override { return level() < required_level_; }

 private:
  static uint32_t level() { return G::engine->player->current_level(); }

  uint32_t required_level_;
};

}  // namespace

void TempLock::Unlock(uint32_t proto_id) {
  // Removes one entry, not every equal one, and an id that is not in the list changes nothing.
  if (const auto found = std::ranges::find(list, proto_id); found != list.end()) list.erase(found);
}

std::string TempLock::GetText() const { return L::T("Locked"); }

// Id 0 stands for no particular item, as with button locks, so it is open here even if 0 is in the
// list.
bool TempLock::IsLocked() const { return pid_ != 0 && Contains(list, pid_); }

// A zero field in the config adds no condition. The order of the lines is the order in which the
// player is told what to do: with both a room and a level unmet, the text speaks of the room. The
// temporary lock comes last and is added for every Lock, so its plain text shows when nothing else
// is closed.
Lock::Lock(const ConfLock& conf, uint32_t proto_id) : conf_lock(conf) {
  using std::make_shared;
  if (conf.covered_decor_room != 0) parts_.push_back(make_shared<CoveredDecorLock>());
  if (conf.home != 0) parts_.push_back(make_shared<HomeLock>(conf.home));
  if (conf.room != 0) parts_.push_back(make_shared<RoomLock>(conf.room));
  if (conf.stars != 0) parts_.push_back(make_shared<StockLock>(G::engine->settings->stars, conf.stars));
  if (conf.level != 0) parts_.push_back(make_shared<MatchThreeLevelLock>(conf.level));
  parts_.push_back(make_shared<TempLock>(proto_id));
}

std::optional<Lock> Lock::GetLockForButton(std::string_view ui_button) {
  const auto table = Engine::conf().Get<ConfUILockTable>("@game/ui_lock");
  const auto item = std::ranges::find(table->ui_elements, ui_button, &ConfUILockItem::name);
  if (item != table->ui_elements.end()) return Lock(item->block, 0);
  Log::Errorf("Can't find lock configuration for this button = {0}", ui_button);
  // An unknown button yields no lock at all rather than an open one, leaving the choice to the
  // caller.
  return std::nullopt;
}

// The search stops at the first closed part, so later ones are not evaluated and log nothing. The
// pointer belongs to parts_ and must not outlive this Lock.
const ILockPart* Lock::FirstClosed() const {
  const auto closed = std::ranges::find_if(parts_, &ILockPart::IsLocked);
  return closed == parts_.end() ? nullptr : closed->get();
}

std::string Lock::GetText() const {
  const ILockPart* closed = FirstClosed();
  return closed ? closed->GetText() : "";
}

}  // namespace mochi
