// A `Picture` becomes a sprite, and a `PaintedTexture` a texture.
#include "engine/reflect/describe.h"
#include "pack/asset_baker.h"
#include "pack/paint/painter.h"

namespace pack::paint {
namespace {

using engine::Value;

// Moves the fields that are not the painter's from the source to the result.
void PassOn(std::initializer_list<const char*> keys, Value& source, Value& fields) {
  for (const char* key : keys) {
    if (source.Find(key)) fields.Set(key, source.Take(key));
  }
}

Value BakeTexture(const Value& whole_source) {
  Value source = whole_source, fields = Value::Map();
  PassOn({"repeats"}, source, fields);
  const Bitmap bitmap = Paint(engine::ReadValue<Picture>(source));
  fields.Set("width", Value::Number(bitmap.area().width()));
  fields.Set("height", Value::Number(bitmap.area().height()));
  fields.Set("pixels", Value::Text(ToBytes(bitmap)));
  return fields;
}

Value BakeSprite(const Value& whole_source) {
  Value source = whole_source, fields = Value::Map();
  PassOn({"pivot", "border", "pixels_per_unit"}, source, fields);
  if (const Value* density = source.Find("density")) fields.Set("density", *density);
  fields.Set("texture", BakeTexture(source));
  return fields;
}

const AssetBaker kPicture("Picture", "Sprite", BakeSprite);
const AssetBaker kPaintedTexture("PaintedTexture", "Texture", BakeTexture);

}  // namespace
}  // namespace pack::paint
