// How the game holds a config record: in fields, in locals, and as a routine's parameter.
//
//   ConfRef<ConfQuestsTable> table = conf->Get<ConfQuestsTable>("@quests/quests");
//   ConfRef<ConfQuest> quest = table.Part(table->quests[0]);
//
// It is read-only and keeps the whole entry alive. Small records such as a ConfPrice are simply copied.
#pragma once

#include <memory>
#include <vector>

namespace mochi {

namespace conf_detail {
[[noreturn]] void ThrowUnset(const char* where);
}

template <class T>
class ConfRef {
 public:
  ConfRef() = default;
  ConfRef(std::nullptr_t) {}
  explicit ConfRef(std::shared_ptr<const T> record) : record_(std::move(record)) {}
  template <class Derived>
    requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>)
  ConfRef(const ConfRef<Derived>& other) : record_(other.record_) {}

  explicit operator bool() const { return record_ != nullptr; }
  const T* get() const { return record_.get(); }
  // These throw when unset.
  const T& operator*() const { return *operator->(); }
  const T* operator->() const {
    if (!record_) conf_detail::ThrowUnset(__PRETTY_FUNCTION__);
    return record_.get();
  }

  // Holds a record that lies, at any depth, inside this one.
  template <class Inner>
  ConfRef<Inner> Part(const Inner& inner) const {
    return ConfRef<Inner>(std::shared_ptr<const Inner>(record_, &inner));
  }
  template <class Inner>
  std::vector<ConfRef<Inner>> Parts(const std::vector<Inner>& list) const {
    std::vector<ConfRef<Inner>> parts;
    parts.reserve(list.size());
    for (const Inner& inner : list) parts.push_back(Part(inner));
    return parts;
  }

  // Unset when the record is not a Derived.
  template <class Derived>
  ConfRef<Derived> As() const {
    return ConfRef<Derived>(std::dynamic_pointer_cast<const Derived>(record_));
  }
  template <class Derived>
  bool Is() const {
    return dynamic_cast<const Derived*>(get()) != nullptr;
  }

  // The same record, not an equal one.
  bool operator==(const ConfRef&) const = default;

 private:
  template <class Other>
  friend class ConfRef;

  std::shared_ptr<const T> record_;
};

// For a record that does not come from the bundle.
template <class T>
ConfRef<T> MakeConf(T record) {
  return ConfRef<T>(std::make_shared<const T>(std::move(record)));
}

}  // namespace mochi
