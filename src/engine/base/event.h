// Callbacks that know their owner, one at a time (Callback) or many (Event), so that none runs on a dead object.
//
//   chip->on_destroy.Subscribe(this, &Flea::Drop);
//   button->on_click.Subscribe(this, [this, index] { Select(index); });  // `this` is safe here: it is the owner.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/object.h"

namespace engine {

// Marks an owner that its handler keeps alive: `event.Subscribe(KeepAlive(this), &Watcher::OnDone)`.
template <class T>
struct KeepAlive {
  explicit KeepAlive(T* owner) : owner(owner) {}
  explicit KeepAlive(const Ref<T>& owner) : owner(owner) {}
  Ref<T> owner;
};

// The owner of a handler that touches no object's life: a free function, or a lambda that captures by value.
struct NoOwner {};

namespace detail {

template <class T>
T* OwnerOf(T* owner) {
  return owner;
}
template <Handle H>
auto* OwnerOf(const H& owner) {
  return owner.get();
}
template <class T>
T* OwnerOf(const KeepAlive<T>& kept) {
  return kept.owner.get();
}

// Tells methods and free functions apart, for unsubscribing. All lambdas share the zero key.
using FunctionKey = std::array<char, sizeof(void (Object::*)())>;

template <class Function>
FunctionKey KeyOf(const Function& function) {
  FunctionKey key{};
  if constexpr (std::is_member_function_pointer_v<Function> || std::is_pointer_v<Function>) {
    std::memcpy(key.data(), &function, sizeof function);
  }
  return key;
}

// The part of a callback that does not depend on its arguments.
class Binding {
 public:
  Binding() = default;
  Binding(NoOwner, FunctionKey key) : key_(key), ownerless_(true) {}
  template <class T>
  Binding(const KeepAlive<T>& kept, FunctionKey key) : owner_(kept.owner), kept_(kept.owner), key_(key) {}
  template <class Owner>
  Binding(const Owner& owner, FunctionKey key) : owner_(ObjectOf(OwnerOf(owner))), key_(key) {}

  bool is_alive() const { return ownerless_ || kept_.is_set() || owner_; }
  Ref<Object> PinOwner() const { return owner_; }
  bool SameOwner(const Binding& other) const { return ownerless_ == other.ownerless_ && owner_ == other.owner_; }
  bool SameFunction(const Binding& other) const {
    return key_ != FunctionKey() && key_ == other.key_ && SameOwner(other);
  }

 private:
  Link<Object> owner_;
  Ref<Object> kept_;
  FunctionKey key_{};
  bool ownerless_ = false;
};

}  // namespace detail

template <class... Args>
class Event;

// One handler. Calling it does nothing when it is empty or its owner is gone; the owner is pinned for the call.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  // `owner` is `this`, a Ref, a Link, KeepAlive(...) or NoOwner(); `function` is a method of it or any callable,
  // which takes either all the arguments or none.
  template <class Owner, class Function>
  Callback(const Owner& owner, Function function) : binding_(owner, detail::KeyOf(function)) {
    if constexpr (std::is_member_function_pointer_v<Function>) {
      Bind([self = detail::OwnerOf(owner),
            function](auto&&... args) -> decltype((detail::OwnerOf(owner)->*function)(args...)) {
        return (self->*function)(args...);
      });
    } else {
      Bind(std::move(function));
    }
  }

  explicit operator bool() const { return binding_.is_alive(); }

  void operator()(Args... args) const {
    if (!*this) return;
    // The handler may overwrite or free this very callback.
    const Ref<Object> owner = binding_.PinOwner();
    const std::shared_ptr<Target> function = function_;
    (*function)(std::forward<Args>(args)...);
  }

 private:
  friend class Event<Args...>;
  using Target = std::function<void(Args...)>;

  template <class Function>
  void Bind(Function function) {
    if constexpr (sizeof...(Args) > 0 && !std::is_invocable_v<Function&, Args...>) {
      Bind([function = std::move(function)](Args...) mutable { return function(); });
    } else {
      using Result = std::invoke_result_t<Function&, Args...>;
      static_assert(!requires { typename Result::promise_type; }, "A handler must start its routine, not return it");
      function_ = std::make_shared<Target>(std::move(function));
    }
  }

  detail::Binding binding_;
  std::shared_ptr<Target> function_;
};

// Handlers in the order they subscribed. A fire reaches those that were subscribed when it began, and an exception in
// one of them ends it.
template <class... Args>
class Event {
 public:
  template <class Owner, class Function>
  void Subscribe(const Owner& owner, Function function) {
    Subscribe(Callback<Args...>(owner, function));
  }
  void Subscribe(Callback<Args...> handler) { Edit().push_back(std::move(handler)); }

  // Takes back the latest subscription of that method or free function, if there is one.
  template <class Owner, class Function>
    requires std::is_member_function_pointer_v<Function> || std::is_pointer_v<Function>
  void Unsubscribe(const Owner& owner, Function function) {
    const detail::Binding binding(owner, detail::KeyOf(function));
    RemoveLatest([&](const Callback<Args...>& handler) { return handler.binding_.SameFunction(binding); });
  }
  // The same for a callback. One made of a lambda matches only its own copies.
  void Unsubscribe(const Callback<Args...>& callback) {
    RemoveLatest([&](const Callback<Args...>& handler) {
      return handler.function_ == callback.function_ || handler.binding_.SameFunction(callback.binding_);
    });
  }
  template <class Owner>
  void UnsubscribeAll(const Owner& owner) {
    const detail::Binding binding(owner, {});
    std::erase_if(Edit(), [&](const Callback<Args...>& handler) { return handler.binding_.SameOwner(binding); });
  }
  void Clear() { handlers_.reset(); }

  bool empty() const { return !handlers_ || std::none_of(handlers_->begin(), handlers_->end(), IsAlive); }

  void Fire(Args... args) const {
    const std::shared_ptr<const Handlers> snapshot = handlers_;
    if (!snapshot) return;
    for (const Callback<Args...>& handler : *snapshot) handler(args...);
  }

 private:
  using Handlers = std::vector<Callback<Args...>>;

  static bool IsAlive(const Callback<Args...>& handler) { return static_cast<bool>(handler); }

  // The list is copied only when a fire is walking it, so firing allocates nothing.
  Handlers& Edit() {
    if (handlers_.use_count() != 1) handlers_ = std::make_shared<Handlers>(handlers_ ? *handlers_ : Handlers());
    std::erase_if(*handlers_, std::not_fn(IsAlive));
    return *handlers_;
  }

  template <class Predicate>
  void RemoveLatest(Predicate matches) {
    Handlers& handlers = Edit();
    const auto found = std::find_if(handlers.rbegin(), handlers.rend(), matches);
    if (found == handlers.rend()) return;
    const Callback<Args...> removed = std::move(*found);  // May hold its owner's last Ref, so it goes last.
    handlers.erase(std::next(found).base());
  }

  std::shared_ptr<Handlers> handlers_;
};

}  // namespace engine
