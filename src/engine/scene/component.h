// A behaviour on a scene object: it has a life cycle, takes steps and hosts routines.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/routine/task.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Lists a class's template fields and named methods: `static void Describe(Description<Door>& d);`
template <class T>
class Description;

namespace detail {

enum StepKind : uint8_t { kFrameStep, kFixedStep, kLateStep, kEndOfFrameStep, kStepKinds };
class LifeCycle;

}  // namespace detail

class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;

  // Throws in the constructor and once the component is destroyed.
  Ref<SceneObject> object() const { return &owner(); }
  // The same without the count, for the engine's inner loops.
  SceneObject& owner() const {
    if (!object_) ThrowDetached();
    return *object_;
  }

  // A disabled component gets no steps, but keeps its routines and still takes calls.
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Between OnEnable and OnDisable.
  bool is_active_and_enabled() const { return running_; }

  // Takes this component alone off its object, at the end of the frame or at once.
  void DestroyComponent();
  void DestroyComponentNow();
  bool is_doomed() const { return doomed_ || !object_ || object_->is_doomed(); }
  // This component's own destruction alone, which is what a search by type passes over.
  bool is_doomed_itself() const { return doomed_; }

  // Runs the routine to its first wait. It ends when this component is destroyed or its object is deactivated.
  // On an inactive object it logs an error and never runs.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  template <class T>
  Ref<T> GetComponent() const {
    return owner().GetComponent<T>();
  }
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    return owner().GetComponentInChildren<T>(inactive);
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    return owner().GetComponentsInChildren<T>(inactive);
  }
  template <class T>
  Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
    return owner().GetComponentInParent<T>(inactive);
  }

  // The life cycle, which only the engine calls. An exception in any of these is logged, and the game goes on.

  // Once, when the object is first active, with the template's fields set; even if the component is disabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before the first step, and never inside the call that made the component.
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnStep() {}
  virtual void OnLateStep() {}
  virtual void OnEndOfFrame() {}
  virtual void OnDisable() {}
  // Only if OnCreate has run.
  virtual void OnDestroy() {}
  virtual void OnAppPause(bool paused) {}
  virtual void OnAppQuit() {}
  // After its object got another parent or entered the scene, active or not, and so possibly before OnCreate.
  virtual void OnParentChanged(Keep kept) {}
  // After its object's local position or scale changed, active or not. Only a class that overrides it is told.
  virtual void OnPoseChanged() {}

  // Added to an object, and not yet destroyed.
  bool is_attached() const { return object_ != nullptr; }

  // The component's class, numbered from 1 in the order in which searches by type first meet each class, for the
  // answers that they keep (detail::AnswerFor).
  uint32_t kind() const { return kind_ != 0 ? kind_ : LearnKind(); }

 private:
  friend class SceneObject;
  friend class detail::LifeCycle;

  [[noreturn]] void ThrowDetached() const;
  [[gnu::noinline]] uint32_t LearnKind() const;
  void AttachTo(SceneObject& object, uint8_t steps);
  void Sync();
  void RunDestroyHook();
  void Detach();

  bool running_ = false;
  bool enabled_ = true;
  bool created_ = false;
  bool start_requested_ = false;
  bool doomed_ = false;
  bool dying_ = false;
  uint8_t steps_ = 0;  // A bit for each StepKind that the class overrides.
  mutable uint32_t kind_ = 0;
  uint64_t serial_ = 0;
  SceneObject* object_ = nullptr;
  std::vector<Ref<Task>> tasks_;
};

