// A field of an interface component that the layout's passes read. However it is written (by code, by a template, by a
// copy or by a clip, whose codec writes through it), a new value asks for layout at the component's object, so that
// the layout, which passes by what has not asked for it, never shows a stale result.
#pragma once

#include <type_traits>
#include <utility>

#include "engine/reflect/codec.h"

namespace engine {

class Component;

namespace detail {
// `RectTransform::NeedsLayout` for the rectangle of the component's object, or the nearest one above it.
void AskForLayoutAt(const Component& component);
}  // namespace detail

// Declared in the component's class as `LayoutInput<float> spacing{this, 0};`. It is read as its value; it is copied
// only by value, so that it never points at another component.
template <class T>
class LayoutInput {
 public:
  LayoutInput(Component* owner, T value) : owner_(owner), value_(std::move(value)) {}
  LayoutInput(const LayoutInput&) = delete;

  LayoutInput& operator=(const LayoutInput& other) { return *this = other.value_; }
  LayoutInput& operator=(T value) {
    if (value_ == value) return *this;
    value_ = std::move(value);
    detail::AskForLayoutAt(*owner_);
    return *this;
  }

  operator const T&() const { return value_; }
  // A handle is tested as it is.
  explicit operator bool() const
    requires(!std::is_arithmetic_v<T> && std::is_constructible_v<bool, const T&>)
  {
    return static_cast<bool>(value_);
  }
  const T& operator*() const { return value_; }
  // A handle's target, or the value's members.
  decltype(auto) operator->() const {
    if constexpr (requires { value_.operator->(); }) {
      return (value_);
    } else {
      return &value_;
    }
  }

 private:
  Component* owner_;  // The component that it is a part of.
  T value_;
};

namespace detail {

template <class T>
struct LayoutInputChannels {};
template <class T>
  requires requires { Codec<T>::kChannels; }
struct LayoutInputChannels<T> {
  static constexpr int kChannels = Codec<T>::kChannels;
  static Vec4 ToFloats(const LayoutInput<T>& input) { return Codec<T>::ToFloats(*input); }
  static T FromFloats(Vec4 floats) { return Codec<T>::FromFloats(floats); }
};

}  // namespace detail

template <class T>
struct Codec<LayoutInput<T>> : detail::LayoutInputChannels<T> {
  static void Read(const Value& value, LayoutInput<T>& out, const ReadContext& context) {
    T read = out;
    Codec<T>::Read(value, read, context);
    out = std::move(read);
  }
  static Value Write(const LayoutInput<T>& input)
    requires Writable<T>
  {
    return Codec<T>::Write(*input);
  }
  static void Remap(LayoutInput<T>& input, const Remapping& remapping)
    requires Remappable<T>
  {
    T remapped = input;
    Codec<T>::Remap(remapped, remapping);
    input = std::move(remapped);
  }
};

}  // namespace engine
