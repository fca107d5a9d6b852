/*
 * Writes a line to standard output for each click, changed value and new screen size, and ends the
 * run on Escape. Subscriptions made once at the start report the controls, while the size and the
 * key are looked at as each frame ends.
 */
#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/render/screen.h"
#include "engine/services/application.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"

namespace desktop {
namespace {

using namespace engine;

// Prints what is done to the controls below it, and quits on Escape, so that a script can check the real window.
class ControlReporter : public Component {
 public:
  void OnStart() override {
    for (const Ref<Button>& button : GetComponentsInChildren<Button>()) {
      // The name is copied here, so a control renamed later is still reported under its old name,
      // and one added later is not reported.
      button->on_click.Subscribe(this, [name = button->object()->name()] { Report(name, "clicked"); });
    }
    for (const Ref<Slider>& slider : GetComponentsInChildren<Slider>()) {
      slider->on_change.Subscribe(
          this, [name = slider->object()->name()](float value) { Report(name, fmt::format("at {:.2f}", value)); });
    }
    for (const Ref<InputField>& field : GetComponentsInChildren<InputField>()) {
      field->on_change.Subscribe(
          this, [name = field->object()->name()](const std::string& text) { Report(name, "reads " + text); });
    }
  }

  void OnEndOfFrame() override {
    const glm::ivec2 size(Screen::size());
    // The stored size starts at 0 by 0, so the first frame reports the real one.
    if (std::exchange(size_, size) != size) Report("screen", fmt::format("is {}x{}", size.x, size.y));
    if (!Input::WentDown(Key::Escape)) return;
    Report("Escape", "went down");
    Application::Quit();
  }

 private:
  static void Report(std::string_view subject, std::string_view what) {
    fmt::print("{} {}\n", subject, what);
    // Output into a pipe is held back in blocks; without the flush, a waiting script would not see
    // the line in time.
    std::fflush(stdout);
  }

  glm::ivec2 size_{0, 0};
};

REGISTER_COMPONENT(ControlReporter);

}  // namespace
}  // namespace desktop
