// The locator through which the game reaches what the device does for it: `Service<Preferences>().GetInt("key")`.
#pragma once

#include <memory>
#include <typeinfo>

namespace engine {

namespace detail {

// Never freed, so that no service goes away under an object that dies late. `Provide<T>(nullptr)` ends one.
template <class T>
std::unique_ptr<T>& ServiceSlot() {
  static auto& slot = *new std::unique_ptr<T>;
  return slot;
}

[[noreturn]] void ThrowMissingService(const std::type_info& type);

}  // namespace detail

// Null when none is installed.
template <class T>
T* FindService() {
  return detail::ServiceSlot<T>().get();
}

// Throws when none is installed.
template <class T>
T& Service() {
  T* service = FindService<T>();
  if (!service) detail::ThrowMissingService(typeid(T));
  return *service;
}

// Installs a service, and ends the one that it replaces. Name the interface: `Provide<Http>(std::move(client))`.
template <class T>
void Provide(std::type_identity_t<std::unique_ptr<T>> service) {
  detail::ServiceSlot<T>() = std::move(service);
}

}  // namespace engine
