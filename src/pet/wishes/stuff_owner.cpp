#include "pet/wishes/stuff_owner.h"

namespace mochi {

void StuffOwner::Own(const Ref<Stuff>& stuff) {
  Release(Ref(stuff_));
  if (stuff->owned_by) stuff->owned_by->Release(stuff);
  stuff->owned_by = this;
  stuff_ = stuff;
}

void StuffOwner::Release(const Ref<Stuff>& stuff) {
  if (!stuff || stuff != stuff_ || stuff->owned_by.identity() != this) return;
  stuff->owned_by = nullptr;
  stuff_ = nullptr;
}

}  // namespace mochi
