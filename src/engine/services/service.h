// The locator through which the game reaches what the device does for it: `Service<Preferences>().GetInt("key")`.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/base/exception.h"
#include "engine/base/immortal.h"

namespace engine {

// Null when none is installed.
template <class T>
T* FindService() {
  return Immortal<std::unique_ptr<T>>().get();
}

// Throws when none is installed.
template <class T>
T& Service() {
  T* service = FindService<T>();
  if (!service) throw Exception("No " + ShortTypeName(typeid(T)) + " service is installed");
  return *service;
}

// Installs a service, and ends the one that it replaces. Name the interface: `Provide<Http>(std::move(client))`.
template <class T>
void Provide(std::type_identity_t<std::unique_ptr<T>> service) {
  Immortal<std::unique_ptr<T>>() = std::move(service);
}

}  // namespace engine
