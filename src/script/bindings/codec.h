// How each of the game's types is named in scripts, read from a script value and written into one.
#pragma once

#include "core/prelude.h"
#include "script/runtime/calls/func_ctx.h"
#include "script/runtime/values/dyn_val.h"

namespace mochi {
class EntityComponent;
class InRoomBaseCameraFiniteState;
class Stuff;
}  // namespace mochi

namespace mochi::bindings {

using tql::DynVal;
using GameObject = Ref<SceneObject>;

// The kind of a value that is read is never checked; the class of its object is.
template <class T>
struct Codec;

// A text or a list handed between a script and the game costs work for its bytes and its elements, which the script's
// budget of steps pays for as it pays for the scene's work (`Charged` in binder.h): a text of
// `tql::Interpreter::kBytesPerStep` bytes counts a step, as one that the script joins does, and so does each element of
// a list.
void CountHanded(size_t elements, size_t bytes);

// Those of numbers, booleans and enums read the value's number alone, and read a plain one as `OfNumber`.
template <>
struct Codec<float> {
  static std::string name() { return "float"; }
  static float OfNumber(double n) { return static_cast<float>(n); }
  static float Read(const DynVal& v) { return OfNumber(v.num()); }
  static void Write(DynVal& v, float number) { v.SetNum(number); }
};

template <std::integral Int>
struct Codec<Int> {
  static std::string name() { return "int"; }
  static Int OfNumber(double n) { return ToInt<Int>(n); }
  static Int Read(const DynVal& v) { return OfNumber(v.num()); }
  static void Write(DynVal& v, Int number) { v.SetNum(number); }
};

template <>
struct Codec<bool> {
  static std::string name() { return "bool"; }
  static bool OfNumber(double n) { return n == 1; }  // As DynVal::bval.
  static bool Read(const DynVal& v) { return v.bval(); }
  static void Write(DynVal& v, bool flag) { v.SetBool(flag); }
};

template <NamedEnum E>
struct Codec<E> {
  static std::string name() { return std::string(EnumTableOf<E>().name()); }
  static E OfNumber(double n) { return static_cast<E>(ToInt(n)); }
  static E Read(const DynVal& v) { return OfNumber(v.num()); }
  static void Write(DynVal& v, E item) { v.SetNum(static_cast<int32_t>(item)); }
};

template <>
struct Codec<std::string> {
  static std::string name() { return "string"; }
  static std::string Read(const DynVal& v) {
    std::string text = v.str();
    CountHanded(0, text.size());
    return text;
  }
  static void Write(DynVal& v, const std::string& text) {
    CountHanded(0, text.size());
    v.SetStr(text);
  }
};

// Vectors, rotations and colours lie in the value's own numbers, and leave its kind alone.
inline Vec4 ReadNumbers(const DynVal& v) { return Vec4(v._num, v._num2, v._num3, v._num4); }
inline void WriteNumbers(DynVal& v, Vec4 n) { v._num = n.x, v._num2 = n.y, v._num3 = n.z, v._num4 = n.w; }

template <>
struct Codec<Vec3> {
  static std::string name() { return "Vec3"; }
  static Vec3 Read(const DynVal& v) { return Vec3(ReadNumbers(v)); }
  static void Write(DynVal& v, Vec3 p) { v._num = p.x, v._num2 = p.y, v._num3 = p.z; }
};

template <>
struct Codec<Quat> {
  static std::string name() { return "Quat"; }
  static Quat Read(const DynVal& v) {
    const Vec4 n = ReadNumbers(v);
    return Quat(n.w, n.x, n.y, n.z);
  }
  static void Write(DynVal& v, Quat q) { WriteNumbers(v, {q.x, q.y, q.z, q.w}); }
};

template <>
struct Codec<Color> {
  static std::string name() { return "Color"; }
  static Color Read(const DynVal& v) {
    const Vec4 n = ReadNumbers(v);
    return {n.x, n.y, n.z, n.w};
  }
  static void Write(DynVal& v, Color c) { WriteNumbers(v, {c.r, c.g, c.b, c.a}); }
};

// Specialised for each class whose objects scripts can hold.
template <class T>
inline constexpr const char* kClassName = nullptr;
template <>
inline constexpr const char* kClassName<SceneObject> = "GameObject";
template <>
inline constexpr const char* kClassName<tql::FuncCtx> = "void^()";
template <>
inline constexpr const char* kClassName<Stuff> = "Stuff";
template <>
inline constexpr const char* kClassName<InRoomBaseCameraFiniteState> = "ManualCameraMode";
template <>
inline constexpr const char* kClassName<EntityComponent> = "EntityComponent";

template <class T>
struct Codec<Ref<T>> {
  static_assert(kClassName<T> != nullptr);

  static std::string name() { return kClassName<T>; }
  static Ref<T> Read(const DynVal& v) { return tql::CheckedCast<T>(v.obj()); }
  static void Write(DynVal& v, const Ref<T>& object) { v.SetObj(object); }
};

// An argument that may be anything, and is not looked at.
struct Ignored {};

template <>
struct Codec<Ignored> {
  static std::string name() { return "any"; }
  static Ignored Read(const DynVal&) { return {}; }
};

}  // namespace mochi::bindings
