// What a pet has on its mind, and the chooser that changes it now and then.
#pragma once

#include "core/prelude.h"

namespace engine {
class Sprite;
}

namespace mochi {

class Thought : public Object {
 public:
  // The blank thought that all pets share.
  static const Ref<Thought>& Null();

  virtual bool CanThink() const { return true; }
  virtual Ref<Sprite> GetPicture() const;  // For the bubble.
  virtual Ref<Template> GetPrefab() const { return nullptr; }
  virtual void OnClick() {}
  // Whether a tap on the pet itself answers it.
  virtual bool changed_pet_click() const { return false; }

  bool KeepThinking() const { return force || end_time > Time::time(); }

  bool once = false;
  bool force = false;
  float end_time = -1;
};

class NoThought : public Thought {};

// For the current pet.
void OpenPetWindow();

// A need of the current pet, which the pet window can meet.
class NeedThought : public Thought {
 public:
  void OnClick() override { OpenPetWindow(); }
  bool changed_pet_click() const override { return true; }
};

class HungryThought : public NeedThought {
 public:
  bool CanThink() const override;
  Ref<Sprite> GetPicture() const override;
};

class NeedsCaressThought : public NeedThought {
 public:
  bool CanThink() const override;
  Ref<Sprite> GetPicture() const override;
};

class UpsetThought : public Thought {
 public:
  bool CanThink() const override;
  Ref<Template> GetPrefab() const override;
};

class Thoughts : public Object {
 public:
  // The earlier a thought stands, the more it matters.
  explicit Thoughts(std::vector<Ref<Thought>> list) : list_(std::move(list)) {}

  const Ref<Thought>& current() const { return current_; }
  void Update();
  // No thought stands for the blank one; the event passes it on as it is.
  void Think(Ref<Thought> thought);
  // Until the next Think.
  void Silence();

  Event<const Ref<Thought>&> OnNewThought;

 private:
  Ref<Thought> current_ = Thought::Null();
  std::vector<Ref<Thought>> list_;
  float next_thought_time_ = 0;
};

}  // namespace mochi
