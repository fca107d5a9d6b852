// Bands that face the camera: a line through given points, and the trail that a moving object leaves.
#pragma once

#include <deque>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {

// Its material's main texture, if it has one, is stretched along it. Widths are in the world's units.
class RibbonRenderer : public Renderer {
 public:
  static void Describe(Description<RibbonRenderer>& d);

  Bounds bounds() const override;
  void Draw(DrawList& list) override;

  float width = 0.1f;
  std::optional<float> end_width;
  Color color;
  std::optional<Color> end_color;
  float softness = 0;  // From 0 for a crisp line to 1 for a glow.
  bool additive = false;

 protected:
  virtual void ListPoints(std::vector<RibbonPoint>& points) const = 0;
  RibbonPoint PointAt(Vec3 position, float progress) const;

 private:
  const std::vector<RibbonPoint>& Points() const;
};

class LineRenderer : public RibbonRenderer {
 public:
  static void Describe(Description<LineRenderer>& d);

  std::vector<Vec3> points;
  bool world_space = true;

 protected:
  void ListPoints(std::vector<RibbonPoint>& ribbon) const override;
};

// It starts at the object, and by default thins and fades to nothing.
class TrailRenderer : public RibbonRenderer {
 public:
  static void Describe(Description<TrailRenderer>& d);

  void Clear() { marks_.clear(); }

  void OnLateStep() override;
  void OnDisable() override;

  float time = 0.3f;  // How long each part of it lasts.
  float min_distance = 0.05f;

 protected:
  void ListPoints(std::vector<RibbonPoint>& ribbon) const override;

 private:
  struct Mark {
    Vec3 position;
    float age = 0;
  };

  std::deque<Mark> marks_;  // The newest first.
};

}  // namespace engine
