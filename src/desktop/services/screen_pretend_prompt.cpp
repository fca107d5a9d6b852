/*
 * Shows each question in a window made from a template and passes the player's choice to the
 * asker's callback. Ask fills the window and gives it the callback; the window's methods answer
 * through Close, which then destroys it. The prompt keeps links to its windows only to silence
 * them when it is destroyed first.
 */
#include "desktop/services/screen_pretend_prompt.h"

#include "engine/assets/template.h"
#include "engine/base/engine_log.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text/label.h"

namespace desktop {

using namespace engine;

class PretendWindow : public Component {
 public:
  static void Describe(Description<PretendWindow>& d) {
    d.Field("title", &PretendWindow::title).Required();
    d.Field("detail", &PretendWindow::detail).Required();
    // Close is private, so the methods reach it through lambdas written inside the class.
    d.Method("Succeed", [](PretendWindow& window) { window.Close(PretendOutcome::Succeed); });
    d.Method("Fail", [](PretendWindow& window) { window.Close(PretendOutcome::Fail); });
    d.Method("Cancel", [](PretendWindow& window) { window.Close(PretendOutcome::Cancel); });
  }

  // The answer comes even when the window goes with its scene.
  void OnDestroy() override { Answer(PretendOutcome::Cancel); }

  Link<Label> title;
  Link<Label> detail;
  std::function<void(PretendOutcome)> on_choice;

 private:
  void Close(PretendOutcome outcome) {
    // Answer before destroying: OnDestroy would otherwise have a callback left to tell Cancel,
    // even after Succeed.
    Answer(outcome);
    object()->Destroy();
  }

  void Answer(PretendOutcome outcome) {
    // The callback is emptied before it is called, so it runs at most once, even if it leads back
    // here.
    if (on_choice) std::exchange(on_choice, nullptr)(outcome);
  }
};

REGISTER_COMPONENT(PretendWindow);

ScreenPretendPrompt::~ScreenPretendPrompt() {
  for (const Link<PretendWindow>& window : windows_) {
    // A window may outlive the prompt; without its callback, its OnDestroy then tells nobody.
    if (window) window->on_choice = nullptr;
  }
}

void ScreenPretendPrompt::Ask(std::string title, std::string detail, std::function<void(PretendOutcome)> on_choice) {
  Ref<PretendWindow> window;
  Guarded([&] { window = Instantiate("desktop/pretend")->GetComponent<PretendWindow>(); });
  // With no window to ask in, the caller still gets an answer.
  if (!window) return on_choice(PretendOutcome::Fail);
  window->title->set_text(std::move(title));
  window->detail->set_text(std::move(detail));
  window->on_choice = std::move(on_choice);
  // Links that have become null go first, so they do not pile up over many questions.
  std::erase(windows_, nullptr);
  windows_.push_back(window);
}

}  // namespace desktop
