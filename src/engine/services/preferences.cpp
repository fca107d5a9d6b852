/*
 * Each change is made under the mutex and announced after its release, so an `OnChanged` override
 * can take a `Snapshot` without deadlock.
 */
#include "engine/services/preferences.h"

namespace engine {

bool Preferences::HasKey(std::string_view key) const {
  std::scoped_lock lock(mutex_);
  return entries_.contains(key);
}

void Preferences::Set(std::string_view key, Entry value) {
  {
    std::scoped_lock lock(mutex_);
    auto [slot, added] = entries_.try_emplace(std::string(key));
    // A new key counts as a change even for an int of 0, which equals the entry just default-made.
    if (!added && slot->second == value) return;
    slot->second = std::move(value);
  }
  OnChanged();
}

void Preferences::DeleteKey(std::string_view key) {
  {
    std::scoped_lock lock(mutex_);
    if (entries_.erase(std::string(key)) == 0) return;
  }
  OnChanged();
}

void Preferences::DeleteAll() {
  Restore({});
  OnChanged();
}

Preferences::Entries Preferences::Snapshot() const {
  std::scoped_lock lock(mutex_);
  return entries_;
}

void Preferences::Restore(Entries entries) {
  std::scoped_lock lock(mutex_);
  entries_ = std::move(entries);
}

}  // namespace engine
