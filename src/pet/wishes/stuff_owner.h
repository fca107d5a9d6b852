// Lets an actor keep one piece of decor to itself.
#pragma once

#include "home/decor/stuff.h"

namespace mochi {

class StuffOwner : public Component, public IStuffOwner {
 public:
  Ref<Stuff> stuff() const override { return stuff_; }
  void Own(const Ref<Stuff>& stuff) override;
  void Release(const Ref<Stuff>& stuff) override;

  void OnDestroy() override { Release(stuff()); }

 private:
  Ref<Stuff> stuff_;
};

}  // namespace mochi
