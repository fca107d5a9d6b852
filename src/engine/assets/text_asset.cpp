/*
 * Takes the text as it stands, by key or shorthand, or turns a tree into JSON text while reading.
 */
#include "engine/assets/text_asset.h"

#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"

namespace engine {

REGISTER_ASSET(TextAsset);

void TextAsset::Describe(Description<TextAsset>& d) {
  d.Field("text", &TextAsset::text_);
  d.Setter("json", [](TextAsset& asset, const Value& tree) { asset.text_ = ToJson(tree); });
  d.Shorthand("text");
}

}  // namespace engine
