// Lets an actor keep one piece of decor to itself.
#pragma once

#include "core/prelude.h"

namespace mochi {

class Stuff;

class IStuffOwner {
 public:
  virtual Ref<Stuff> stuff() const = 0;
  // Lets go of what it had, and takes this from whoever has it.
  virtual void Own(const Ref<Stuff>& stuff) = 0;
  virtual void Release(const Ref<Stuff>& stuff) = 0;

 protected:
  ~IStuffOwner() = default;
};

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
