/*
 * Reads a controller from its written form and finds its parameters and layers by name. The layers
 * come either from a 'layers' map or, for a controller of one layer, from fields written beside
 * the parameters; these gather in only_layer_ until everything else is read. Whatever adds to
 * layers_ adds to layer_keys_ as well, because FindLayer relies on equal indices.
 */
#include "engine/animation/animator_controller.h"

#include <zlib.h>

#include "engine/animation/layer_reader.h"
#include "engine/animation/source_text.h"
#include "engine/reflect/describe.h"

namespace engine {
namespace {

template <class Named>
int IndexOf(const std::vector<Named>& all, std::string_view name) {
  const auto found = std::ranges::find(all, name, &Named::name);
  return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

// FNV-1a: no table to fetch, and names are short.
uint32_t KeyOf(std::string_view name) {
  uint32_t key = 2166136261u;
  // Without the cast, a char beyond ASCII could be negative and would give another key where char
  // is signed.
  for (const char c : name) key = (key ^ static_cast<uint8_t>(c)) * 16777619u;
  return key;
}

// The first of that name, as `IndexOf` finds it.
template <class Named>
int IndexOf(const std::vector<Named>& all, const std::vector<uint32_t>& keys, std::string_view name) {
  const uint32_t key = KeyOf(name);
  for (size_t i = 0; i < keys.size(); ++i) {
    // Different names can share a key, so the name itself decides; the key only spares most string
    // comparisons.
    if (keys[i] == key && all[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int32_t NameHash(std::string_view name) {
  // The cast keeps the bits, so a hash can be negative: "a" has the CRC 0xE8B7BE43, which becomes
  // -390611389.
  return static_cast<int32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(name.data()), name.size()));
}

int AnimatorLayer::FindState(std::string_view state) const { return IndexOf(states, state); }

REGISTER_ASSET(AnimatorController);

void AnimatorController::Describe(Description<AnimatorController>& d) {
  d.Field("unscaled_time", &AnimatorController::unscaled_time_);
  d.Setter("parameters", &AnimatorController::ReadParameters);
  d.Setter("layers", &AnimatorController::ReadLayers);
  // Keys not described above land here. Whether they are a layer's fields or mistakes is known
  // only once reading is over, so ReadOnlyLayer decides.
  d.OtherKeys([](AnimatorController& controller, const Value& entry) {
    controller.only_layer_.set_where(entry.where());
    controller.only_layer_.Set(entry.key(), entry);
  });
  d.AfterRead(&AnimatorController::ReadOnlyLayer);
}

int AnimatorController::FindParameter(std::string_view name) const { return IndexOf(parameters_, name); }
int AnimatorController::FindLayer(std::string_view name) const { return IndexOf(layers_, layer_keys_, name); }

// Each is a type, which its first value may follow: "float 0.5".
void AnimatorController::ReadParameters(const Value& source) {
  for (const Value& entry : source.AsMap()) {
    const std::vector<std::string_view> words = SourceText::Split(entry.AsText(), " ");
    if (words.empty() || words.size() > 2) entry.FailExpected("float, int, bool or trigger, and perhaps a value");
    const auto word = [&](size_t index) { return Value::Scalar(std::string(words[index]), entry.where()); };

    // "float 0.5" gives an initial value of 0.5 and "bool true" gives 1; a type alone leaves it at
    // 0.
    AnimatorParameter parameter{entry.key(), ReadValue<ParameterType>(word(0))};
    if (words.size() == 2)
      parameter.initial = parameter.type == ParameterType::Bool ? word(1).AsBool() : word(1).AsNumber();
    parameters_.push_back(std::move(parameter));
  }
}

void AnimatorController::ReadLayers(const Value& source) {
  for (const Value& entry : source.AsMap()) {
    layers_.push_back(ReadAnimatorLayer(entry, *this));
    layer_keys_.push_back(KeyOf(layers_.back().name));
  }
}

void AnimatorController::ReadOnlyLayer() {
  // The exchange leaves only_layer_ an empty map, so the gathered values are not kept with the
  // asset.
  Value source = std::exchange(only_layer_, Value::Map());
  if (layers_.empty()) {
    // With no layers read, the gathered fields become one layer under this key, even if there are
    // none of them.
    source.set_key("Base Layer");
    layers_.push_back(ReadAnimatorLayer(source, *this));
    layer_keys_.push_back(KeyOf(layers_.back().name));
  } else if (!source.items().empty()) {
    // Beside real layers a gathered field has no place, and the first one is reported.
    const Value& stray = source.items().front();
    stray.Fail(UnknownName("field beside 'layers'", stray.key(), {"parameters", "unscaled_time"}));
  }
}

}  // namespace engine
