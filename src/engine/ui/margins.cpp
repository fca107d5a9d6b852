/*
 * Reads margins from a list of one, two or four numbers, repeating a short list round the sides.
 */
#include "engine/ui/margins.h"

namespace engine {

void Codec<Margins>::Read(const Value& value, Margins& out, const ReadContext&) {
  const std::vector<float> sides = ReadValue<std::vector<float>>(value);
  const size_t count = sides.size();
  if (count != 1 && count != 2 && count != 4) value.FailExpected("one, two or four margins");
  // [8, 4] gives left 8, top 4, then 2 % 2 = 0 and 3 % 2 = 1: right 8, bottom 4.
  out = {sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
}

}  // namespace engine
