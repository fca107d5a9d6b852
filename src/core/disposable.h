// A hold of any kind, for code that only has to give it back.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace mochi {

class Disposable {
 public:
  Disposable() = default;
  // From a value, or a Ref, that has a Dispose.
  template <class Hold>
    requires(!std::is_same_v<Hold, Disposable> && requires(Hold hold) { hold.Dispose(); })
  Disposable(Hold hold) : dispose_([hold = std::move(hold)]() mutable { hold.Dispose(); }) {}
  template <class Hold>
    requires requires(Hold hold) { hold->Dispose(); }
  Disposable(Hold hold) : dispose_([hold = std::move(hold)] { hold->Dispose(); }) {}

  explicit operator bool() const { return static_cast<bool>(dispose_); }
  // Harmless the second time.
  void Dispose() {
    if (const auto dispose = std::exchange(dispose_, nullptr)) dispose();
  }

 private:
  std::function<void()> dispose_;
};

struct DisposableCollection {
  void Dispose() {
    for (Disposable& hold : collection) hold.Dispose();
    collection.clear();
  }

  std::vector<Disposable> collection;
};

}  // namespace mochi
