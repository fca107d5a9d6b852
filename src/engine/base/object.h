// Whatever has identity derives from Object, is made by New, and is held by Ref (keeps it) or Link (does not).
//
// Locals, parameters and owners hold Ref. A component's fields that point at other components, and every pointer back
// to an owner, hold Link. Both work on incomplete types and on interfaces that an Object implements. Main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

class Object;
template <class T>
class Ref;
template <class T>
class Link;

namespace detail {

// What links point at. It outlives its object for as long as there are links.
struct Anchor {
  Object* object;
  uint32_t holders;

  void Release() {
    if (--holders == 0) delete this;
  }
};

[[noreturn]] void ThrowUnset(const char* where);
[[noreturn]] void ThrowDestroyed(const char* where);

}  // namespace detail

class Object {
 public:
  Object() = default;
  Object(const Object&) noexcept {}
  Object& operator=(const Object&) noexcept { return *this; }
  virtual ~Object();

  // True once a scene object's or component's destroy hooks have run.
  bool is_destroyed() const { return destroyed_; }
  uint32_t ref_count() const { return refs_; }

 protected:
  void MarkDestroyed() { destroyed_ = true; }

 private:
  template <class T>
  friend class Ref;
  template <class T>
  friend class Link;

  void Retain() { ++refs_; }
  void Release() {
    if (--refs_ == 0) Delete();
  }
  void Delete();
  void CutLinks();
  detail::Anchor* HoldAnchor();

  detail::Anchor* anchor_ = nullptr;
  uint32_t refs_ = 1;  // The creator's, which New takes over.
  bool destroyed_ = false;
};

namespace detail {

// `dynamic_cast`, which to a final class that T is a plain base of is only a comparison of the object's class with it.
template <class U, class T>
U* DownCast(T* pointer) {
  if constexpr (std::is_final_v<U> && requires(T* p) { static_cast<U*>(p); }) {
    return pointer && typeid(*pointer) == typeid(U) ? static_cast<U*>(pointer) : nullptr;
  } else {
    return dynamic_cast<U*>(pointer);
  }
}

template <class T>
Object* ObjectOf(T* pointer) {
  if constexpr (std::is_convertible_v<T*, const Object*>) {
    return const_cast<Object*>(static_cast<const Object*>(pointer));
  } else {
    return pointer ? const_cast<Object*>(&dynamic_cast<const Object&>(*pointer)) : nullptr;
  }
}

// Never asks whether an incomplete type derives from itself, so that forward declarations are enough to copy handles.
template <class From, class To>
concept HandleConvertible = std::same_as<From, To> || std::is_convertible_v<From*, To*>;

}  // namespace detail

template <class T>
class Ref {
 public:
  // What `->` yields: it keeps the object to the end of the expression, so an object may die inside its own call.
  class Pin {
   public:
    Pin(T* pointer, Object* object) : pointer_(pointer), object_(object) { object_->Retain(); }
    Pin(const Pin&) = delete;
    ~Pin() { object_->Release(); }
    T* operator->() const { return pointer_; }

   private:
    T* pointer_;
    Object* object_;
  };

