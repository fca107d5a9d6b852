/*
 * Draws the grid with tiles that sit on the corners between cells, so a grid of 4 x 2 cells takes
 * up to 5 x 3 tiles. The four cells round a corner make a mask of four bits, and the mask picks
 * the tile. The table of tiles is filled by running the same mask function over the shape in the
 * tile set's picture, so the two can't disagree.
 */
#include "engine/render/flat/tile_grid_renderer.h"

#include "engine/reflect/describe.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

constexpr int kSetSide = 6;
constexpr int kRising = 0b1001, kFalling = 0b0110;  // Two cells that touch only at the corner.

// A tile lies on the corner where four cells meet. This has a bit for each of them that is filled.
template <class IsFilled>
int CellsRound(int x, int y, const IsFilled& is_filled) {
  // From the lowest bit: lower left, lower right, upper left, upper right.
  return is_filled(x - 1, y - 1) | is_filled(x, y - 1) << 1 | is_filled(x - 1, y) << 2 | is_filled(x, y) << 3;
}

const Rect& TileFor(int cells) {
  static const std::array<Rect, 16> kTiles = [] {
    // Masks 0, 6 and 9 don't occur in this shape, so their entries stay unset. Draw skips the
    // first and splits the other two.
    const auto in_set = [](int x, int y) { return x >= 0 && y >= 0 && x < 5 && y < 5 && !(x == 2 && y == 2); };
    std::array<Rect, 16> tiles;
    for (int y = 0; y < kSetSide; ++y) {
      for (int x = 0; x < kSetSide; ++x) {
        tiles[CellsRound(x, y, in_set)] = Rect::FromSize(Vec2(x, y) / Vec2(kSetSide), Vec2(1.0f / kSetSide));
      }
    }
    return tiles;
  }();
  return kTiles[cells];
}

}  // namespace

REGISTER_COMPONENT(TileGridRenderer);

void TileGridRenderer::Describe(Description<TileGridRenderer>& d) {
  d.Extends<Renderer>();
  d.Field("tile_set", &TileGridRenderer::tile_set);
  d.Field("color", &TileGridRenderer::color);
}

void TileGridRenderer::Resize(int columns, int rows) {
  columns_ = std::max(columns, 0);
  rows_ = std::max(rows, 0);
  filled_.assign(static_cast<size_t>(columns_) * rows_, true);
}

// Contains has to come first: in a grid 4 wide, (4, 0) would give the index of (0, 1).
bool TileGridRenderer::IsFilled(int x, int y) const { return Contains(x, y) && filled_[y * columns_ + x]; }

void TileGridRenderer::SetFilled(int x, int y, bool filled) {
  if (!Contains(x, y)) throw Exception(fmt::format("No cell ({}, {}) in a grid of {} x {}", x, y, columns_, rows_));
  filled_[y * columns_ + x] = filled;
}

Bounds TileGridRenderer::bounds() const {
  // One wider and higher than the cells, as the outermost tiles reach half a unit past the edge.
  return Bounds::FromSize(kZero, {columns_ + 1, rows_ + 1, 0}).Transformed(owner().local_to_world());
}

void TileGridRenderer::Draw(DrawList& list) {
  if (!tile_set) return;
  Brush brush = MakeBrush();
  brush.tint = brush.tint * color;
  for (int y = 0; y <= rows_; ++y) {
    for (int x = 0; x <= columns_; ++x) {
      const Rect place = Rect::FromCenter(Vec2(x, y) - Vec2(columns_, rows_) / 2.0f, Vec2(1));
      const int cells = CellsRound(x, y, [&](int column, int row) { return IsFilled(column, row); });
      // The set has no tile for two cells that touch at a corner, so they are drawn as two tiles:
      // 0b1001 becomes 0b0001 and 0b1000.
      const int apart = cells == kRising || cells == kFalling ? cells & 0b0011 : 0;
      for (const int tile : {apart, cells ^ apart}) {
        if (tile) list.AddQuad(brush, place, tile_set.get(), TileFor(tile));
      }
    }
  }
}

}  // namespace engine
