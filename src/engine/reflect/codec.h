// How a field's type is read from a Value, and what else can be done with it without knowing the type.
//
// To make a type of your own usable in fields, give it a Describe (see describe.h), or specialise Codec beside it:
//
//   template <>
//   struct engine::Codec<Curve> {
//     static void Read(const Value& value, Curve& out, const ReadContext& context);
//   };
//
// A codec may also have:
//   static Value Write(const T&);                 without it, the field is left out of JSON
//   static void Remap(T&, const Remapping&);      when a T can point into a scene tree
//   kChannels, ToFloats and FromFloats            when clips can drive it
#pragma once

#include <concepts>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/value.h"

namespace engine {

class SceneObject;

struct ReadContext {
  SceneObject* owner = nullptr;  // Where paths inside the tree start.
};

// From each object and component of a tree to its copy.
using Remapping = std::unordered_map<const Object*, Object*>;

template <class T>
struct Codec;

template <class T>
concept Writable = requires(const T& value) { Codec<T>::Write(value); };
template <class T>
concept Remappable = requires(T& value, const Remapping& remapping) { Codec<T>::Remap(value, remapping); };

template <class T>
T ReadValue(const Value& value, const ReadContext& context = {}) {
  T result{};
  Codec<T>::Read(value, result, context);
  return result;
}

template <Writable T>
Value WriteValue(const T& value) {
  return Codec<T>::Write(value);
}

template <>
struct Codec<Value> {
  static void Read(const Value& value, Value& out, const ReadContext&) { out = value; }
  static Value Write(const Value& value) { return value; }
};

template <>
struct Codec<std::string> {
  static void Read(const Value& value, std::string& out, const ReadContext&) { out = value.AsText(); }
  static Value Write(const std::string& text) { return Value::Text(text); }
};

template <>
struct Codec<bool> {
  static constexpr int kChannels = 1;
  static void Read(const Value& value, bool& out, const ReadContext&) { out = value.AsBool(); }
  static Value Write(bool value) { return Value::Scalar(value ? "true" : "false"); }
  static Vec4 ToFloats(bool value) { return Vec4(value ? 1 : 0); }
  static bool FromFloats(Vec4 floats) { return floats.x >= 0.5f; }
};

template <std::integral T>
struct Codec<T> {
  static constexpr int kChannels = 1;
  static void Read(const Value& value, T& out, const ReadContext&) {
    using Limits = std::numeric_limits<T>;
    out = static_cast<T>(value.AsInteger(Limits::min(), std::min<uint64_t>(Limits::max(), INT64_MAX)));
  }
  static Value Write(T value) { return Value::Scalar(std::to_string(value)); }
  static Vec4 ToFloats(T value) { return Vec4(static_cast<float>(value)); }
  static T FromFloats(Vec4 floats) { return ToInt<T>(std::round(floats.x)); }
};

template <std::floating_point T>
struct Codec<T> {
  static constexpr int kChannels = 1;
  static void Read(const Value& value, T& out, const ReadContext&) {
    out = std::same_as<T, float> ? value.AsFloat() : static_cast<T>(value.AsNumber());
  }
  static Value Write(T value) { return Value::Number(value); }
  static Vec4 ToFloats(T value) { return Vec4(static_cast<float>(value)); }
  static T FromFloats(Vec4 floats) { return floats.x; }
};

namespace detail {
int32_t ReadEnum(const Value& value, const EnumTable& table);
void ReadChannels(const Value& value, std::span<float> channels, std::string_view names);
Value WriteChannels(std::span<const float> channels, std::string_view names);
}  // namespace detail

// A name or a number.
template <NamedEnum E>
struct Codec<E> {
  static void Read(const Value& value, E& out, const ReadContext&) {
    out = static_cast<E>(detail::ReadEnum(value, EnumTableOf<E>()));
  }
  static Value Write(E value) { return Codec<int32_t>::Write(static_cast<int32_t>(value)); }
};

// [x, y, z] or {x: .., z: ..}, where channels left out keep their values, or one number for all.
template <Vector V>
struct Codec<V> {
  static constexpr int kChannels = V::length();
  static void Read(const Value& value, V& out, const ReadContext&) {
    Vec4 floats = ToFloats(out);
    detail::ReadChannels(value, {&floats.x, kChannels}, "xyzw");
    out = V(floats);
  }
  static Value Write(V value) { return detail::WriteChannels({&value.x, kChannels}, "xyzw"); }
  static Vec4 ToFloats(V value) {
    Vec4 floats(0);
    for (int i = 0; i < kChannels; ++i) floats[i] = value[i];
    return floats;
  }
  static V FromFloats(Vec4 floats) { return V(floats); }
};

// "#RRGGBB", "#RRGGBBAA", or channels from 0 to 1.
template <>
struct Codec<Color> {
  static constexpr int kChannels = 4;
  static void Read(const Value& value, Color& out, const ReadContext&);
  static Value Write(Color color);
  static Vec4 ToFloats(Color color) { return color.ToVec4(); }
  static Color FromFloats(Vec4 floats) { return Color::FromVec4(floats); }
};

// Euler angles in degrees, or one number for a turn about z.
template <>
struct Codec<Quat> {
  static constexpr int kChannels = 3;
  static void Read(const Value& value, Quat& out, const ReadContext&);
  static Value Write(Quat rotation) { return Codec<Vec3>::Write(EulerAngles(rotation)); }
  static Vec4 ToFloats(Quat rotation) { return {EulerAngles(rotation), 0}; }
  static Quat FromFloats(Vec4 floats) { return Euler(Vec3(floats)); }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(const Value& value, std::optional<T>& out, const ReadContext& context) {
    out = value.is_null() ? std::nullopt : std::optional(ReadValue<T>(value, context));
  }
  static Value Write(const std::optional<T>& value)
    requires Writable<T>
  {
    return value ? WriteValue(*value) : Value();
  }
  static void Remap(std::optional<T>& value, const Remapping& remapping)
    requires Remappable<T>
  {
    if (value) Codec<T>::Remap(*value, remapping);
  }
};

// A list. Anything else stands for a list of one.
template <class T>
struct Codec<std::vector<T>> {
  static void Read(const Value& value, std::vector<T>& out, const ReadContext& context) {
    out.clear();
    const bool single = !value.is_list() && !value.is_null();
    for (const Value& element : single ? std::span(&value, 1) : std::span(value.items())) {
      out.push_back(ReadValue<T>(element, context));
    }
  }
  static Value Write(const std::vector<T>& elements)
    requires Writable<T>
  {
    Value list = Value::List();
    for (const T& element : elements) list.Add(WriteValue<T>(element));
    return list;
  }
  static void Remap(std::vector<T>& elements, const Remapping& remapping)
    requires Remappable<T>
  {
    for (T& element : elements) Codec<T>::Remap(element, remapping);
  }
};

// A map that keeps the order in which it was written.
template <class Key, class T>
using OrderedEntries = std::vector<std::pair<Key, T>>;

namespace detail {

template <class Map, class Key, class T>
struct MapCodec {
  static void Read(const Value& value, Map& out, const ReadContext& context) {
    out.clear();
    for (const Value& entry : value.AsMap()) {
      Key key = ReadValue<Key>(Value::Scalar(entry.key(), entry.where()));
      if constexpr (std::same_as<Map, OrderedEntries<Key, T>>) {
        out.emplace_back(std::move(key), ReadValue<T>(entry, context));
      } else {
        out[key] = ReadValue<T>(entry, context);
      }
    }
  }
  static Value Write(const Map& entries)
    requires Writable<T>
  {
    Value map = Value::Map();
    for (const auto& [key, item] : entries) map.Set(WriteValue<Key>(key).AsText(), WriteValue<T>(item));
    return map;
  }
  static void Remap(Map& entries, const Remapping& remapping)
    requires Remappable<T>
  {
    for (auto& [key, item] : entries) Codec<T>::Remap(item, remapping);
  }
};

}  // namespace detail

template <class Key, class T>
struct Codec<OrderedEntries<Key, T>> : detail::MapCodec<OrderedEntries<Key, T>, Key, T> {};

template <class Map>
  requires requires { typename Map::mapped_type; }
struct Codec<Map> : detail::MapCodec<Map, typename Map::key_type, typename Map::mapped_type> {};

// A codec with its type erased. What the codec lacks is null.
struct FieldType {
  void (*read)(const Value&, void* field, const ReadContext&);
  void (*assign)(const void* from, void* to);
  Value (*write)(const void* field);
  void (*remap)(void* field, const Remapping&);
  Vec4 (*to_floats)(const void* field);
  void (*from_floats)(Vec4, void* field);
  int channels;
};

template <class T>
FieldType FieldTypeOf() {
  FieldType type{};
  type.read = [](const Value& value, void* field, const ReadContext& context) {
    Codec<T>::Read(value, *static_cast<T*>(field), context);
  };
  type.assign = [](const void* from, void* to) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
  if constexpr (Writable<T>) {
    type.write = [](const void* field) { return Codec<T>::Write(*static_cast<const T*>(field)); };
  }
  if constexpr (Remappable<T>) {
    type.remap = [](void* field, const Remapping& remapping) { Codec<T>::Remap(*static_cast<T*>(field), remapping); };
  }
  if constexpr (requires { Codec<T>::kChannels; }) {
    type.to_floats = [](const void* field) { return Codec<T>::ToFloats(*static_cast<const T*>(field)); };
    type.from_floats = [](Vec4 floats, void* field) { *static_cast<T*>(field) = Codec<T>::FromFloats(floats); };
    type.channels = Codec<T>::kChannels;
  }
  return type;
}

// The commonest are compiled once.
extern template FieldType FieldTypeOf<bool>();
extern template FieldType FieldTypeOf<int>();
extern template FieldType FieldTypeOf<float>();
extern template FieldType FieldTypeOf<std::string>();
extern template FieldType FieldTypeOf<Vec2>();
extern template FieldType FieldTypeOf<Vec3>();
extern template FieldType FieldTypeOf<Color>();

}  // namespace engine
