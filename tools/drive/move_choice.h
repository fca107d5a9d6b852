// Which move on the running board does most for its goals. It looks one move ahead, as a casual player does.
#pragma once

#include <optional>

#include "m3/core/grid/int2.h"

namespace mochi {
class SessionAssistant;
}

namespace drive {

struct BoardMove {
  bool is_tap() const { return from == to; }

  mochi::int2 from;
  mochi::int2 to;
};

std::optional<BoardMove> ChooseMove(const mochi::SessionAssistant& session);

}  // namespace drive
