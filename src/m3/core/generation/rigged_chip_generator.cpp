/*
 * Draws colours from a bag that is refilled when empty with those whose net count is below an even
 * share. Generate raises the counts and Consume lowers them, so both must be told of the same
 * chips for the shares to hold.
 */
#include "m3/core/generation/rigged_chip_generator.h"

#include "core/containers/hlist.h"
#include "core/prelude.h"
#include "core/waits.h"

namespace mochi::RiggedChipGenerator {
namespace {

struct Bag {
  void ShuffleFill(std::span<const int32_t> colors_id) {
    const int64_t share = total / std::ssize(colors_id);
    for (const int32_t color : colors_id) {
      // After 10 draws among 4 colours the share is 2, and a colour with a count of 2 stays out.
      if (count_by_color.at(color) < share) to_be_spawned.Add(color);
    }
    to_be_spawned.Shuffle();
  }

  void Entropize() {
    for (int i = 1; i < to_be_spawned.Count(); ++i) {
      // Reads the entry just written, so one colour can spread over a long run.
      if (Random::Float() < entropy) to_be_spawned[i] = to_be_spawned[i - 1];
    }
  }

  int32_t Take() {
    const int index = Random::Int(0, to_be_spawned.Count());
    const int32_t color = to_be_spawned[index];
    to_be_spawned.RemoveAt(index);
    return color;
  }

  float entropy = 0.8f;
  int64_t total = 0;
  HList<int32_t> to_be_spawned;
  std::array<int32_t, kMaxColorId + 1> count_by_color{};  // Drawn less destroyed.
};

}  // namespace

void Reset(float entropy) {
  Bag& bag = Immortal<Bag>();
  // Counts and waiting colours are emptied; only the total is carried over.
  bag = {.entropy = entropy, .total = bag.total};
}

void set_entropy(float entropy) { Immortal<Bag>().entropy = entropy; }

int32_t Generate(std::span<const int32_t> colors_id) {
  Error::Verify(!colors_id.empty(), "There are no colours to draw from");
  Bag& bag = Immortal<Bag>();
  ++bag.total;
  if (colors_id.size() < bag.to_be_spawned.size()) bag.to_be_spawned.Clear();
  if (bag.to_be_spawned.empty()) {
    bag.ShuffleFill(colors_id);
    bag.Entropize();
  }
  // On draw 1 among 4 colours the share is 0, nothing enters the bag, and a plain random colour is
  // taken.
  const int32_t color = bag.to_be_spawned.empty() ? Utils::GetRandom(colors_id) : bag.Take();
  ++bag.count_by_color.at(color);
  return color;
}

void Consume(int32_t color) {
  if (color >= -1 && color < kMaxColorId) --Immortal<Bag>().count_by_color[color + 1];
}

}  // namespace mochi::RiggedChipGenerator
