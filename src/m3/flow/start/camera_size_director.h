// Picks the board camera's size for the screen's shape.
#pragma once

#include "core/prelude.h"

namespace mochi {

struct CameraSizeForAspect {
  static void Describe(Description<CameraSizeForAspect>& d);

  std::string ToString() const { return Format("{0} -> {1}", aspect, orthographic_size); }

  float aspect = 0;
  float orthographic_size = 0;
};

class CameraSizeDirector : public Component {
 public:
  static constexpr float IPHONE_X_ASPECT = 2.16f;

  static void Describe(Description<CameraSizeDirector>& d);

  float GetSizeForAspect(float aspect);

  float default_size = kUsualSize;
  float min_half_width = 0;  // Enlarges the default in a narrow window, which no table could list.
  std::vector<CameraSizeForAspect> sizes{{1.33f, 5}};

 private:
  static constexpr float kUsualSize = 3.75f;

  float GetSizeForIPhoneX();
};

}  // namespace mochi
