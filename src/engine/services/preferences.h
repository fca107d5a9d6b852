// The key-value store that outlives a run. This class keeps the values; a device's form of it also stores them.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
 public:
  using Entry = std::variant<int32_t, float, std::string>;
  using Entries = std::map<std::string, Entry, std::less<>>;

  virtual ~Preferences() = default;

  // A key that is absent, or holds another type, reads as the fallback.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const { return Get(key, fallback); }
  float GetFloat(std::string_view key, float fallback = 0) const { return Get(key, fallback); }
  std::string GetString(std::string_view key, std::string fallback = {}) const { return Get(key, std::move(fallback)); }
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int32_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Stores the values now and waits for it; false when that failed. They are stored soon after a change in any case.
  virtual bool Flush() { return true; }

  // Whether something was stored that could not be read in any copy, so that the values started empty.
  virtual bool lost_stored_values() const { return false; }

  // Whether the values reach the disk. The values stay whole in memory while it fails, and the next write that holds
  // stores all of them. Each run of failed writes has its own number, so that a watcher tells a new run from one
  // that it has seen.
  struct StoreStatus {
    bool failing = false;
    int error = 0;        // The errno of the current run's first failure.
    int failed_runs = 0;  // The current run included.
  };
  virtual StoreStatus store_status() const { return {}; }

 protected:
  virtual void OnChanged() {}

  // Safe from any thread.
  Entries Snapshot() const;
  void Restore(Entries entries);

 private:
  template <class T>
  T Get(std::string_view key, T fallback) const {
    std::scoped_lock lock(mutex_);
    auto found = entries_.find(key);
    const T* value = found == entries_.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
  }

  void Set(std::string_view key, Entry value);

  mutable std::mutex mutex_;
  Entries entries_;
};

}  // namespace engine
