// For store decor that the room shown has no surface for yet: what it needs, and an OK. Furniture opens it, not a
// level, so it offers none.
#pragma once

#include "config/conf_ref.h"
#include "ui/window.h"

namespace mochi {

struct ProtoUpgrade;

class NoSurfaceWindow : public Window {
 public:
  void Show(const ConfRef<ProtoUpgrade>& decor, std::string_view needs);

  int ZOrder() const override { return -10; }
};

}  // namespace mochi
