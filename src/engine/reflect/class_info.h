// What a Describe function declared about a class, with the types erased, and the list of classes by name.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflect/argument.h"
#include "engine/reflect/codec.h"

namespace engine {

class Component;

// A borrowed callable that is handed the address of a field's value.
class FieldVisitor {
 public:
  template <class Action>
  FieldVisitor(const Action& action)
      : action_(&action),
        call_([](const void* erased, void* value) { (*static_cast<const Action*>(erased))(value); }) {}
  void operator()(void* value) const { call_(action_, value); }

 private:
  const void* action_;
  void (*call_)(const void*, void*);
};

struct FieldInfo {
  enum class Role : uint8_t {
    Stored,     // Read from sources, copied, written to JSON and driven by clips.
    WriteOnly,  // Only read from sources and driven by clips.
    Group,      // Only driven by clips, as "name.key".
  };
  struct Access {
    const void* accessors;
    void* self;
    bool changes;
    const std::string* key;  // Within a group.
  };

  std::string_view name;
  FieldType type;
  Role role;
  const void* accessors;
  void (*visit)(const Access&, FieldVisitor);
  bool required = false;

  FieldInfo& Required() {
    required = true;
    return *this;
  }
};

struct MethodInfo {
  std::string_view name;
  const void* callable = nullptr;
  void (*call)(const void* callable, void* self, const Argument&) = nullptr;
};

// A field of one object.
struct BoundField {
  const FieldInfo* info = nullptr;
  void* self = nullptr;

  explicit operator bool() const { return info != nullptr; }
  void Inspect(FieldVisitor visitor, const std::string* key = nullptr) const {
    info->visit({info->accessors, self, false, key}, visitor);
  }
  void Change(FieldVisitor visitor, const std::string* key = nullptr) const {
    info->visit({info->accessors, self, true, key}, visitor);
  }
};

// Each `self` is the address of an object of exactly this class.
class ClassInfo {
 public:
  explicit ClassInfo(const std::type_info& type);

  const std::string& name() const { return name_; }
  const std::string& full_name() const { return full_name_; }
  const std::type_info& type() const { return type_; }
  // True for the class itself too.
  bool DerivesFrom(const std::type_info& type) const { return type_ == type || (base_ && base_->DerivesFrom(type)); }

  // A component is added to `owner`. Throws for a class that is abstract or has no default constructor.
  Ref<Object> Create(SceneObject* owner = nullptr) const;
  // Null when the object is not of this class or one derived from it.
  void* Cast(Object& object) const { return cast_ ? cast_(object) : nullptr; }

  // These include what is inherited.
  std::vector<std::string> FieldNames() const;
  std::vector<std::string> MethodNames() const;
  bool HasField(std::string_view name) const;
  bool HasMethod(std::string_view name) const;
  std::string_view shorthand() const;
  bool is_written_on_object() const { return written_on_object_; }

  BoundField FindField(void* self, std::string_view name) const;
  BoundField FindGroup(void* self, std::string_view name) const;
  // False when there is no such method.
  bool Call(void* self, std::string_view method, const Argument& argument) const;

  enum class UnknownKeys { Fail, Ignore };
  // Sets the fields that the value names, a base's first and each class's in the order of its Describe.
  void Read(void* self, const Value& value, const ReadContext& context, UnknownKeys unknown = UnknownKeys::Fail) const;
  Value Write(const void* self) const;
  void Copy(const void* from, void* to, const Remapping& remapping) const;
  void Remap(void* self, const Remapping& remapping) const;

 private:
  template <class T>
  friend class Description;

  template <class Action>
  void ForEachField(const void* self, const Action& action) const;
  Value NameFields(const Value& value) const;
  void ReadOtherKey(void* self, const Value& entry, const ReadContext& context, UnknownKeys unknown) const;
  void FinishReading(void* self, const Value& value) const;
  FieldInfo& AddField(const FieldInfo& field);
  void AddMethod(const MethodInfo& method);

  const std::type_info& type_;
  std::string name_;
  std::string full_name_;
  const ClassInfo* base_ = nullptr;
  void* (*to_base_)(void* self) = nullptr;
  Ref<Object> (*create_)(SceneObject* owner) = nullptr;
  void* (*cast_)(Object&) = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<FieldInfo> groups_;
  std::vector<MethodInfo> methods_;
  std::string_view shorthand_;
  MethodInfo after_read_;
  bool written_on_object_ = false;
};

// An object together with what is known of its class.
struct Reflected {
  const ClassInfo* info = nullptr;
  void* self = nullptr;

  explicit operator bool() const { return info != nullptr; }
};

namespace Classes {

enum class Family { Component, Asset };

bool Register(Family family, const std::type_info& type, const ClassInfo& (*info)());

// By its plain name, or with as many of its namespaces as it takes to tell it from another. Null when unknown.
const ClassInfo* Find(Family family, std::string_view name);
std::vector<const ClassInfo*> All(Family family);
std::vector<std::string> Names(Family family);

// An object of a class that is not registered is seen as its nearest base that is.
Reflected Of(Object& object);

}  // namespace Classes

// Replaces the fields that the map or JSON object names. Other fields keep their values, and other keys are ignored.
void OverwriteFields(Object& object, const Value& fields);
void OverwriteFromJson(Object& object, std::string_view json);
std::string FieldsToJson(Object& object);

}  // namespace engine
