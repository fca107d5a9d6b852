// A rectangle of pixels at its place in a picture. All round it lies zero.
#pragma once

#include <vector>

#include "engine/math/math.h"

namespace pack::paint {

// From `left` and `bottom` up to, but without, `right` and `top`.
struct Area {
  // Clamped, because Within gives crossed edges for areas that don't meet: left 5 and right 3 make
  // a width of 0, not -2.
  int width() const { return std::max(right - left, 0); }
  int height() const { return std::max(top - bottom, 0); }
  bool empty() const { return width() == 0 || height() == 0; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= bottom && y < top; }

  Area Grown(int by) const { return {left - by, bottom - by, right + by, top + by}; }
  Area Within(Area other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
  }
  Area JoinedWith(Area other) const {
    // An empty area still has edges, which would stretch the result: a default one joined with {5,
    // 5, 8, 8} must not start at 0.
    if (empty() || other.empty()) return empty() ? other : *this;
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
            std::max(top, other.top)};
  }

  template <class Visit>
  void ForEach(const Visit& visit) const {
    for (int y = bottom; y < top; ++y) {
      for (int x = left; x < right; ++x) visit(x, y);
    }
  }

  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;
};

template <class T>
class Plane {
 public:
  // The cast comes before the product, so that a large area is not multiplied as int.
  explicit Plane(Area area = {}) : area_(area), cells_(static_cast<size_t>(area.width()) * area.height(), T(0)) {}

  // Sets each pixel to `make(x, y)`.
  template <class Make>
  Plane(Area area, const Make& make) : Plane(area) {
    area.ForEach([&](int x, int y) { (*this)(x, y) = make(x, y); });
  }

  Area area() const { return area_; }
  // Unlike At, this doesn't check: the pixel must lie inside the area, or the index falls on
  // another cell or outside the vector.
  T& operator()(int x, int y) { return cells_[Index(x, y)]; }
  T At(int x, int y) const { return area_.Contains(x, y) ? cells_[Index(x, y)] : T(0); }

  // Bilinear. A pixel's centre lies at (x + 0.5, y + 0.5).
  T Sample(engine::Vec2 point) const {
    // For point.x = 3.25, x is 2 and across is 0.75, so pixel 3 weighs three times as much as
    // pixel 2. Reading through At lets the edges fade to zero.
    const int x = engine::FloorToInt(point.x - 0.5f), y = engine::FloorToInt(point.y - 0.5f);
    const float across = point.x - 0.5f - x, up = point.y - 0.5f - y;
    return glm::mix(glm::mix(At(x, y), At(x + 1, y), across), glm::mix(At(x, y + 1), At(x + 1, y + 1), across), up);
  }

 private:
  // Rows follow each other from the bottom up: in the area {2, 1, 5, 3}, pixel (3, 2) has index 1
  // * 3 + 1 = 4.
  size_t Index(int x, int y) const { return static_cast<size_t>(y - area_.bottom) * area_.width() + (x - area_.left); }

  Area area_;
  std::vector<T> cells_;
};

using Mask = Plane<float>;
using Bitmap = Plane<engine::Vec4>;  // Premultiplied.

}  // namespace pack::paint
