/*
 * Turns a screen's aspect into an orthographic size from three sources in turn: the iPhone X case,
 * which goes by the field's height, then the first near match in the table, then a default that
 * grows for narrow screens.
 */
#include "m3/flow/start/camera_size_director.h"

#include "core/values.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/field/field_profile.h"

namespace mochi {

REGISTER_COMPONENT(CameraSizeDirector);

void CameraSizeForAspect::Describe(Description<CameraSizeForAspect>& d) {
  d.Field("aspect", &CameraSizeForAspect::aspect);
  d.Field("orthographic_size", &CameraSizeForAspect::orthographic_size);
}

void CameraSizeDirector::Describe(Description<CameraSizeDirector>& d) {
  d.Field("default_size", &CameraSizeDirector::default_size);
  d.Field("min_half_width", &CameraSizeDirector::min_half_width);
  d.Field("sizes", &CameraSizeDirector::sizes);
}

float CameraSizeDirector::GetSizeForAspect(float aspect) {
  const auto is_it = [aspect](float known) { return NumberExtensions::IsAboutEqual(aspect, known, 0.01f); };
  if (is_it(IPHONE_X_ASPECT)) return GetSizeForIPhoneX();
  const auto found = std::ranges::find_if(sizes, is_it, &CameraSizeForAspect::aspect);
  // An orthographic size is half the visible height, so a half width divided by the aspect gives
  // the size that shows it: a min_half_width of 3 at aspect 0.5 asks for 6, which beats a default
  // of 3.75.
  return found == sizes.end() ? std::max(default_size, min_half_width / aspect) : found->orthographic_size;
}

float CameraSizeDirector::GetSizeForIPhoneX() {
  // Reads the current field, so FieldAssistant::main and its profile must be set before this
  // aspect is asked about.
  switch (FieldAssistant::main->field_profile->height) {
    case 8: return 4;
    case 9: return 4.5f;
    default: return default_size = kUsualSize;
  }
}

}  // namespace mochi
