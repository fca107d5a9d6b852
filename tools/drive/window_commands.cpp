// Commands that put a window or a curtain on the screen, to be looked at.

#include "app/engine.h"
#include "app/g.h"
#include "config/store/extensible_configs.h"
#include "config/texts.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/reflect/codec.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_switching.h"
#include "ui/window_layer.h"
#include "ui/windows/story_windows.h"

namespace drive {
namespace {

using namespace mochi;

// G::engine is tested first, so that the progress is not asked for before the engine exists.
void WaitForStart(Driver& driver) {
  driver.Until([] { return G::engine && G::self->GetPreloaderProgress() >= 1; }, "the game to start");
}

// Looks the class up by its short type name among those with a template path, and throws if none
// bears it. The wait comes first because G::windows is used right after it.
Ref<Window> CreateWindow(Driver& driver, const std::string& class_name) {
  WaitForStart(driver);
  for (const auto& [window_class, path] : TemplatePathAttribute::all()) {
    if (ShortTypeName(window_class) == class_name) return G::windows->GetOrCreateWindow(window_class);
  }
  Error::Throw(Format("There is no window class '{0}'", class_name));
}

// A window that takes arguments shows what its template holds.
void OpenWindow(Driver& driver, const Words& words) {
  const Ref<Window> window = CreateWindow(driver, words[0]);
  // The optional second word names a localized text whose strings replace the template's. It is
  // meant for a ClickableTextWindow, and is set before the window shows.
  if (words.size() > 1)
    window.As<ClickableTextWindow>()->WithText(Engine::conf().Get<ConfLocalizedText>(words[1])->strings);
  window->Show();
}

void DropCurtain(Driver& driver, const Words& words) {
  WaitForStart(driver);
  const auto kind = ReadValue<EnumSwitchScreenType>(Value::Scalar(words[0]));
  // The curtain runs as a routine of the game, with an empty hint when no second word is given.
  G::self->StartRoutine(G::engine->screen_manager->CreateScreenSwitch(kind)->Show(words.size() > 1 ? words[1] : ""));
}

const Command kWindow("window", "CLASS [PAGES_ID]", OpenWindow);
const Command kCurtain("curtain", "KIND [HINT_ID]", DropCurtain);

}  // namespace
}  // namespace drive
