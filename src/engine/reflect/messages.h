// Calling described methods by name: on one component, on an object, on a whole tree, or as a template wired it.
#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/argument.h"
#include "engine/reflect/codec.h"

namespace engine {

class Component;

// False when the target's class declares no such method.
bool CallMethod(Object& target, std::string_view method, const Argument& argument = {});

// Calls the method on each of the object's components that has it, enabled or not. False when none has.
bool SendMessage(SceneObject& object, std::string_view method, const Argument& argument = {});
// The same for the object and all that is active below it, parents first.
bool BroadcastMessage(SceneObject& root, std::string_view method, const Argument& argument = {});

// A field that names a method: "Close", "Select(2)" or "Panel/Tabs.Show(shop)". Without a path it means the nearest
// component that has the method, on the field's own object or above it.
struct MethodCall {
  Link<Component> target;
  std::string method;
  Argument argument;

  // `given` is passed unless the source fixed an argument. Does nothing when the target is unset or gone.
  void operator()(const Argument& given = {}) const;
};

template <>
struct Codec<MethodCall> {
  static void Read(const Value& value, MethodCall& out, const ReadContext& context);
  static void Remap(MethodCall& call, const Remapping& remapping);
};

}  // namespace engine
