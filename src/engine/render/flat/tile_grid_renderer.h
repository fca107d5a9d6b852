// Draws a grid of filled and empty cells as one bordered shape. Cells are a unit wide, and its object is their middle.
//
// The tile set is a picture of such a shape, six cells wide and high: five by five cells with the middle one empty,
// and half a cell of margin all round.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class TileGridRenderer : public Renderer {
 public:
  static void Describe(Description<TileGridRenderer>& d);

  // Every cell starts filled.
  void Resize(int columns, int rows);
  // Row 0 is at the bottom. Cells outside the grid are empty, and setting one throws.
  bool IsFilled(int x, int y) const;
  void SetFilled(int x, int y, bool filled);

  Bounds bounds() const override;
  void Draw(DrawList& list) override;

  Ref<Texture> tile_set;
  Color color;

 private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }

  int columns_ = 0;
  int rows_ = 0;
  std::vector<bool> filled_;
};

}  // namespace engine
