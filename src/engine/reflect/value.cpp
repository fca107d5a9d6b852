/*
 * Holds the tree of scalars, lists and maps that content is read into, and the errors that reading
 * it raises. A scalar stays text until one of the As methods converts it, so the caller decides
 * the type and a mismatch is reported then. Those failures go through FailExpected and Fail, which
 * throw a ContentError with the value's own source location. List elements and map entries share
 * one vector, where a map entry also carries its key.
 */
#include "engine/reflect/value.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <numeric>
#include <set>

#include "engine/base/immortal.h"

namespace engine {
namespace {

constexpr size_t kMostNamesListed = 60;

struct FileNames {
  std::mutex mutex;
  std::set<std::string, std::less<>> names;
};

// Counts the insertions, removals and replacements that turn one text into the other, keeping a
// single row of the usual table. "Opne" to "Open" costs 2, as a swap is two replacements. Case
// counts as a difference.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (const char letter : a) {
    size_t diagonal = row[0]++;
    for (size_t i = 1; i < row.size(); ++i) {
      // exchange hands back the cell's value from the previous row, which is the diagonal for the
      // next column.
      diagonal = std::exchange(row[i], std::min({row[i] + 1, row[i - 1] + 1, diagonal + (letter != b[i - 1])}));
    }
  }
  return row.back();
}

template <class Number, class... Base>
bool ParseWhole(std::string_view text, Number& number, Base... base) {
  // from_chars stops quietly at the first character it can't use, so the end is checked as well:
  // "12px" and an empty text both fail.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string_view SourceLocation::Intern(std::string_view file) {
  auto& files = Immortal<FileNames>();
  const std::lock_guard lock(files.mutex);
  // A set never moves its strings when it grows, so views handed out earlier stay valid. The same
  // file gives the same view.
  return *files.names.emplace(file).first;
}

ContentError::ContentError(const SourceLocation& where, std::string_view message)
    : Exception(where.file.empty() ? std::string(message) : fmt::format("{}:{}: {}", where.file, where.line, message)) {
}

std::string UnknownName(std::string_view what, std::string_view name, std::vector<std::string> known) {
  std::string message = fmt::format("unknown {} '{}'", what, name);
  if (known.empty()) return message + "; there are none";

  std::vector<std::pair<size_t, std::string>> by_likeness;
  // std::move is only a cast here, so EditDistance still sees the text whichever argument is
  // evaluated first.
  for (std::string& candidate : known) by_likeness.emplace_back(EditDistance(name, candidate), std::move(candidate));
  std::ranges::sort(by_likeness);
  const auto& [distance, nearest] = by_likeness.front();
  // Longer names may differ more: 3 letters allow a distance of 1, 4 letters allow 2. This must
  // come before the names are moved out below, since `nearest` refers to one of them.
  message += distance <= 1 + name.size() / 4 ? fmt::format("; did you mean '{}'?", nearest) : ".";

  const bool too_many = by_likeness.size() > kMostNamesListed;
  // The list is sorted by distance, so the 12 nearest remain. The set then puts them in
  // alphabetical order and drops names that several sources share.
  if (too_many) by_likeness.resize(12);
  std::set<std::string> listed;
  for (auto& entry : by_likeness) listed.insert(std::move(entry.second));
  return fmt::format("{} {}: {}", message, too_many ? "Nearest" : "Known", fmt::join(listed, ", "));
}

Value Value::Scalar(std::string text, SourceLocation where) {
  Value value(Kind::Scalar, where);
  value.text_ = std::move(text);
  return value;
}

Value Value::Text(std::string text, SourceLocation where) {
  Value value = Scalar(std::move(text), where);
  value.quoted_ = true;
  return value;
}

Value Value::Number(double number) { return Scalar(fmt::format("{}", number)); }

const std::string& Value::AsText() const {
  if (is_list() || is_map()) FailExpected("a text");
  return text_;
}

double Value::AsNumber() const {
  double number = 0;
  // from_chars also reads "inf" and "nan"; infinity is let through and NaN is refused.
  if (!ParseWhole(text_, number) || std::isnan(number)) FailExpected("a number");
  return number;
}

float Value::AsFloat() const {
  const double number = AsNumber();
  // 1e39 fits a double but not a float, so it is refused, while a written infinity passes.
  if (std::isfinite(number) && std::abs(number) > std::numeric_limits<float>::max()) FailExpected("a smaller number");
  return static_cast<float>(number);
}

int64_t Value::AsInteger(int64_t min, int64_t max) const {
  int64_t number = 0;
  const std::string_view text = text_;
  // from_chars takes no "0x" itself, so it is cut off: "0x1F" gives 31. "1.0" and "1e3" are not
  // whole numbers here.
  if (!(text.starts_with("0x") ? ParseWhole(text.substr(2), number, 16) : ParseWhole(text, number))) {
    FailExpected("a whole number");
  }
  if (number < min || number > max) FailExpected(fmt::format("a whole number from {} to {}", min, max));
  return number;
}

bool Value::AsBool() const {
  if (text_ != "true" && text_ != "false") FailExpected("true or false");
  return text_ == "true";
}

const std::vector<Value>& Value::AsList() const {
  // A null passes as well, so an entry left blank is accepted where a list is wanted.
  if (!is_list() && !is_null()) FailExpected("a list");
  return items_;
}

const std::vector<Value>& Value::AsMap() const {
  if (!is_map() && !is_null()) FailExpected("a map");
  return items_;
}

const Value* Value::Find(std::string_view key) const {
  // A linear search that gives the first match. The pointer leads into items_, so adding or taking
  // entries can invalidate it.
  const auto found = std::ranges::find(items_, key, &Value::key_);
  return is_map() && found != items_.end() ? &*found : nullptr;
}

// as_const picks the const overload; without it this would call itself forever.
Value* Value::Find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

const Value& Value::At(std::string_view key) const {
  const Value* entry = Find(key);
  if (!entry) Fail(fmt::format("'{}' is missing", key));
  return *entry;
}

Value& Value::Add(Value element) {
  // Drops a key left from the element's former place. To name the entry, call set_key on the
  // returned reference before adding more, as growth may move it.
  element.key_.clear();
  return items_.emplace_back(std::move(element));
}

Value& Value::Set(std::string key, Value value) {
  // The lookup must come before the key is moved. An existing entry is replaced in place and so
  // keeps its position.
  Value* existing = Find(key);
  value.key_ = std::move(key);
  return existing ? *existing = std::move(value) : items_.emplace_back(std::move(value));
}

Value Value::Take(std::string_view key) {
  Value* entry = Find(key);
  if (!entry) return {};
  // Moved out before erase shifts the later entries down over it. A missing key gives a null
  // Value.
  Value taken = std::move(*entry);
  items_.erase(items_.begin() + (entry - items_.data()));
  return taken;
}

void Value::Fail(std::string_view message) const { throw ContentError(where_, message); }

void Value::FailExpected(std::string_view expected) const {
  // Long texts are cut to 60 characters. The result reads like "width: expected a number, found
  // 'abc'".
  const std::string found = is_scalar() ? fmt::format("'{:.60}'", text_)
                            : is_list() ? fmt::format("a list of {}", items_.size())
                            : is_map()  ? "a map"
                                        : "nothing";
  Fail(fmt::format("{}{}expected {}, found {}", key_, key_.empty() ? "" : ": ", expected, found));
}

}  // namespace engine
