// A routine is a coroutine that the frame resumes. It does nothing until a component starts it or a routine awaits it.
//
//   Routine Door::Slam(float delay) {
//     co_await WaitSeconds(delay);
//     co_await Swing(90);
//     co_await WaitUntil([this] { return is_shut(); });
//   }
//
// It outlives the call that made it, so it takes its parameters by value and, as a method, pins its object. Anything
// else does not compile.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <initializer_list>
#include <ranges>
#include <utility>

#include "engine/base/object.h"

namespace engine {

class Task;

namespace detail {
class Promise;
using Frame = std::coroutine_handle<Promise>;
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  using promise_type = detail::Promise;

  // An empty routine, which is over at once.
  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(frame_, other.frame_);
    return *this;
  }
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(frame_); }

  class Awaiter;
  Awaiter operator co_await() &&;

 private:
  friend class detail::Promise;
  friend class Task;

  explicit Routine(detail::Frame frame) : frame_(frame) {}

  detail::Frame frame_;
};

// Owns the nested routine, so that stopping the outer one unwinds the inner one first.
class Routine::Awaiter {
 public:
  explicit Awaiter(Routine nested) : nested_(std::move(nested)) {}

  bool await_ready() const noexcept { return !nested_; }
  void await_suspend(detail::Frame outer) const noexcept;
  void await_resume() const;

 private:
  Routine nested_;
};

namespace detail {

class Promise {
 public:
  Promise() = default;
  template <std::derived_from<Object> Self, class... Parameters>
  explicit Promise(const Self& self, const Parameters&...) : pin_(static_cast<const Object*>(&self)) {}

  Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  std::suspend_always final_suspend() const noexcept { return {}; }
  void return_void() const {}
  void unhandled_exception() { exception = std::current_exception(); }

  Task* task = nullptr;
  Frame outer;
  std::exception_ptr exception;

 private:
  Ref<const Object> pin_;
};

template <class T>
inline constexpr bool kBorrows =
    std::is_reference_v<T> || (std::is_pointer_v<T> && !std::is_function_v<std::remove_pointer_t<T>>) ||
    std::ranges::enable_borrowed_range<T>;
template <class T>
inline constexpr bool kBorrows<std::reference_wrapper<T>> = true;
template <class T>
inline constexpr bool kBorrows<std::initializer_list<T>> = true;

template <class T>
concept PinnedReference = std::is_lvalue_reference_v<T> && std::derived_from<std::remove_cvref_t<T>, Object>;

}  // namespace detail
}  // namespace engine

// A method's first parameter is its object, and a lambda's is its closure.
template <class First, class... Rest>
struct std::coroutine_traits<engine::Routine, First, Rest...> {
  static_assert(engine::detail::PinnedReference<First> || !engine::detail::kBorrows<First>,
                "A routine takes its parameters by value, and is a free function or a method of an Object: no lambda");
  static_assert(!(engine::detail::kBorrows<Rest> || ...),
                "A routine takes its parameters by value: no reference, pointer, view or span");
  using promise_type = engine::detail::Promise;
};
