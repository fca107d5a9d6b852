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

  LayoutInput<bool> ignore{this, false};  // Leaves it where its anchors put it.
  LayoutInput<float> grow{this, 0};       // Above 0, its length is this share of the room that the others leave.
};

class LayoutGroup : public Element {
 public:
  static void Describe(Description<LayoutGroup>& d);

  bool LaidOutOnRequest() const override { return true; }

  LayoutInput<Margins> padding{this, {}};
  LayoutInput<Align> align{this, Align::Center};

 protected:
  // With `growths`, each item's share of the spare room too, found in the same look at its object.
  std::vector<RectTransform*> Items(std::vector<float>* growths = nullptr) const;
  Rect Room() const { return padding->Inside(rect_transform().rect()); }
};

// Children keep their own sizes.
class LineLayout : public LayoutGroup {
 public:
  static void Describe(Description<LineLayout>& d);

  void SizeChildren() override;
  void PlaceChildren() override;
  std::optional<Vec2> PreferredSize(float max_width) const override;

  LayoutInput<float> spacing{this, 0};
  LayoutInput<bool> stretch{this, false};  // Makes each child as thick as the line.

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

  LayoutInput<Vec2> cell_size{this, {100, 100}};
  LayoutInput<Vec2> spacing{this, {0, 0}};
  // With neither, there are as many columns as fit. With `rows`, it fills column by column.
  LayoutInput<int> columns{this, 0};
  LayoutInput<int> rows{this, 0};

 private:
  glm::ivec2 Shape(int count, float width) const;
  Vec2 Extent(glm::ivec2 shape) const;
};

}  // namespace engine
