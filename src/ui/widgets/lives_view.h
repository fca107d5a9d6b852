// The counter of lives, with the time to the next one or to the end of unlimited play. A click offers more.
#pragma once

#include "engine/input/pointer_event.h"
#include "ui/view.h"

namespace engine {
class Label;
}

namespace mochi {

class Lives;

class LivesView : public View, public IPointerClickHandler {
 public:
  static void Describe(Description<LivesView>& d);

  // "59:59", and from an hour on "2h1m".
  static std::string FormatInfiniteTime(uint32_t seconds);

  void ShowBuyLives();
  void OnPointerClick(const PointerEvent& event) override { ShowBuyLives(); }

 private:
  struct ShownState {
    bool operator==(const ShownState&) const = default;

    bool infinite = false;
    bool can_buy = false;
    uint32_t amount = 0;
    uint32_t seconds = 0;
  };

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { m3_lives_ = nullptr; }
  void OnStep() override;
  ShownState ReadState() const;
  void Draw(const ShownState& state);

  Link<Button> button_add_;
  Link<Label> tf_amount_;
  Link<Label> tf_time_;
  Link<SceneObject> infinite_icon_;

  Link<Lives> m3_lives_;
  std::optional<ShownState> shown_state_;
};

}  // namespace mochi
