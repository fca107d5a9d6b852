// The one place where a class declares what templates may set, clips may drive and either may call by name.
//
//   class Door : public Component {
//    public:
//     static void Describe(Description<Door>& d);
//     ...
//   };
//
//   REGISTER_COMPONENT(Door);
//
//   void Door::Describe(Description<Door>& d) {
//     d.Field("hinge", &Door::hinge_).Required();
//     d.Property("angle", &Door::angle, &Door::set_angle);
//     d.Method("Open", &Door::Open);
//   }
//
// Plain structs and assets are described in the same way. A class with no Describe of its own has its base's. For a
// type that cannot have the member, declare a free `void DescribeType(Description<T>&)` beside it.
//
// Where a member function is asked for, a lambda that takes the object first will also do. Setters run before the
// life cycle starts, when a template is loaded or copied.
#pragma once

#include <type_traits>

#include "engine/assets/asset.h"
#include "engine/math/shapes.h"
#include "engine/reflect/class_info.h"
#include "engine/scene/component.h"

namespace engine {

void DescribeType(Description<SceneObject>& d);
void DescribeType(Description<Component>& d);
void DescribeType(Description<Rect>& d);
void DescribeType(Description<Bounds>& d);

template <class T>
const ClassInfo& ClassOf() {
  static const ClassInfo& info = Description<T>::Build();
  return info;
}

namespace detail {

template <class T>
T* DescribedBy(void (*)(Description<T>&));

template <class T>
concept HasFreeDescribe = requires(Description<T>& d) { DescribeType(d); };
template <class T>
concept HasDescribe = requires { DescribedBy(&T::Describe); };

// The type of a callable's last parameter.
template <class Callable>
struct LastParameter : LastParameter<decltype(&Callable::operator())> {};
template <class R, class C, class... A, bool kNoexcept>
struct LastParameter<R (C::*)(A...) noexcept(kNoexcept)> {
  using Type = typename decltype((std::remove_cvref<A>{}, ...))::type;
};
template <class R, class C, class... A, bool kNoexcept>
struct LastParameter<R (C::*)(A...) const noexcept(kNoexcept)> : LastParameter<R (C::*)(A...)> {};

// std::invoke, at a fraction of its cost to compile.
template <class Callable, class T, class... Args>
decltype(auto) Invoke(const Callable& callable, T& self, Args&&... args) {
  if constexpr (std::is_member_function_pointer_v<Callable>) {
    return (self.*callable)(static_cast<Args&&>(args)...);
  } else if constexpr (std::is_member_object_pointer_v<Callable>) {
    return self.*callable;
  } else {
    return callable(self, static_cast<Args&&>(args)...);
  }
}

}  // namespace detail

// Names are literals.
template <class T>
class Description {
 public:
  // Inherits what the base declares. Not needed for Component itself.
  template <class Base>
  void Extends() {
    info_.base_ = &ClassOf<Base>();
    info_.to_base_ = [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); };
  }

  template <class F, class Owner>
  FieldInfo& Field(std::string_view name, F Owner::* member) {
    return Add<F>(name, FieldInfo::Role::Stored, member, [](const FieldInfo::Access& access, FieldVisitor visitor) {
      visitor(&(Self(access).**static_cast<F Owner::* const*>(access.accessors)));
    });
  }

  // A field that does work when it is set. The getter may be a data member.
  template <class Get, class Set>
  FieldInfo& Property(std::string_view name, Get get, Set set) {
    using F = std::remove_cvref_t<decltype(detail::Invoke(get, std::declval<T&>()))>;
    using Both = Accessors<Get, Set>;
    return Add<F>(name, FieldInfo::Role::Stored, Both{get, set},
                  [](const FieldInfo::Access& access, FieldVisitor visitor) {
                    const auto& both = *static_cast<const Both*>(access.accessors);
                    F value = detail::Invoke(both.get, Self(access));
                    visitor(&value);
                    if (access.changes) detail::Invoke(both.set, Self(access), static_cast<F&&>(value));
                  });
  }

  // Another way for a source to set other fields, such as a preset. It is never copied.
  template <class Set>
  FieldInfo& Setter(std::string_view name, Set set) {
    using F = typename detail::LastParameter<Set>::Type;
    return Add<F>(name, FieldInfo::Role::WriteOnly, set, [](const FieldInfo::Access& access, FieldVisitor visitor) {
      F value{};
      visitor(&value);
      if (access.changes)
        detail::Invoke(*static_cast<const Set*>(access.accessors), Self(access), static_cast<F&&>(value));
    });
  }

  // Properties whose names only content knows, which clips drive as "name.key": get(key) and set(key, value).
  template <class Get, class Set>
  void PropertyGroup(std::string_view name, Get get, Set set) {
    using F = typename detail::LastParameter<Set>::Type;
    using Both = Accessors<Get, Set>;
    Add<F>(name, FieldInfo::Role::Group, Both{get, set}, [](const FieldInfo::Access& access, FieldVisitor visitor) {
      const auto& both = *static_cast<const Both*>(access.accessors);
      F value = detail::Invoke(both.get, Self(access), *access.key);
      visitor(&value);
      if (access.changes) detail::Invoke(both.set, Self(access), *access.key, value);
    });
  }

  // It takes nothing, a text or a number. When it is a routine, the call starts it on the component.
  template <class Callable>
  void Method(std::string_view name, Callable method) {
    info_.AddMethod({name, new Callable(method), &Call<Callable>});
  }

  // The field that a source sets when it gives a plain value in place of the map of fields: `Label: Hello`.
  // Without one, a list gives the fields in their order.
  void Shorthand(std::string_view field) { info_.shorthand_ = field; }

