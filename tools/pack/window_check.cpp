// Each window class must name a template whose root carries that very class.

#include "pack/pack_step.h"
#include "ui/window.h"

namespace pack {
namespace {

using namespace mochi;

void CheckWindowTemplates(PackContext& context) {
  for (const auto& [window_class, path] : TemplatePathAttribute::all()) {
    const Ref<Template> source = Assets::Load<Template>(path);
    const Window* window = source ? source->root()->GetComponent<Window>().get() : nullptr;
    if (window && window_class == typeid(*window)) continue;
    context.Report(Format(source ? "the template '{1}' has no {0} on its root" : "{0} names no template: '{1}'",
                          ShortTypeName(window_class), path));
  }
}

const PackStep kWindowTemplates("window templates", PackStage::Checks, CheckWindowTemplates);

}  // namespace
}  // namespace pack
