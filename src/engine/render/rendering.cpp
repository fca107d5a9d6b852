/*
 * Turns views into sorted draw lists and gives them to the graphics device. Collect prepares the
 * list for one view, then has the Sorter put the drawables in order and draw them into it. Draw
 * collects every view it is given, skips the lists that a later one covers, sends the rest to the
 * screen or a target, and resets them all. Cameras with a target go through this as a frame
 * system, the screen on request.
 */
#include "engine/render/rendering.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics_device.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/frame.h"
#include "engine/services/service.h"

namespace engine::Rendering {
namespace {

// One level of a drawable's place: among the members of a sorting group, or among all.
struct Rank {
  int layer;
  int order;
  float nearness;
  int arrival;

  // Compares the fields from the top down. Arrival differs between all ranks made in one sort, so
  // equal places keep the order of the roster.
  auto operator<=>(const Rank&) const = default;
};

// Sorts what a view shows. The members of a sorting group stay together, in the group's place.
class Sorter {
 public:
  void Sort(const View& view) {
    groups_.clear();
    ranks_.clear();
    entries_.clear();
    int arrival = 0;
    const auto rank = [&](const DrawOrder& order) {
      // Depth is negated to put the farthest first: a depth of 10 becomes -10, which sorts before
      // -3.
      return Rank{order.layer, order.order, -view.DepthOf(order.position), arrival++};
    };
    // Groups are ranked before any drawable, because AddGroupRanks looks them up.
    Roster<SortingGroup>::ForEach(
        [&](SortingGroup& group) { groups_.emplace_back(&group.owner(), rank(group.order())); });
    Roster<Drawable>::ForEach([&](Drawable& drawable) {
      const std::optional<DrawOrder> order = drawable.OrderIn(view);
      if (!order) return;
      const size_t first = ranks_.size();
      // The ranks of the groups go ahead of the object's own. Members of one group thus share
      // their first rank, and nothing from outside can sort between them.
      if (order->object && !groups_.empty()) AddGroupRanks(*order->object);
      ranks_.push_back(rank(*order));
      // Keeps a position and a count, not a pointer, as ranks_ may move while it grows.
      entries_.push_back({&drawable, first, ranks_.size() - first});
    });
    std::ranges::sort(entries_, [&](const Entry& a, const Entry& b) {
      return std::ranges::lexicographical_compare(RanksOf(a), RanksOf(b), std::less());
    });
  }

  void Draw(DrawList& list) const {
    for (const Entry& entry : entries_) {
      Guarded([&] { entry.drawable->Draw(list); });
      // Clips that one drawable leaves behind must not cut the next.
      list.ClearClips();
    }
  }

 private:
  struct Entry {
    Drawable* drawable;
    size_t first_rank;
    size_t rank_count;
  };

  std::span<const Rank> RanksOf(const Entry& entry) const { return {&ranks_[entry.first_rank], entry.rank_count}; }

  // Climbs to the root before adding anything, so the outermost group comes first and decides
  // first. An object that owns a group is itself a member.
  void AddGroupRanks(const SceneObject& object) {
    if (const Ref<SceneObject> parent = object.parent()) AddGroupRanks(*parent);
    for (const auto& [owner, rank] : groups_) {
      if (owner == &object) ranks_.push_back(rank);
    }
  }

  std::vector<std::pair<const SceneObject*, Rank>> groups_;
  std::vector<Rank> ranks_;
  std::vector<Entry> entries_;
};

// The lists keep their memory from frame to frame, but not the assets that they drew.
void Draw(std::span<const View> views, const RenderTexture* target) {
  GraphicsDevice* device = FindService<GraphicsDevice>();
  if (!device) return;
  auto& lists = Immortal<std::vector<DrawList>>();
  // Never shrinks, so there may be more lists than views; the span sent below leaves out the extra
  // ones.
  if (lists.size() < views.size()) lists.resize(views.size());
  for (size_t i = 0; i < views.size(); ++i) Collect(views[i], lists[i]);
  // Nothing under a box that covers the whole view shows.
  size_t first = views.size() - 1;
  while (first > 0 && !lists[first].covers_view()) --first;
  // Here first is the last list that covers its view, or 0. If, of four views, the one at index 2
  // covers and the one at index 3 doesn't, lists 2 and 3 are sent. This needs at least one view.
  lists[first].DropCovered();
  // A default is filled in only when the last view has no camera, as on the screen. A camera that
  // draws into its target without a background is left so.
  if (!views.back().camera && !lists[first].background) lists[first].background = Camera::kDefaultBackground;
  device->Draw({lists.data() + first, views.size() - first}, target);
  for (DrawList& list : lists) list.Reset({});
}

std::vector<View> ScreenViews() {
  std::vector<View> views;
  for (const Ref<Camera>& camera : Camera::All()) {
    if (camera->target) continue;
    // Whatever earlier cameras show would be painted over, so their views are dropped before
    // anything is collected for them.
    if (camera->clear == Camera::Clear::Color) views.clear();
    views.push_back(View::Of(*camera));
  }
  views.push_back(View::Overlay());
  return views;
}

void DrawTargets() {
  if (!FindService<GraphicsDevice>()) return;
  for (const Ref<Camera>& camera : Camera::All()) {
    if (camera->target) DrawToTarget(*camera);
  }
}

const FrameSystem kTargets(Stage::Draw, DrawTargets);

}  // namespace

void Collect(const View& view, DrawList& list) {
  list.Reset(view);
  if (view.camera) {
    if (view.camera->clear == Camera::Clear::Color) list.background = view.camera->background;
    list.light = Lighting::For(*view.camera);
  }
  // One Sorter serves every call and keeps its memory. A drawable must not call Collect from its
  // Draw, since that would rewrite the entries being walked.
  Sorter& sorter = Immortal<Sorter>();
  sorter.Sort(view);
  sorter.Draw(list);
}

void DrawScreen() { Draw(ScreenViews(), nullptr); }

Ref<Texture> CaptureScreen() {
  const auto target = New<RenderTexture>(Screen::width(), Screen::height());
  Draw(ScreenViews(), target.get());
  return target->ReadBack();
}

void DrawToTarget(const Camera& camera) {
  const View view = View::Of(camera);
  Draw({&view, 1}, camera.target.get());
}

}  // namespace engine::Rendering
