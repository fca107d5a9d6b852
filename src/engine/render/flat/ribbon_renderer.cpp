/*
 * Draws bands that vary in width and colour along their length: a line through given points, or a
 * trail behind a moving object. Each kind supplies its points through ListPoints, and the shared
 * base gathers them afresh for the bounds and for drawing. The trail's points come from marks,
 * newest first, which OnLateStep ages, drops and adds.
 */
#include "engine/render/flat/ribbon_renderer.h"

#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/scene/time.h"

namespace engine {

REGISTER_COMPONENT(LineRenderer);
REGISTER_COMPONENT(TrailRenderer);

void RibbonRenderer::Describe(Description<RibbonRenderer>& d) {
  d.Extends<Renderer>();
  d.Field("width", &RibbonRenderer::width);
  d.Field("end_width", &RibbonRenderer::end_width);
  d.Field("color", &RibbonRenderer::color);
  d.Field("end_color", &RibbonRenderer::end_color);
  d.Field("softness", &RibbonRenderer::softness);
  d.Field("additive", &RibbonRenderer::additive);
}

// Without an end value the width or colour stays the same throughout. From width 2 to end_width 0,
// a progress of 0.25 gives 1.5.
RibbonPoint RibbonRenderer::PointAt(Vec3 position, float progress) const {
  return {position, Lerp(width, end_width.value_or(width), progress), Lerp(color, end_color.value_or(color), progress)};
}

// Good until the next call, on any ribbon.
const std::vector<RibbonPoint>& RibbonRenderer::Points() const {
  auto& points = Immortal<std::vector<RibbonPoint>>();
  points.clear();
  ListPoints(points);
  return points;
}

Bounds RibbonRenderer::bounds() const {
  const std::vector<RibbonPoint>& points = Points();
  // Starting at the first point keeps the world's origin out of the box.
  Bounds all{points.empty() ? owner().position() : points.front().position, kZero};
  for (const RibbonPoint& point : points) all.Encapsulate(Bounds::FromSize(point.position, Vec3(point.width)));
  return all;
}

void RibbonRenderer::Draw(DrawList& list) {
  Brush brush = MakeBrush();
  brush.additive |= additive;
  const Ref<Texture> texture = shared_material() ? shared_material()->GetTexture(Material::kMainTexture) : nullptr;
  list.AddRibbon(brush, Points(), texture.get(), softness);
}

void LineRenderer::Describe(Description<LineRenderer>& d) {
  d.Extends<RibbonRenderer>();
  d.Field("points", &LineRenderer::points);
  d.Field("world_space", &LineRenderer::world_space);
}

void LineRenderer::ListPoints(std::vector<RibbonPoint>& ribbon) const {
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec3 position = world_space ? points[i] : owner().TransformPoint(points[i]);
    // Progress goes by index and not by length: four points get 0, 1/3, 2/3 and 1.
    ribbon.push_back(PointAt(position, InverseLerp(0, points.size() - 1, i)));
  }
}

void TrailRenderer::Describe(Description<TrailRenderer>& d) {
  d.Extends<RibbonRenderer>();
  d.Field("time", &TrailRenderer::time);
  d.Field("min_distance", &TrailRenderer::min_distance);
  d.Method("Clear", &TrailRenderer::Clear);
}

// Ageing comes before adding, so a new mark starts at age 0.
void TrailRenderer::OnLateStep() {
  for (Mark& mark : marks_) mark.age += Time::delta();
  // One spent mark stays, for the tail to shrink from.
  while (marks_.size() > 1 && marks_[marks_.size() - 2].age >= time) marks_.pop_back();
  const Vec3 position = owner().position();
  if (marks_.empty() || Distance(position, marks_.front().position) >= min_distance) {
    marks_.push_front({position});
  } else if (marks_.size() == 1) {
    // While the object rests, its only mark stays fresh, so the trail has its full time once it
    // moves again.
    marks_.front().age = 0;
  }
}

void TrailRenderer::OnDisable() {
  RibbonRenderer::OnDisable();
  // Marks that stayed would join the old place to wherever the trail is next enabled.
  Clear();
}

void TrailRenderer::ListPoints(std::vector<RibbonPoint>& ribbon) const {
  for (size_t i = 0; i < marks_.size(); ++i) {
    const Mark& mark = marks_[i];
    const Mark& newer = marks_[i ? i - 1 : 0];
    // Finds where between two marks the age equals `time`: for a time of 1 and ages of 1.2 and 0.8
    // that is halfway, so the tail slides along instead of jumping from mark to mark.
    const float spent = mark.age > time ? InverseLerp(mark.age, newer.age, time) : 0;
    const float progress = InverseLerp(0, time, mark.age);
    RibbonPoint& point = ribbon.emplace_back(PointAt(Lerp(mark.position, newer.position, spent), progress));
    // Unlike a line, a trail with no end value of its own tapers and fades to nothing.
    if (!end_width) point.width *= 1 - progress;
    if (!end_color) point.color.a *= 1 - progress;
  }
}

}  // namespace engine
