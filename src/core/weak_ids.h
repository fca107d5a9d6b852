// Small integer ids for objects, which do not keep them alive. An id is never used again.
#pragma once

#include "core/prelude.h"

namespace mochi::util::WeakRegistry {

int32_t Add(const Ref<Object>& object);
// Unset when the object is gone.
Ref<Object> Find(int32_t id);

template <class T>
Ref<T> Find(int32_t id) {
  return Find(id).As<T>();
}

template <class T>
Ref<T> Get(int32_t id) {
  Ref<T> object = Find<T>(id);
  Error::Verify(object.is_set());
  return object;
}

}  // namespace mochi::util::WeakRegistry
