// Keeps the board's finished particle effects, to play them again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace mochi {

// A captured effect is active, under the parent and at that place in the world. It comes back by itself if its
// template would have destroyed itself.
class IParticledObjectPool {
 public:
  virtual ~IParticledObjectPool() = default;

  virtual Ref<SceneObject> CaptureEmbedded(std::string_view template_name, Vec3 position,
                                           const Ref<SceneObject>& parent) = 0;
  virtual Ref<SceneObject> CaptureFrom(const Ref<Template>& source, Vec3 position, const Ref<SceneObject>& parent) = 0;
  // Leaves at least that many idle.
  virtual void WarmUp(std::string_view template_name, int count) = 0;
};

class ITemplateGetter {
 public:
  virtual ~ITemplateGetter() = default;

  virtual Ref<Template> GetTemplate(std::string_view template_name) const = 0;
};

// Asks the board's registry.
class TemplateGetter : public Component, public ITemplateGetter {
 public:
  Ref<Template> GetTemplate(std::string_view template_name) const override;
};

// Needs an ITemplateGetter beside it.
class ParticledObjectPool : public Component, public IParticledObjectPool {
 public:
  using Stack = std::vector<Ref<SceneObject>>;

  Ref<SceneObject> CaptureEmbedded(std::string_view template_name, Vec3 position,
                                   const Ref<SceneObject>& parent) override;
  Ref<SceneObject> CaptureFrom(const Ref<Template>& source, Vec3 position, const Ref<SceneObject>& parent) override;
  void WarmUp(std::string_view template_name, int count) override;

  void ReleaseBackToPool(std::string_view pool_id, const Ref<SceneObject>& effect);
  Stack& GetPool(std::string_view pool_id);

 private:
  void OnCreate() override;
  static Ref<SceneObject> GetFromPool(Stack& pool, Vec3 position, const Ref<SceneObject>& parent);
  Ref<SceneObject> InstantiateFrom(const Ref<Template>& source, std::string_view pool_id, Vec3 position,
                                   const Ref<SceneObject>& parent);

  Link<ITemplateGetter> template_getter_;
  std::map<std::string, Stack, std::less<>> pools_;
};

// Ends an effect when its own system's duration is over, which must cover those below it.
class DestroyParticleSystemByDuration : public Component {
  void OnStart() override;
};

}  // namespace mochi
