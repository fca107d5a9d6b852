// The process's one T: made on first use and never destroyed, so the order of static destructors cannot matter.
#pragma once

namespace engine {

template <class T>
T& Immortal() {
  static T* const instance = new T;
  return *instance;
}

}  // namespace engine
