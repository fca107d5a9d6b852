/*
 * Finds the rectangles of a surface that may differ between two frames. Begin turns the frame just
 * ended into the last one, Add and AddMoved gather the new one, and End sorts it, pairs the things
 * that moved in part, checks the drawing order and joins what changed into a few rectangles. Hide
 * may then cut away what lies under covers, and Uncover makes up for that in a later frame. End
 * has to come before the next Begin, as the next comparison reads its sorted list.
 */
#include "desktop/gl/changed_pixels.h"

#include <algorithm>

namespace desktop {
namespace {

using namespace engine;

Rect Union(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }
float Area(const Rect& rect) { return rect.width() * rect.height(); }

}  // namespace

ChangedPixels::ChangedPixels(glm::ivec2 size, float margin, size_t most_rects)
    : whole_{{0, 0}, Vec2(size)}, margin_(margin), most_rects_(most_rects) {}

void ChangedPixels::Begin() {
  // The clears after the swaps drop the frame before last, and with it the hold on its geometry.
  std::swap(now_, last_);
  std::swap(order_now_, order_last_);
  now_.clear();
  order_now_.clear();
  rects_.clear();
  everything_ = false;
}

void Outside(const Rect& whole, std::span<const Rect> covers, std::vector<Rect>& left) {
  left.assign(1, whole);
  std::vector<Rect> pieces;
  for (const Rect& cover : covers) {
    pieces.clear();
    for (const Rect& rect : left) {
      const Rect in = rect.Intersection(cover);
      if (in.empty()) {
        pieces.push_back(rect);
        continue;
      }
      // Two strips take the full width below and above the hole, two the sides between them. A
      // cover from (2, 3) to (6, 7) in a rectangle from (0, 0) to (10, 10) leaves areas of 30, 30,
      // 8 and 16: the 100 less the 16 covered.
      for (const Rect& piece :
           {Rect{rect.min, {rect.max.x, in.min.y}}, Rect{{rect.min.x, in.max.y}, rect.max},
            Rect{{rect.min.x, in.min.y}, {in.min.x, in.max.y}}, Rect{{in.max.x, in.min.y}, {rect.max.x, in.max.y}}}) {
        if (!piece.empty()) pieces.push_back(piece);
      }
    }
    std::swap(left, pieces);
  }
}

bool ChangedPixels::Extend(const View& view, Vec3 point, Rect& around) const {
  const std::optional<Vec2> pixel = PixelOf(view.world_to_clip, whole_.max, point);
  if (!pixel) return false;
  around = {glm::min(around.min, *pixel), glm::max(around.max, *pixel)};
  return true;
}

void ChangedPixels::End(bool follows_last) {
  std::ranges::sort(now_);
  paired_.clear();
  // Pairs come first, since KeepsOrder looks up earlier prints through Was.
  if (!everything_ && follows_last) PairMoved();
  everything_ |= !follows_last || !KeepsOrder();
  // The rectangles stay empty here, so a caller has to ask everything() before it takes none for
  // no change.
  if (everything_) return;
  const auto paired_then = [&](uint64_t print) {
    return std::ranges::any_of(paired_, [&](const auto& pair) { return pair.second == print; });
  };
  std::vector<Thing> changed;
  // Needs both lists sorted. Repeats count: a print drawn three times now and twice before comes
  // out once.
  std::ranges::set_symmetric_difference(now_, last_, std::back_inserter(changed));
  std::vector<Rect> arounds;
  for (const Thing& thing : changed) {
    // Only a thing of this frame can have another print here, and its moved parts are enough. Its
    // partner from the last frame is passed over below, or its whole rectangle would be told after
    // all.
    if (Was(thing.print) != thing.print) {
      arounds.insert(arounds.end(), thing.moved.begin(), thing.moved.end());
    } else if (!paired_then(thing.print)) {
      arounds.push_back(thing.around);
    }
  }
  for (const std::vector<Thing>* things : {&now_, &last_}) {
    // Zero prints cancel out in the difference though such things may have changed, so they are
    // told from both frames. Zero sorts first, which lets the walk stop at the first other print.
    for (const Thing& thing : *things | std::views::take_while([](const Thing& t) { return t.print == 0; })) {
      arounds.push_back(thing.around);
    }
  }
  AddAround(arounds);
}

void ChangedPixels::PairMoved() {
  const auto count = [](const std::vector<Thing>& things, uint64_t print) {
    return std::ranges::count_if(things, [&](const Thing& thing) { return thing.print == print; });
  };
  for (const Thing& thing : now_) {
    if (thing.was == 0 || thing.print == 0 || thing.was == thing.print) continue;
    if (std::ranges::any_of(paired_, [&](const auto& pair) { return pair.first == thing.print; })) continue;
    const auto alike = [&](const Thing& other) { return other.print == thing.print && other.was == thing.was; };
    const auto told = std::ranges::count_if(now_, alike);
    // Two things printed 9 that were 5 pair up if the last frame drew exactly two 5s and no 9, and
    // this one draws no 5. With three 5s then, one has gone and nothing tells which, so all are
    // told whole.
    if (told == count(now_, thing.print) && told == count(last_, thing.was) && count(now_, thing.was) == 0 &&
        count(last_, thing.print) == 0) {
      paired_.emplace_back(thing.print, thing.was);
    }
  }
}

uint64_t ChangedPixels::Was(uint64_t print) const {
  const auto pair = std::ranges::find(paired_, print, &std::pair<uint64_t, uint64_t>::first);
  return pair == paired_.end() ? print : pair->second;
}

void ChangedPixels::Hide(std::span<const Rect> covers) {
  if (everything_) {
    hidden_ = false;
    return;
  }
  const auto covered = [&](const Rect& rect) {
    return std::ranges::any_of(covers, [&](const Rect& cover) {
      return glm::all(glm::greaterThanEqual(rect.min, cover.min)) && glm::all(glm::lessThanEqual(rect.max, cover.max));
    });
  };
  hidden_ |= std::erase_if(rects_, covered) > 0;
  std::vector<Rect> middles;
  for (const Rect& cover : covers) {
    // With a margin of 6, a cover from (0, 0) to (100, 100) cuts only from (6, 6) to (94, 94).
    if (const Rect middle = cover.Expanded(-margin_); !middle.empty()) middles.push_back(middle);
  }
  std::vector<Rect> seen, pieces;
  for (const Rect& rect : rects_) {
    Outside(rect, middles, pieces);
    hidden_ |= pieces.size() != 1 || pieces.front() != rect;
    seen.insert(seen.end(), pieces.begin(), pieces.end());
  }
  rects_ = std::move(seen);
}

// What was hidden is out of date, so the first uncovered frame changes everywhere; the exchange
// makes that happen once.
void ChangedPixels::Uncover() { everything_ |= std::exchange(hidden_, false); }

bool ChangedPixels::KeepsOrder() const {
  std::vector<uint64_t> then_now;
  for (const Thing& thing : now_) then_now.push_back(Was(thing.print));
  std::ranges::sort(then_now);
  std::vector<uint64_t> both;
  std::ranges::set_intersection(then_now, last_ | std::views::transform(&Thing::print), std::back_inserter(both));
  const auto shared = [&](uint64_t print) { return print != 0 && std::ranges::binary_search(both, print); };
  const auto was = [&](uint64_t print) { return Was(print); };
  // If 5, 7, 8 were drawn and now 5, 3, 9, 8, where 9 was 7, both sides read 5, 7, 8. A shared
  // print drawn more often in one frame makes them unequal.
  return std::ranges::equal(order_now_ | std::views::transform(was) | std::views::filter(shared),
                            order_last_ | std::views::filter(shared));
}

// The things come by their prints, which are made of addresses and so differ from run to run, and rectangles joined in
// another order cover other pixels: they are joined in an order of their own places, so that a run repeats.
void ChangedPixels::AddAround(std::vector<Rect>& arounds) {
  // A thing without points has an inside-out rectangle. Written as a negation, the test also drops
  // one that is not a number.
  std::erase_if(arounds, [](const Rect& around) { return !(around.min.x <= around.max.x); });
  const auto place = [](const Rect& rect) { return std::tuple(rect.min.y, rect.min.x, rect.max.y, rect.max.x); };
  std::ranges::sort(arounds, {}, place);
  for (const Rect& around : arounds) {
    const Rect rect = Rect{glm::floor(around.min - margin_), glm::ceil(around.max + margin_)}.Intersection(whole_);
    if (!rect.empty()) Add(rect);
  }
}

// Rectangles that overlap become one. When there are too many, the new one joins the one that grows least with it.
void ChangedPixels::Add(Rect rect) {
  for (auto other = rects_.begin(); other != rects_.end();) {
    if (!other->Overlaps(rect)) {
      ++other;
      continue;
    }
    rect = Union(rect, *other);
    rects_.erase(other);
    // The grown rectangle may reach ones already passed, so the search starts over.
    other = rects_.begin();
  }
  if (rects_.size() == most_rects_) {
    const auto growth = [&](const Rect& other) { return Area(Union(rect, other)) - Area(other); };
    const auto nearest = std::ranges::min_element(rects_, {}, growth);
    rect = Union(rect, *nearest);
    rects_.erase(nearest);
    // The joined one may overlap others in turn. Each round has erased a rectangle, so this ends.
    return Add(rect);
  }
  rects_.push_back(rect);
}

}  // namespace desktop
