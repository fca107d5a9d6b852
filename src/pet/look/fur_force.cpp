/*
 * Works out one force per step from body movement, wind and gravity, smooths it, and hands it to
 * up to three fur materials when it has changed enough to show. Separately, it swaps the shader of
 * the fur material on the first renderer to change quality. The shader that the first such
 * material started with is remembered for all instances, so that an unspecified quality can return
 * to it.
 */
#include "pet/look/fur_force.h"

#include "core/scene/materials.h"
#include "engine/math/noise.h"
#include "engine/physics/physics.h"
#include "engine/physics/triggers.h"

namespace mochi {
namespace {

// What the first fur material was drawn with.
const Shader* start_shader = nullptr;

// An empty name means that there is no shader to offer, which SetViewQuality rejects. UNSPECIFIED
// gives one until some component has found its fur material in OnCreate.
std::string_view ShaderNameFor(EnumPetViewQuality quality) {
  switch (quality) {
    case EnumPetViewQuality::UNSPECIFIED: return start_shader ? std::string_view(start_shader->name) : "";
    case EnumPetViewQuality::LOW: return "FurUnlit10Layer";
    case EnumPetViewQuality::NORMAL: return "FurUnlit20Layer";
    case EnumPetViewQuality::HIGH: return "FurUnlit30Layer";
    case EnumPetViewQuality::DRESS_PREVIEW: return "FurUnlit0Layer";
  }
  return "";
}

void Reject(std::string_view what, std::string_view name) {
  Log::Errorf("Rejecting quality change request - unable find {0} {1}", what, name);
}

}  // namespace

REGISTER_COMPONENT(FurForceCS);

void FurForceCS::Describe(Description<FurForceCS>& d) {
  d.Field("smoothing", &FurForceCS::smoothing);
  d.Field("addRigidbodyForce", &FurForceCS::addRigidbodyForce);
  d.Field("rigidbodyForceFactor", &FurForceCS::rigidbodyForceFactor);
  d.Field("addGravityToForce", &FurForceCS::addGravityToForce);
  d.Field("gravityFactor", &FurForceCS::gravityFactor);
  d.Field("addWindForce", &FurForceCS::addWindForce);
  d.Field("windForceSpeed", &FurForceCS::windForceSpeed);
  d.Field("windForceFactor", &FurForceCS::windForceFactor);
  d.Field("render1", &FurForceCS::render1);
  d.Field("render2", &FurForceCS::render2);
  d.Field("render3", &FurForceCS::render3);
  d.Field("material_id1", &FurForceCS::material_id1);
  d.Field("material_id2", &FurForceCS::material_id2);
  d.Field("material_id3", &FurForceCS::material_id3);
}

void FurForceCS::OnCreate() {
  // Each axis samples the noise at its own random place, so the axes, and different pets, do not
  // sway in unison.
  for (int axis = 0; axis < 3; ++axis) perlinrandom[axis] = Random::Float(0, 65535);
  for (const Link<Renderer>& render : {render1, render2, render3}) {
    if (render) render->sorting_layer = "UI";
  }
  if (const Ref<Material> fur = FindFurMaterial()) {
    // Recorded only once: a later component may find a material whose shader has already been
    // swapped.
    if (!start_shader) start_shader = fur->shader();
    fur->set_render_queue(Shader::kTranslucentQueue);
  }
}

Ref<Material> FurForceCS::FindFurMaterial() const {
  return render1 ? GetMaterial(*render1, QUALITY_TARGET_MATERIAL_NAME) : nullptr;
}

void FurForceCS::SetViewQuality(EnumPetViewQuality value) {
  const std::string_view name = ShaderNameFor(value);
  if (name.empty()) return Reject("shader for quality", EnumName(value));
  const Shader* shader = Shader::Find(name);
  if (!shader) return Reject("shader by name", name);
  const Ref<Material> fur = FindFurMaterial();
  if (!fur) return Reject("target material by name", QUALITY_TARGET_MATERIAL_NAME);
  // The queue is read before the swap and put back after it, so the translucent queue from
  // OnCreate outlasts a change of shader. The checks above come first, so a rejected request
  // leaves the material untouched.
  const int queue = fur->render_queue();
  fur->set_shader(shader);
  fur->set_render_queue(queue);
}

bool FurForceCS::IsVisibleFrom(const Camera& from_camera) const {
  return RendererExtensions::IsVisibleFrom(*render1, from_camera);
}

void FurForceCS::OnStep() {
  Vec3 force = kZero;
  // The body's part assigns the force while the others add to it, so it has to come first.
  if (addRigidbodyForce) {
    if (const auto body = GetComponent<RigidBody>()) force = -body->velocity * rigidbodyForceFactor;
  }
  if (addWindForce) force += Noise(windForceSpeed) * windForceFactor;
  if (addGravityToForce) force += Physics::kGravity * gravityFactor;
  // The target is cut to length 1 before smoothing. With smoothing at 10 and a step of 0.02 s, the
  // force covers a fifth of the remaining way.
  const Vec3 smoothed = Lerp(forceSmoothed, ClampLength(force, 1), Time::delta() * smoothing);
  // A tiny step is dropped, not stored, so the force comes to rest just short of its target: at a
  // fifth per step, within 0.005 of it.
  if (Distance(smoothed, forceSmoothed) <= SMOOTHED_TOLERANCE) return;
  forceSmoothed = smoothed;
  // While forceApplied is unset, the first change that gets here is sent whatever its size. Later
  // ones add up in forceSmoothed until they reach the tolerance.
  if (forceApplied && Distance(*forceApplied, forceSmoothed) < APPLIED_TOLERANCE) return;
  forceApplied = forceSmoothed;
  ApplyForceSmoothedToMaterial(render1, material_id1);
  ApplyForceSmoothedToMaterial(render2, material_id2);
  ApplyForceSmoothedToMaterial(render3, material_id3);
}

Vec3 FurForceCS::Noise(float speed) const {
  Vec3 noise;
  // Stretches the noise so that 0.5 means no wind and lower values blow the other way.
  for (int axis = 0; axis < 3; ++axis) noise[axis] = Lerp(-1, 1, PerlinNoise(perlinrandom[axis], Time::time() * speed));
  return noise;
}

void FurForceCS::ApplyForceSmoothedToMaterial(const Link<Renderer>& render, int32_t material_id) const {
  // The slot is checked against the renderer's current material count, so a renderer with fewer
  // materials is skipped.
  if (!render || material_id < 0 || material_id >= std::ssize(render->shared_materials())) return;
  render->shared_materials()[material_id]->SetVector("_ForceGlobal", {forceSmoothed, 0});
}

}  // namespace mochi
