// A component for clips to drive and call.
#pragma once

#include "engine/reflect/describe.h"
#include "engine/scene/component.h"

namespace test {

struct Dial : engine::Component {
  static void Describe(engine::Description<Dial>& d) {
    d.Field("level", &Dial::level);
    d.Field("color", &Dial::color);
    d.Method("Note", [](Dial& dial, const std::string& text) { dial.notes += text; });
    // DestroyNow takes effect within the call, so an event can remove the object while its player
    // is still working through the list.
    d.Method("Vanish", [](Dial& dial) { dial.owner().DestroyNow(); });
  }

  float level = 0;
  engine::Color color;
  std::string notes;
};

// Compares plain distance, so angles of -5 and 355 do not match.
MATCHER_P(IsNear, expected, "") { return engine::Distance(arg, expected) < 1e-3f; }

}  // namespace test
