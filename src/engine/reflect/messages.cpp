/*
 * Calls described methods by name and reads the wiring that templates give for such calls.
 * SendMessage, BroadcastMessage and MethodCall all end in CallMethod, which looks the method up in
 * the target's ClassInfo. Reading a MethodCall settles its receiver once, so a wrong name fails at
 * that point and not when it is called.
 */
#include "engine/reflect/messages.h"

#include "engine/reflect/describe.h"

namespace engine {
namespace {

Ref<Component> FindReceiver(const SceneObject& object, std::string_view method, std::vector<std::string>& known) {
  for (const Ref<Component>& component : object.components()) {
    const ClassInfo& info = *Classes::Of(*component).info;
    if (info.HasMethod(method)) return component;
    // Names of components that lack the method pile up over all the objects searched, for the
    // error message in Read.
    std::ranges::move(info.MethodNames(), std::back_inserter(known));
  }
  return nullptr;
}

}  // namespace

bool CallMethod(Object& target, std::string_view method, const Argument& argument) {
  // The method may remove its own component; the pin keeps it alive until the call returns.
  const Ref<Object> pin = &target;
  const Reflected reflected = Classes::Of(target);
  return reflected && reflected.info->Call(reflected.self, method, argument);
}

bool SendMessage(SceneObject& object, std::string_view method, const Argument& argument) {
  bool received = false;
  for (const Ref<Component>& component : SceneObject::Components(object.components())) {
    // `|=` does not short-circuit, so later components are called even after one has received the
    // message.
    if (component) received |= CallMethod(*component, method, argument);
  }
  return received;
}

bool BroadcastMessage(SceneObject& root, std::string_view method, const Argument& argument) {
  bool received = false;
  for (const Ref<Component>& component : root.GetComponentsInChildren<Component>()) {
    if (component) received |= CallMethod(*component, method, argument);
  }
  return received;
}

void MethodCall::operator()(const Argument& given) const {
  if (target) CallMethod(*target, method, argument.is_set() ? argument : given);
}

void Codec<MethodCall>::Read(const Value& value, MethodCall& out, const ReadContext& context) {
  out = {};
  std::string text = value.AsText();
  if (text.empty()) return;
  // The argument comes off before the path is split, so the dot in "Set(1.5)" is not taken for the
  // path's. "Panel/Tabs.Show(shop)" leaves "shop", then "Show" and "Panel/Tabs".
  if (const size_t open = text.find('('); open != text.npos && text.ends_with(')')) {
    out.argument = text.substr(open + 1, text.size() - open - 2);
    text.resize(open);
  }
  const size_t dot = text.rfind('.');
  const bool has_path = dot != text.npos;
  // Without a dot, npos + 1 wraps to 0 and the whole text is the method.
  out.method = text.substr(dot + 1);

  std::vector<std::string> known;
  Ref<SceneObject> object = ResolvePath(Value::Scalar(has_path ? text.substr(0, dot) : ".", value.where()), context);
  // An explicit path is tried on that one object; without one the search climbs from the owner to
  // the root.
  for (; object && !out.target; object = has_path ? nullptr : object->parent()) {
    out.target = FindReceiver(*object, out.method, known);
  }
  if (!out.target) value.Fail(UnknownName("method", out.method, std::move(known)));
}

void Codec<MethodCall>::Remap(MethodCall& call, const Remapping& remapping) {
  // Only the target refers into the tree. The method and argument hold for the copy as they are.
  Codec<Link<Component>>::Remap(call.target, remapping);
}

}  // namespace engine
