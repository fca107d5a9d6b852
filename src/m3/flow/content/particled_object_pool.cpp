/*
 * Lends out particle effects and takes them back, so that a template is instantiated only when its
 * pool has nothing idle. A capture first tries the stack kept under the pool id, then makes a new
 * copy whose self-destroying component is swapped for one that releases it to the same stack.
 * Release deactivates the effect and parks it under the pool's object, and the next capture moves
 * and reactivates it.
 */
#include "m3/flow/content/particled_object_pool.h"

#include "core/destroy_on_last_particle.h"
#include "engine/animation/particle_system.h"
#include "m3/flow/content/content_assistant.h"

namespace mochi {
namespace {

// Takes an effect back to its pool once it is over.
class ReleaseToPool : public Component {
 public:
  void OnCreate() override { ps = EnsureComponent<ParticleSystem>(object()); }

  Link<ParticledObjectPool> pool;
  std::string pool_id;

 protected:
  void Release() {
    // Does nothing once the pool is gone, since there is no stack left to return to.
    if (ps && pool) pool->ReleaseBackToPool(pool_id, object());
  }

  Link<ParticleSystem> ps;
};

class ReleaseToPoolAfterParticleDurationPassed : public ReleaseToPool {
  // Set on enabling rather than on creation, so that a reused effect gets its full duration again.
  // Without a particle system the time is 0 and the first step releases it.
  void OnEnable() override { time_to_release_ = ps ? ps->duration : 0; }
  void OnStep() override {
    time_to_release_ -= Time::delta();
    if (time_to_release_ <= 0) Release();
  }

  float time_to_release_ = 0;
};

class ReleaseToPoolOnLastParticle : public ReleaseToPool {
  void OnStep() override {
    if (ps && DestroyOnLastParticle::HasPlayedOut(*ps)) Release();
  }
};

// An effect without a Destroyer is left unchanged and gets no Releaser, so whoever captured it has
// to hand it back through ReleaseBackToPool.
template <class Destroyer, class Releaser>
void Replace(SceneObject& effect, ParticledObjectPool& pool, std::string_view pool_id) {
  const auto destroyer = effect.GetComponent<Destroyer>();
  if (!destroyer) return;
  // Removed at once, because a destroyer left in place would end the whole object instead of
  // letting it be reused.
  destroyer->DestroyComponentNow();
  const auto releaser = effect.GetOrAddComponent<Releaser>();
  // These are filled in after the component is added, so a releaser must not call Release from
  // OnCreate or OnEnable, when its pool is still unset.
  releaser->pool = &pool;
  releaser->pool_id = pool_id;
}

}  // namespace

REGISTER_COMPONENT(TemplateGetter);
REGISTER_COMPONENT(ParticledObjectPool);
REGISTER_COMPONENT(DestroyParticleSystemByDuration);

Ref<Template> TemplateGetter::GetTemplate(std::string_view template_name) const {
  return ContentAssistant::main->GetEmbeddedTemplate(template_name);
}

void ParticledObjectPool::OnCreate() { template_getter_ = EnsureComponent<ITemplateGetter>(object()); }

Ref<SceneObject> ParticledObjectPool::CaptureEmbedded(std::string_view template_name, Vec3 position,
                                                      const Ref<SceneObject>& parent) {
  // The template is looked up only when nothing is idle. The name serves both as pool id and as
  // the getter's key, which for TemplateGetter is "<category>/<name>".
  if (Ref<SceneObject> idle = GetFromPool(GetPool(template_name), position, parent)) return idle;
  return InstantiateFrom(template_getter_->GetTemplate(template_name), template_name, position, parent);
}

Ref<SceneObject> ParticledObjectPool::CaptureFrom(const Ref<Template>& source, Vec3 position,
                                                  const Ref<SceneObject>& parent) {
  // The prefix keeps these apart from embedded templates. Only the root's name tells external
  // sources from each other, so it should be unique among them.
  const std::string pool_id = "external::" + source->root()->name();
  if (Ref<SceneObject> idle = GetFromPool(GetPool(pool_id), position, parent)) return idle;
  return InstantiateFrom(source, pool_id, position, parent);
}

void ParticledObjectPool::WarmUp(std::string_view template_name, int count) {
  Stack taken;
  // All are taken before any is released, or each turn would capture the same effect again. With 1
  // idle and a count of 3, this reuses 1, makes 2 and leaves 3.
  for (int i = 0; i < count; ++i) taken.push_back(CaptureEmbedded(template_name, kZero, object()));
  for (const Ref<SceneObject>& effect : taken) ReleaseBackToPool(template_name, effect);
}

// The effect must not be idle already, because a second entry would let two captures share it.
void ParticledObjectPool::ReleaseBackToPool(std::string_view pool_id, const Ref<SceneObject>& effect) {
  effect->SetActive(false);
  effect->SetParent(object());
  GetPool(pool_id).push_back(effect);
}

ParticledObjectPool::Stack& ParticledObjectPool::GetPool(std::string_view pool_id) {
  const auto found = pools_.find(pool_id);
  return found != pools_.end() ? found->second : pools_[std::string(pool_id)];
}

Ref<SceneObject> ParticledObjectPool::GetFromPool(Stack& pool, Vec3 position, const Ref<SceneObject>& parent) {
  // One that came back in the frame in which its old parent was destroyed may have gone with it.
  while (!pool.empty() && !pool.back()) pool.pop_back();
  if (pool.empty()) return nullptr;
  const Ref<SceneObject> effect = std::move(pool.back());
  pool.pop_back();
  // The parent comes before the world position, which a later change of parent could shift.
  // Activation comes last, so that OnEnable finds the effect in its place.
  effect->SetParent(parent);
  effect->set_position(position);
  effect->SetActive(true);
  return effect;
}

Ref<SceneObject> ParticledObjectPool::InstantiateFrom(const Ref<Template>& source, std::string_view pool_id,
                                                      Vec3 position, const Ref<SceneObject>& parent) {
  const Ref<SceneObject> effect = Instantiate(source, position, Quat(), parent);
  Replace<DestroyParticleSystemByDuration, ReleaseToPoolAfterParticleDurationPassed>(*effect, *this, pool_id);
  Replace<DestroyOnLastParticle, ReleaseToPoolOnLastParticle>(*effect, *this, pool_id);
  return effect;
}

void DestroyParticleSystemByDuration::OnStart() {
  owner().DestroyAfter(EnsureComponent<ParticleSystem>(object())->duration);
}

}  // namespace mochi
