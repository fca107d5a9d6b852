// A component of the agent that a bound function finds in each of its calls, kept from one call to the next.
#pragma once

#include "core/prelude.h"

namespace mochi::bindings {

// The first T of an object, as `GetComponent` finds it, for as long as that stays so: while it is on the same object
// and neither is destroyed or doomed. An object's components are only ever added after the others, and a component
// destroyed or doomed never comes back, so none can come before it. Any other object is searched again.
template <class T>
class AgentPart {
 public:
  // Null when the object's is not known.
  Ref<T> Kept(const Ref<SceneObject>& object) const {
    const T* kept = kept_.get();
    if (!kept || !object || kept->is_doomed() || &kept->owner() != object.get()) return nullptr;
    return Ref<T>(kept_);
  }
  void Keep(const Ref<T>& found) { kept_ = found; }

 private:
  Link<T> kept_;
};

}  // namespace mochi::bindings
