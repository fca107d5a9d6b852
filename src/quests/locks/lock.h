// Whether something in a store is still closed to the player, and the sentence that says how to open it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/conditions.h"

namespace mochi {

// One condition. It reads the game afresh at each call.
class ILockPart {
 public:
  virtual ~ILockPart() = default;
  // Only asked while it is locked.
  virtual std::string GetText() const = 0;
  virtual bool IsLocked() const = 0;
};

// Closes single items for as long as somebody says so. It is not saved.
class TempLock : public ILockPart {
 public:
  [[clang::no_destroy]] static inline std::vector<uint32_t> list;

  // An id that is locked twice must be unlocked twice.
  static void Lock(uint32_t proto_id) { list.push_back(proto_id); }
  static void Unlock(uint32_t proto_id);

  explicit TempLock(uint32_t pid) : pid_(pid) {}

  std::string GetText() const override;
  bool IsLocked() const override;

 private:
  uint32_t pid_;
};

class Lock {
 public:
  static bool IsLocked(const ConfLock& conf, uint32_t proto_id = 0) { return Lock(conf, proto_id).IsLocked(); }
  // From "@game/ui_lock". Logs an error when the button is not there.
  static std::optional<Lock> GetLockForButton(std::string_view ui_button);

  Lock(const ConfLock& conf, uint32_t proto_id);

  bool IsLocked() const { return FirstClosed() != nullptr; }
  // Of the earliest condition that is not met; empty when all are.
  std::string GetText() const;

  ConfLock conf_lock;

 private:
  const ILockPart* FirstClosed() const;

  std::vector<std::shared_ptr<const ILockPart>> parts_;
};

}  // namespace mochi
