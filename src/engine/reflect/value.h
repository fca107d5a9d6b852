// A tree of texts, lists and ordered maps that remembers where it was written: what YAML and JSON are read into.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/exception.h"

namespace engine {

struct SourceLocation {
  std::string_view file;  // From Intern.
  int line = 0;

  // A copy of the name that is never freed.
  static std::string_view Intern(std::string_view file);
};

// A mistake in content. It reads "file:line: message" when the place is known.
class ContentError : public Exception {
 public:
  ContentError(const SourceLocation& where, std::string_view message);
};

// "unknown field 'colour'; did you mean 'color'? Known: color, size".
std::string UnknownName(std::string_view what, std::string_view name, std::vector<std::string> known);

class Value {
 public:
  enum class Kind : uint8_t { Null, Scalar, List, Map };

  Value() = default;
  explicit Value(Kind kind, SourceLocation where = {}) : where_(where), kind_(kind) {}

  // A scalar that was written bare, and so may be a number or a truth value.
  static Value Scalar(std::string text, SourceLocation where = {});
  // A scalar that is certainly a text. It may hold any bytes.
  static Value Text(std::string text, SourceLocation where = {});
  static Value Number(double number);
  static Value List(SourceLocation where = {}) { return Value(Kind::List, where); }
  static Value Map(SourceLocation where = {}) { return Value(Kind::Map, where); }

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_scalar() const { return kind_ == Kind::Scalar; }
  bool is_list() const { return kind_ == Kind::List; }
  bool is_map() const { return kind_ == Kind::Map; }
  bool is_quoted() const { return quoted_; }

  // The name under which a map holds this value.
  const std::string& key() const { return key_; }
  void set_key(std::string key) { key_ = std::move(key); }
  const SourceLocation& where() const { return where_; }
  void set_where(SourceLocation where) { where_ = where; }

  // Each of these fails on a value of another form. Null passes for an empty text, list or map.
  const std::string& AsText() const;
  double AsNumber() const;
  float AsFloat() const;
  int64_t AsInteger(int64_t min = INT64_MIN, int64_t max = INT64_MAX) const;
  bool AsBool() const;
  const std::vector<Value>& AsList() const;
  const std::vector<Value>& AsMap() const;

  // A list's elements or a map's entries, in order.
  const std::vector<Value>& items() const { return items_; }
  std::vector<Value>& items() { return items_; }

  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  // Fails when the key is missing.
  const Value& At(std::string_view key) const;

  Value& Add(Value element);
  // An existing entry keeps its place.
  Value& Set(std::string key, Value value);
  // Removes an entry and returns it; null when there was none.
  Value Take(std::string_view key);

  [[noreturn]] void Fail(std::string_view message) const;
  // "size: expected a number, found 'big'".
  [[noreturn]] void FailExpected(std::string_view expected) const;

  // Runs code that knows nothing of sources, and gives what it throws this value's place.
  template <class Action>
  void Blame(const Action& action) const {
    try {
      action();
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& error) {
      Fail(error.what());
    }
  }

 private:
  std::string key_;
  std::string text_;
  std::vector<Value> items_;
  SourceLocation where_;
  Kind kind_ = Kind::Null;
  bool quoted_ = false;
};

}  // namespace engine