  Ref() = default;
  Ref(std::nullptr_t) {}
  template <detail::HandleConvertible<T> U>
  Ref(U* pointer) : Ref(pointer, detail::ObjectOf(pointer)) {}
  template <detail::HandleConvertible<T> U>
  Ref(const Ref<U>& other) : Ref(other.pointer_, other.object_) {}
  template <detail::HandleConvertible<T> U>
  Ref(const Link<U>& link) : Ref(link.address(), link.object()) {}
  Ref(const Ref& other) : Ref(other.pointer_, other.object_) {}
  Ref(Ref&& other) noexcept
      : pointer_(std::exchange(other.pointer_, nullptr)), object_(std::exchange(other.object_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(pointer_, other.pointer_);
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() {
    if (object_) object_->Release();
  }

  // Set and not destroyed. `ref == nullptr` is the opposite.
  explicit operator bool() const { return object_ && !object_->is_destroyed(); }
  bool is_set() const { return object_ != nullptr; }

  // These throw when unset. A destroyed object's own fields and methods still work.
  Pin operator->() const { return Pin(Checked(), object_); }
  T& operator*() const { return *Checked(); }

  // Null only when unset.
  T* get() const { return pointer_; }

  // Unset when the object is not a U.
  template <class U>
  Ref<U> As() const {
    U* cast = detail::DownCast<U>(pointer_);
    return Ref<U>(cast, cast ? object_ : nullptr);
  }
  template <class U>
  bool Is() const {
    return detail::DownCast<const U>(pointer_) != nullptr;
  }
  // The same object as a U, through a pointer to it that the caller found already; unset when that is null.
  template <class U>
  Ref<U> Through(U* cast) const {
    return Ref<U>(cast, cast ? object_ : nullptr);
  }

  const Object* identity() const { return object_; }

 private:
  template <class U>
  friend class Ref;
  template <class U>
  friend class Link;
  template <class U, class... Args>
  friend Ref<U> New(Args&&... args);

  Ref(T* pointer, Object* object) : pointer_(pointer), object_(object) {
    if (object_) object_->Retain();
  }
  static Ref Adopt(T* fresh) {
    Ref ref;
    ref.pointer_ = fresh;
    ref.object_ = detail::ObjectOf(fresh);
    return ref;
  }
  T* Checked() const {
    if (!object_) detail::ThrowUnset(__PRETTY_FUNCTION__);
    return pointer_;
  }

  T* pointer_ = nullptr;
  Object* object_ = nullptr;
};

template <class T>
class Link {
 public:
  Link() = default;
  Link(std::nullptr_t) {}
  template <detail::HandleConvertible<T> U>
  Link(U* pointer) : Link(pointer, detail::ObjectOf(pointer)) {}
  template <detail::HandleConvertible<T> U>
  Link(const Ref<U>& ref) : Link(ref.pointer_, ref.object_) {}
  template <detail::HandleConvertible<T> U>
  Link(const Link<U>& other) : pointer_(other.address()), anchor_(other.ShareAnchor()) {}
  Link(const Link& other) : pointer_(other.pointer_), anchor_(other.ShareAnchor()) {}
  Link(Link&& other) noexcept
      : pointer_(std::exchange(other.pointer_, nullptr)), anchor_(std::exchange(other.anchor_, nullptr)) {}
  Link& operator=(Link other) noexcept {
    std::swap(pointer_, other.pointer_);
    std::swap(anchor_, other.anchor_);
    return *this;
  }
  ~Link() {
    if (anchor_) anchor_->Release();
  }

  // Set, and neither destroyed nor freed. `link == nullptr` is the opposite.
  explicit operator bool() const { return object() && !object()->is_destroyed(); }
  bool is_set() const { return anchor_ != nullptr; }

  // These throw when the link is false.
  typename Ref<T>::Pin operator->() const { return {Checked(), object()}; }
  T& operator*() const { return *Checked(); }

  // Null when the link is false.
  T* get() const { return *this ? pointer_ : nullptr; }

  template <class U>
  Ref<U> As() const {
    return Ref<T>(*this).template As<U>();
  }
  template <class U>
  bool Is() const {
    return dynamic_cast<const U*>(get()) != nullptr;
  }

  const Object* identity() const { return object(); }

 private:
  template <class U>
  friend class Ref;
  template <class U>
  friend class Link;

  Link(T* pointer, Object* object) : pointer_(pointer), anchor_(object ? object->HoldAnchor() : nullptr) {}
  Object* object() const { return anchor_ ? anchor_->object : nullptr; }
  T* address() const { return object() ? pointer_ : nullptr; }
  detail::Anchor* ShareAnchor() const {
    if (anchor_) ++anchor_->holders;
    return anchor_;
  }
  T* Checked() const {
    if (!anchor_) detail::ThrowUnset(__PRETTY_FUNCTION__);
    if (!*this) detail::ThrowDestroyed(__PRETTY_FUNCTION__);
    return pointer_;
  }

  T* pointer_ = nullptr;
  detail::Anchor* anchor_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;
template <class T>
Ref(const Link<T>&) -> Ref<T>;
template <class T>
Link(T*) -> Link<T>;
template <class T>
Link(const Ref<T>&) -> Link<T>;

template <class T, class... Args>
Ref<T> New(Args&&... args) {
  static_assert(std::is_base_of_v<Object, T>, "New makes only Objects");
  return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

// A Ref or a Link.
template <class H>
concept Handle = requires(const H& handle) {
  { handle.identity() } -> std::same_as<const Object*>;
};

template <Handle A, Handle B>
bool operator==(const A& a, const B& b) {
  return a.identity() == b.identity();
}
template <Handle A, class U>
bool operator==(const A& a, const U* b) {
  return a.identity() == detail::ObjectOf(b);
}
template <Handle A>
bool operator==(const A& a, std::nullptr_t) {
  return !a;
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const { return std::hash<const void*>()(ref.identity()); }
};
