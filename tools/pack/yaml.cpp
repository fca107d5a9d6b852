/*
 * Builds a tree of Values from the events that yaml-cpp sends while it parses. The builder keeps a
 * stack of the lists and maps still open; a finished value goes into the innermost one, or becomes
 * the root when none is open. Each value gets the file and line it came from, and parser errors
 * are turned into ContentErrors with the same kind of location. The raw text is searched for
 * unquoted colours before parsing, since the parser drops comments.
 */
#include "pack/yaml.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <map>
#include <optional>
#include <sstream>

#include "pack/files.h"

namespace pack {
namespace {

using engine::ContentError;
using engine::SourceLocation;
using engine::Value;

class ValueBuilder : public YAML::EventHandler {
 public:
  // Keeps only a view of the name, which must outlive the builder.
  explicit ValueBuilder(std::string_view file) : file_(file), root_(Value::Kind::Null, {file, 1}) {}

  Value TakeRoot() { return std::move(root_); }

  void OnDocumentStart(const YAML::Mark& mark) override {
    // A root that is no longer null was delivered by an earlier document.
    if (!root_.is_null()) throw ContentError(At(mark), "a file holds one document");
  }
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    Deliver(Value(Value::Kind::Null, At(mark)), anchor);
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    // An anchor is recorded when its value is complete. In `&a [*a]` the list is still open when
    // the alias arrives, so it is not found.
    if (!anchored_.contains(anchor)) throw ContentError(At(mark), "a value cannot contain itself");
    Deliver(anchored_[anchor], YAML::NullAnchor);
  }
  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& text) override {
    // yaml-cpp gives plain scalars the tag "?" and quoted ones "!", so 5 becomes a Scalar and "5"
    // a Text.
    Deliver(tag == "?" ? Value::Scalar(text, At(mark)) : Value::Text(text, At(mark)), anchor);
  }

  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    open_.push_back({Value::List(At(mark)), anchor});
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    open_.push_back({Value::Map(At(mark)), anchor});
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapEnd() override { Close(); }

 private:
  struct Container {
    Value value;
    YAML::anchor_t anchor;
    std::optional<Value> key;  // Waiting for its value.
  };

  SourceLocation At(const YAML::Mark& mark) const { return {file_, mark.line + 1}; }

  void Close() {
    // Must leave the stack before it is delivered, or it would be put into itself and not into its
    // parent.
    Container finished = std::move(open_.back());
    open_.pop_back();
    Deliver(std::move(finished.value), finished.anchor);
  }

  void Deliver(Value value, YAML::anchor_t anchor) {
    // Copied before the value is moved away below, and before a map gives it the line of its key.
    if (anchor != YAML::NullAnchor) anchored_[anchor] = value;
    if (open_.empty()) {
      root_ = std::move(value);
      return;
    }
    Container& container = open_.back();
    if (container.value.is_list()) {
      container.value.Add(std::move(value));
    } else if (!container.key) {
      // In a map the events alternate between key and value. With no key waiting, this value is a
      // key; it is checked at once, so the error points at the second use.
      if (container.value.Find(value.AsText())) value.Fail("'" + value.AsText() + "' is given twice");
      container.key = std::move(value);
    } else {
      value.set_where(container.key->where());
      container.value.Add(std::move(value)).set_key(container.key->AsText());
      container.key.reset();
    }
  }

  std::string_view file_;
  Value root_;
  std::vector<Container> open_;
  std::map<YAML::anchor_t, Value> anchored_;
};

// YAML takes `color: #FFF4E0` for a comment, which would leave the field at its default without a word.
void RejectBareColors(std::string_view text, std::string_view file) {
  // Six hex digits must follow the '#', so `: #FFF4E0` is refused and `: # a note` passes. Longer
  // colours are caught by their first six digits.
  for (size_t at = text.find(": #"); at != text.npos; at = text.find(": #", at + 1)) {
    const std::string_view rest = text.substr(at + 3, 6);
    if (rest.size() < 6 || rest.find_first_not_of("0123456789abcdefABCDEF") != rest.npos) continue;
    const int line = 1 + static_cast<int>(std::ranges::count(text.substr(0, at), '\n'));
    throw ContentError({file, line}, "a colour needs quotes, or it is a comment");
  }
}

}  // namespace

Value ParseYaml(std::string_view text, std::string_view file_name) {
  // The locations need a name that outlives this call, and LoadYaml passes a temporary string.
  const std::string_view file = SourceLocation::Intern(file_name);
  RejectBareColors(text, file);
  std::istringstream stream{std::string(text)};
  ValueBuilder builder(file);
  try {
    YAML::Parser parser(stream);
    // Goes on after the first document, so that a second one reaches OnDocumentStart and is
    // refused there.
    while (parser.HandleNextDocument(builder)) {
    }
  } catch (const YAML::Exception& error) {
    // yaml-cpp counts lines from 0.
    throw ContentError({file, error.mark.line + 1}, error.msg);
  }
  return builder.TakeRoot();
}

Value LoadYaml(const std::filesystem::path& file) {
  const auto text = ReadFile(file);
  if (!text) throw ContentError({}, "Cannot read " + file.string());
  return ParseYaml(*text, file.string());
}

}  // namespace pack
