// A text, or any bytes, in the resource store. A source gives it as it stands, or as `json:` and a tree.
#pragma once

#include <string>

#include "engine/assets/asset.h"

namespace engine {

class TextAsset : public Asset {
 public:
  static void Describe(Description<TextAsset>& d);

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