  // Takes each entry, a `const Value&` with its key(), that names no field.
  template <class Set>
  void OtherKeys(Set set) {
    Setter("", set);
  }

  // Runs once a source's fields are set, to check them or derive others. What it throws gets the source's place.
  template <class Callable>
  void AfterRead(Callable method) {
    info_.after_read_ = {"", new Callable(method), &Call<Callable>};
  }

  // Lets a template write this component's fields straight on the object, which then gets the component.
  void WrittenOnObject() { info_.written_on_object_ = true; }

 private:
  friend const ClassInfo& ClassOf<T>();

  template <class Get, class Set>
  struct Accessors {
    Get get;
    Set set;
  };

  explicit Description(ClassInfo& info) : info_(info) {}

  static const ClassInfo& Build() {
    Description d(*new ClassInfo(typeid(T)));
    if constexpr (std::is_base_of_v<Object, T>) {
      d.info_.cast_ = [](Object& object) -> void* { return dynamic_cast<T*>(&object); };
      if constexpr (std::is_default_constructible_v<T>) d.info_.create_ = &Create;
    }
    if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) d.template Extends<Component>();

    if constexpr (detail::HasFreeDescribe<T>) {
      DescribeType(d);
    } else if constexpr (requires { T::Describe(d); }) {
      T::Describe(d);
    } else if constexpr (detail::HasDescribe<T>) {
      d.template Extends<std::remove_pointer_t<decltype(detail::DescribedBy(&T::Describe))>>();
    }
    return d.info_;
  }

  static Ref<Object> Create(SceneObject* owner) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return owner->AddComponent<T>();
    } else {
      return New<T>();
    }
  }

  static T& Self(const FieldInfo::Access& access) { return *static_cast<T*>(access.self); }

  template <class F, class A>
  FieldInfo& Add(std::string_view name, FieldInfo::Role role, A accessors, decltype(FieldInfo::visit) visit) {
    return info_.AddField({name, FieldTypeOf<F>(), role, new A(accessors), visit});
  }

  template <class Callable>
  static void Call(const void* erased, void* erased_self, const Argument& argument) {
    const auto& method = *static_cast<const Callable*>(erased);
    T& self = *static_cast<T*>(erased_self);
    const auto call = [&] {
      if constexpr (std::is_invocable_v<Callable, T&>) {
        return detail::Invoke(method, self);
      } else {
        return detail::Invoke(method, self, argument.As<typename detail::LastParameter<Callable>::Type>());
      }
    };
    if constexpr (std::is_same_v<decltype(call()), Routine>) {
      self.StartRoutine(call());
    } else {
      static_cast<void>(call());
    }
  }

  ClassInfo& info_;
};

template <class T>
  requires(detail::HasDescribe<T> || detail::HasFreeDescribe<T>)
struct Codec<T> {
  static void Read(const Value& value, T& out, const ReadContext& context) { ClassOf<T>().Read(&out, value, context); }
  static Value Write(const T& value) { return ClassOf<T>().Write(&value); }
  static void Remap(T& value, const Remapping& remapping) { ClassOf<T>().Remap(&value, remapping); }
};

// The object that a source means by a path. "." and ".." start at the owner, and "/" at the root. Any other path is
// the end of one: the nearest below the owner, or else below its parent, and so on up. Fails when there is none.
Ref<SceneObject> ResolvePath(const Value& path, const ReadContext& context);

namespace detail {

using HandleCast = void* (*)(Object&);

// The object at a path inside the tree, or the first of its components, that the cast accepts.
void* ReadInTree(const Value& path, const ReadContext& context, const std::type_info& type, HandleCast cast);
void* RemapHandle(const Object* target, const Remapping& remapping, HandleCast cast);
Ref<Object> ReadAsset(const Value& value, const ClassInfo& kind);

template <class H, class T>
struct InTreeCodec {
  static void* Cast(Object& object) { return dynamic_cast<T*>(&object); }
  static void Read(const Value& value, H& out, const ReadContext& context) {
    out = static_cast<T*>(ReadInTree(value, context, typeid(T), &Cast));
  }
  static void Remap(H& handle, const Remapping& remapping) {
    if (void* copy = RemapHandle(handle.identity(), remapping, &Cast)) handle = static_cast<T*>(copy);
  }
};

template <class T>
struct AssetCodec {
  static void Read(const Value& value, Ref<T>& out, const ReadContext&) {
    out = ReadAsset(value, ClassOf<std::remove_const_t<T>>()).template As<T>();
  }
};

}  // namespace detail

// A handle to an object, component or interface is a path inside the tree. A Ref to an asset is the asset's path, or
// its fields written in place. Either way the file with the Describe must include the target's header.
template <class T>
struct Codec<Link<T>> : detail::InTreeCodec<Link<T>, T> {};
template <class T>
struct Codec<Ref<T>>
    : std::conditional_t<std::is_base_of_v<Asset, T>, detail::AssetCodec<T>, detail::InTreeCodec<Ref<T>, T>> {};

}  // namespace engine

// In the class's .cpp. Templates then know the class by its name.
#define REGISTER_COMPONENT(Class) ENGINE_REGISTER(Component, Class, __COUNTER__)
#define REGISTER_ASSET(Class) ENGINE_REGISTER(Asset, Class, __COUNTER__)

#define ENGINE_REGISTER(family, Class, number) ENGINE_REGISTER_NUMBERED(family, Class, number)
#define ENGINE_REGISTER_NUMBERED(family, Class, number)    \
  [[maybe_unused]] static const bool kRegistered##number = \
      ::engine::Classes::Register(::engine::Classes::Family::family, typeid(Class), &::engine::ClassOf<Class>)
