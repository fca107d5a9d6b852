/*
 * Converts between JSON text and Values by walking either tree recursively. Numbers and booleans
 * travel as unquoted scalars and strings as quoted ones, which is how the way back tells 5 from
 * "5".
 */
#include "engine/reflect/json.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxDepth = 100;

Value ToValue(const Json& json) {
  if (json.is_null()) return {};
  if (json.is_string()) return Value::Text(json.get<std::string>());
  if (json.is_primitive()) return Value::Scalar(json.dump());

  Value value = json.is_array() ? Value::List() : Value::Map();
  for (const auto& [key, item] : json.items()) {
    Value& added = value.Add(ToValue(item));
    // Add clears the key, so it is set afterwards. For an array, items() gives indexes as keys,
    // which are left out.
    if (value.is_map()) added.set_key(key);
  }
  return value;
}

Json FromValue(const Value& value) {
  if (value.is_null()) return nullptr;
  if (value.is_scalar()) {
    // An unquoted scalar is tried as JSON without exceptions. `1.5` and `true` become literals;
    // `hello`, `inf` and `null` stay strings.
    const Json literal = value.is_quoted() ? Json() : Json::parse(value.AsText(), nullptr, false);
    return literal.is_number() || literal.is_boolean() ? literal : Json(value.AsText());
  }
  Json json = value.is_list() ? Json::array() : Json::object();
  for (const Value& item : value.items()) (value.is_list() ? json.emplace_back() : json[item.key()]) = FromValue(item);
  return json;
}

}  // namespace

Value ParseJson(std::string_view json) {
  const auto limit_depth = [](int depth, Json::parse_event_t, Json&) {
    // Stops the parse before ToValue would recurse too far. The ContentError is no
    // Json::exception, so it passes the catch below unchanged.
    if (depth > kMaxDepth) throw ContentError({}, "JSON is nested too deeply");
    return true;
  };
  try {
    return ToValue(Json::parse(json, limit_depth));
  } catch (const Json::exception& error) {
    throw ContentError({}, error.what());
  }
}

std::string ToJson(const Value& value, bool indented) {
  // Bytes that are not valid UTF-8 are replaced, where dump would throw by default.
  return FromValue(value).dump(indented ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
