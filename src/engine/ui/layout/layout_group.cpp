/*
 * Sizes and places an object's children in a line or a grid. SizeChildren runs before the children
 * are laid out, and PlaceChildren after, when they may have fitted their own sizes. Both passes
 * and PreferredSize take their children from Items, so they agree on which ones count.
 * PreferredSize adds the padding that Room takes off.
 */
#include "engine/ui/layout/layout_group.h"

#include "engine/reflect/describe.h"

namespace engine {
namespace {

Rect AlignedIn(const Rect& room, Vec2 size, Align align) {
  // At a fraction of 0.5, a width of 40 in a room of 100 starts 30 in. A width of 120 starts at
  // -10 and hangs over both sides alike.
  return Rect::FromSize(room.min + (room.size() - size) * FractionOf(align), size);
}

}  // namespace

REGISTER_COMPONENT(LayoutItem);
REGISTER_COMPONENT(RowLayout);
REGISTER_COMPONENT(ColumnLayout);
REGISTER_COMPONENT(GridLayout);

void LayoutItem::Describe(Description<LayoutItem>& d) {
  d.Field("ignore", &LayoutItem::ignore);
  d.Field("grow", &LayoutItem::grow);
}

void LayoutGroup::Describe(Description<LayoutGroup>& d) {
  d.Extends<Element>();
  d.Field("padding", &LayoutGroup::padding);
  d.Field("align", &LayoutGroup::align);
}

std::vector<RectTransform*> LayoutGroup::Items(std::vector<float>* growths) const {
  std::vector<RectTransform*> items;
  for (const Ref<SceneObject>& child : owner().children()) {
    if (!child->active_self()) continue;
    const Ref<RectTransform> item = child->GetComponent<RectTransform>();
    const Ref<LayoutItem> wishes = child->GetComponent<LayoutItem>();
    // A doomed child gives up its place at once, unless the group is doomed too: then the children
    // stay where they are.
    const bool is_leaving = child->is_doomed() && !is_doomed();
    if (!item || is_leaving || (wishes && wishes->ignore)) continue;
    items.push_back(item.get());
    // One entry for each item, so that both lists share their indices.
    if (growths) growths->push_back(wishes ? *wishes->grow : 0);
  }
  return items;
}

void LineLayout::Describe(Description<LineLayout>& d) {
  d.Extends<LayoutGroup>();
  d.Field("spacing", &LineLayout::spacing);
  d.Field("stretch", &LineLayout::stretch);
  d.Shorthand("spacing");
}

Vec2 LineLayout::Extent(const std::vector<RectTransform*>& items) const {
  Vec2 extent(0);
  for (const RectTransform* item : items) {
    // Spacing goes only between items: three of 50 with a spacing of 10 take 170. No items give
    // zero.
    extent[axis_] += item->size()[axis_] + (item == items.front() ? 0 : spacing);
    extent[1 - axis_] = std::max(extent[1 - axis_], item->size()[1 - axis_]);
  }
  return extent;
}

void LineLayout::SizeChildren() {
  std::vector<float> growths;
  const std::vector<RectTransform*> items = Items(&growths);
  const Vec2 room = Room().size();
  float spare = room[axis_] - Extent(items)[axis_];
  float shares = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (growths[i] <= 0) continue;
    shares += growths[i];
    // Growing items hand back their present length, so the result does not depend on the last
    // layout. In a room of 300 with a spacing of 10, a fixed item of 100 and two growing ones of
    // 20 leave 140, then 180 with the 40 handed back. Growths of 1 and 2 turn that into 60 and
    // 120.
    spare += items[i]->size()[axis_];
  }
  for (size_t i = 0; i < items.size(); ++i) {
    RectTransform* item = items[i];
    Vec2 size = item->size();
    if (stretch) size[1 - axis_] = room[1 - axis_];
    if (const float growth = growths[i]; growth > 0) size[axis_] = std::max(spare, 0.0f) * growth / shares;
    // Stretched anchors would tie its size to ours, which may in turn be fitted to it.
    if (item->anchor_min() != item->anchor_max()) item->set_anchor_max(item->anchor_min());
    if (size != item->size()) item->set_size(size);
  }
}

void LineLayout::PlaceChildren() {
  const std::vector<RectTransform*> items = Items();
  // The line is aligned in the room as one block, then each item across the line.
  const Rect line = AlignedIn(Room(), Extent(items), align);
  float travelled = 0;
  for (RectTransform* item : items) {
    const Vec2 size = item->size();
    Vec2 corner = AlignedIn(line, size, align).min;
    // Y points up, so a column starts at the top and subtracts each item's height to get its lower
    // corner. From a top of 100, items 30 high with a spacing of 5 go to 70 and 35.
    corner[axis_] = axis_ == 0 ? line.min.x + travelled : line.max.y - travelled - size.y;
    item->MoveTo(corner);
    travelled += size[axis_] + spacing;
  }
}

std::optional<Vec2> LineLayout::PreferredSize(float) const { return Extent(Items()) + padding->total(); }

void GridLayout::Describe(Description<GridLayout>& d) {
  d.Extends<LayoutGroup>();
  d.Field("cell_size", &GridLayout::cell_size);
  d.Field("spacing", &GridLayout::spacing);
  d.Field("columns", &GridLayout::columns);
  d.Field("rows", &GridLayout::rows);
}

glm::ivec2 GridLayout::Shape(int count, float width) const {
  // Division rounded up: 7 items in lines of 3 need 3 lines.
  const auto lines = [count](int length) { return (count + length - 1) / length; };
  if (rows > 0) return {lines(rows), *rows};
  if (columns > 0) return {*columns, lines(columns)};
  // The last cell needs no spacing after it, so one is added to the width: 320 holds three cells
  // of 100 with a spacing of 10. The 0.01 absorbs rounding errors. At least one column keeps
  // `lines` from dividing by zero, and no more columns than items lets a short row be aligned by
  // its real width.
  const int fitting =
      Clamp(FloorToInt((width + spacing->x + 0.01f) / (cell_size->x + spacing->x)), 1, std::max(count, 1));
  return {fitting, lines(fitting)};
}

Vec2 GridLayout::Extent(glm::ivec2 shape) const {
  // Takes off the spacing after the last cell. With no items that would go below zero, hence the
  // floor.
  return glm::max(Vec2(shape) * (*cell_size + *spacing) - *spacing, 0.0f);
}

void GridLayout::SizeChildren() {
  for (RectTransform* item : Items()) {
    if (item->size() != *cell_size) item->set_size(cell_size);
  }
}

void GridLayout::PlaceChildren() {
  const std::vector<RectTransform*> items = Items();
  const int count = static_cast<int>(items.size());
  const glm::ivec2 shape = Shape(count, Room().width());
  const Rect grid = AlignedIn(Room(), Extent(shape), align);
  for (int i = 0; i < count; ++i) {
    // With 2 rows, item 2 starts the second column. With 3 columns, it ends the first row.
    const Vec2 cell = rows > 0 ? Vec2(i / rows, i % rows) : Vec2(i % shape.x, i / shape.x);
    const Vec2 offset = cell * (*cell_size + *spacing);
    items[i]->MoveTo({grid.min.x + offset.x, grid.max.y - offset.y - cell_size->y});
  }
}

std::optional<Vec2> GridLayout::PreferredSize(float max_width) const {
  return Extent(Shape(static_cast<int>(Items().size()), max_width - padding->total().x)) + padding->total();
}

}  // namespace engine