namespace detail {

template <class T>
constexpr bool WatchesPose() {
  return !requires { requires std::same_as<decltype(&T::OnPoseChanged), void (Component::*)()>; };
}

// Only a class that overrides a step is put on that step's list. An override that cannot be named is one too.
template <class T>
constexpr uint8_t StepsOf() {
  using Inherited = void (Component::*)();
  constexpr bool kFrame = !requires { requires std::same_as<decltype(&T::OnStep), Inherited>; };
  constexpr bool kFixed = !requires { requires std::same_as<decltype(&T::OnFixedStep), Inherited>; };
  constexpr bool kLate = !requires { requires std::same_as<decltype(&T::OnLateStep), Inherited>; };
  constexpr bool kEnd = !requires { requires std::same_as<decltype(&T::OnEndOfFrame), Inherited>; };
  return kFrame << kFrameStep | kFixed << kFixedStep | kLate << kLateStep | kEnd << kEndOfFrameStep;
}

// A search by type asks the same few classes the same question all frame long, and `dynamic_cast` compares class
// names on each miss and walks the class's bases on each hit: so each class's answer is kept, with where its T lies
// within it, in a table of its own for each T, by the class's number (Component::kind). No two classes share a place,
// so an object with many components does not make them take turns; a class numbered past the table is asked anew.
inline constexpr uint32_t kKindsAnswered = 512;

struct KindAnswer {
  int32_t offset = 0;  // Of the T within the component.
  bool known = false;
  bool is = false;
};

template <class T>
KindAnswer AnswerFor(const Component& component) {
  struct Answers {
    std::array<KindAnswer, kKindsAnswered> by_kind{};
  };
  const uint32_t kind = component.kind();
  const auto ask = [&] {
    const T* cast = dynamic_cast<const T*>(&component);
    const auto* bytes = reinterpret_cast<const char*>(&component);
    return KindAnswer{static_cast<int32_t>(cast ? reinterpret_cast<const char*>(cast) - bytes : 0), true,
                      cast != nullptr};
  };
  if (kind >= kKindsAnswered) [[unlikely]]
    return ask();
  KindAnswer& answer = Immortal<Answers>().by_kind[kind];
  if (!answer.known) [[unlikely]]
    answer = ask();
  return answer;
}

template <class T>
bool IsA(const Component& component) {
  return AnswerFor<T>(component).is;
}

// What `dynamic_cast<T*>` gives, from the kept answer.
template <class T>
T* CastTo(Component* component) {
  if (!component) return nullptr;
  const KindAnswer answer = AnswerFor<T>(*component);
  return answer.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + answer.offset) : nullptr;
}

template <class T>
Ref<T> Cast(const Ref<Component>& component) {
  return component.Through(CastTo<T>(component.get()));
}

template <class T>
std::vector<Ref<T>> CastAll(const SceneObject::Components& components) {
  std::vector<Ref<T>> cast;
  cast.reserve(components.size());
  for (const Ref<Component>& component : components) cast.push_back(Cast<T>(component));
  return cast;
}

}  // namespace detail

template <class T, class... Args>
Ref<T> SceneObject::AddComponent(Args&&... args) {
  Ref<T> component = New<T>(std::forward<Args>(args)...);
  Attach(component, detail::StepsOf<T>(), detail::WatchesPose<T>());
  return component;
}

template <class T>
Ref<T> SceneObject::GetComponent() const {
  return detail::Cast<T>(Match(detail::IsA<T>));
}

template <class T>
Ref<T> SceneObject::GetOrAddComponent() {
  Ref<T> component = GetComponent<T>();
  return component ? component : AddComponent<T>();
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponents() const {
  Components found;
  Collect(detail::IsA<T>, found);
  return detail::CastAll<T>(found);
}

template <class T>
Ref<T> SceneObject::GetComponentInChildren(Inactive inactive) const {
  return detail::Cast<T>(MatchBelow(detail::IsA<T>, inactive));
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponentsInChildren(Inactive inactive) const {
  Components found;
  CollectBelow(detail::IsA<T>, inactive, found);
  return detail::CastAll<T>(found);
}

template <class T>
Ref<T> SceneObject::GetComponentInParent(Inactive inactive) const {
  return detail::Cast<T>(MatchAbove(detail::IsA<T>, inactive));
}

}  // namespace engine
