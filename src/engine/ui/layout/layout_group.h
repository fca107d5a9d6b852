// Components that line up an object's active children, in sibling order.
#pragma once

#include <vector>

#include "engine/ui/alignment.h"
#include "engine/ui/element.h"

namespace engine {

// A child's wishes.
class LayoutItem : public Component {
 public:
  static void Describe(Description<LayoutItem>& d);

  bool ignore = false;  // Leaves it where its anchors put it.
  float grow = 0;       // Above 0, its length is this share of the room that the others leave.
};

class LayoutGroup : public Element {
 public:
  static void Describe(Description<LayoutGroup>& d);

  Margins padding;
  Align align = Align::Center;

 protected:
  // With `growths`, each item's share of the spare room too, found in the same look at its object.
  std::vector<RectTransform*> Items(std::vector<float>* growths = nullptr) const;
  Rect Room() const { return padding.Inside(rect_transform().rect()); }
};

// Children keep their own sizes.
class LineLayout : public LayoutGroup {
 public:
  static void Describe(Description<LineLayout>& d);

  void SizeChildren() override;
  void PlaceChildren() override;
  std::optional<Vec2> PreferredSize(float max_width) const override;

  float spacing = 0;
  bool stretch = false;  // Makes each child as thick as the line.

 protected:
  explicit LineLayout(int axis) : axis_(axis) {}

 private:
  Vec2 Extent(const std::vector<RectTransform*>& items) const;

  int axis_;
};

class RowLayout : public LineLayout {
 public:
  RowLayout() : LineLayout(0) {}
};

class ColumnLayout : public LineLayout {
 public:
  ColumnLayout() : LineLayout(1) {}
};

// Equal cells, row by row from the top left.
class GridLayout : public LayoutGroup {
 public:
  static void Describe(Description<GridLayout>& d);

  void SizeChildren() override;
  void PlaceChildren() override;
  std::optional<Vec2> PreferredSize(float max_width) const override;

  Vec2 cell_size{100, 100};
  Vec2 spacing{0, 0};
  // With neither, there are as many columns as fit. With `rows`, it fills column by column.
  int columns = 0;
  int rows = 0;

 private:
  glm::ivec2 Shape(int count, float width) const;
  Vec2 Extent(glm::ivec2 shape) const;
};

}  // namespace engine
