/*
 * Finds string literals in source text by plain searching, with no parser behind it. LoadCode
 * gathers the files, and the three searches walk each text and turn what they hit into values that
 * carry file and line. They differ in what they look for: FirstLiterals takes the exact text of a
 * call, CallLiterals a function name with an optional template argument, and PrefixedLiterals the
 * literals themselves, whatever surrounds them. They share ReadLiteral, which eats a literal off
 * the front of a view, so a caller can look at what follows it.
 */
#include "pack/code_literals.h"

#include "engine/services/files.h"
#include "pack/files.h"

namespace pack {
namespace {

// When only blanks are left, the search gives npos; the clamp to the size then empties the view
// instead of cutting past its end.
void SkipSpace(std::string_view& code) { code.remove_prefix(std::min(code.find_first_not_of(" \n"), code.size())); }

bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The literal's text, from its opening quote; `code` is left after the closing one.
std::string ReadLiteral(std::string_view& code) {
  std::string text;
  size_t at = 1;
  for (; at + 1 < code.size() && code[at] != '"'; ++at) {
    // A backslash is stepped over and the next character is taken as text, so \" does not end the
    // literal. Only \n is translated.
    const bool is_escape = code[at] == '\\';
    at += is_escape;
    text += is_escape && code[at] == 'n' ? '\n' : code[at];
  }
  // An unclosed literal can leave `at` on the last character or past it, hence the clamp.
  code.remove_prefix(std::min(at + 1, code.size()));
  return text;
}

// Joins adjacent literals, as the compiler does. Nothing when the argument is more than literals.
std::optional<std::string> ReadLiteralArgument(std::string_view code) {
  // Stays unset until a literal is met, which tells an empty literal from none.
  std::optional<std::string> text;
  for (SkipSpace(code); code.starts_with('"'); SkipSpace(code)) {
    if (!text) text.emplace();
    *text += ReadLiteral(code);
  }
  // A comma or bracket must follow: `"a" "b")` gives "ab", but `"a" + name)` gives nothing.
  return code.starts_with(',') || code.starts_with(')') ? text : std::nullopt;
}

engine::Value Located(std::string text, const CodeFile& file, size_t at) {
  const int line = 1 + std::ranges::count(std::string_view(file.text).substr(0, at), '\n');
  return engine::Value::Text(std::move(text), {engine::SourceLocation::Intern(file.name), line});
}

}  // namespace

std::vector<CodeFile> LoadCode(const PackContext& context) { return LoadCode(context.folders().code); }

std::vector<CodeFile> LoadCode(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<CodeFile> code;
  for (const engine::FolderEntry& entry : engine::ListFolder(root, engine::Depth::Whole)) {
    const fs::path& path = entry.path;
    if (entry.kind == engine::FileStatus::Kind::Folder) continue;
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    // A file that cannot be read is kept with an empty text, so the searches find nothing in it.
    code.push_back({path.lexically_relative(root.parent_path()), ReadFile(path).value_or("")});
  }
  std::ranges::sort(code, {}, &CodeFile::name);
  return code;
}

std::vector<engine::Value> FirstLiterals(const std::vector<CodeFile>& code, std::string_view call) {
  std::vector<engine::Value> literals;
  for (const CodeFile& file : code) {
    const std::string_view text = file.text;
    // Going on from one character past the match, not past the whole call, also finds calls nested
    // in its arguments.
    for (size_t at = text.find(call); at != text.npos; at = text.find(call, at + 1)) {
      std::optional<std::string> literal = ReadLiteralArgument(text.substr(at + call.size()));
      if (literal) literals.push_back(Located(std::move(*literal), file, at));
    }
  }
  return literals;
}

std::vector<LiteralCall> CallLiterals(const std::vector<CodeFile>& code, std::string_view function) {
  std::vector<LiteralCall> calls;
  for (const CodeFile& file : code) {
    const std::string_view text = file.text;
    for (size_t at = text.find(function); at != text.npos; at = text.find(function, at + 1)) {
      // Guards only the left side of the name; the demand for '<' or '(' right after it guards the
      // right. The test is skipped for a name that opens with a symbol, such as "->Play", where a
      // name is expected in front.
      if (at > 0 && IsNamePart(function.front()) && IsNamePart(text[at - 1])) continue;
      std::string_view rest = text.substr(at + function.size());
      std::string type_argument;
      if (rest.starts_with('<')) {
        // The first '>' closes the argument, so a nested one such as `Load<A<B>>(` leaves ">(" and
        // is passed over below.
        const size_t close = rest.find('>');
        if (close == rest.npos) continue;
        type_argument = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
      }
      if (!rest.starts_with('(')) continue;
      std::optional<std::string> literal = ReadLiteralArgument(rest.substr(1));
      if (literal) calls.push_back({Located(std::move(*literal), file, at), std::move(type_argument)});
    }
  }
  return calls;
}

std::vector<engine::Value> PrefixedLiterals(const std::vector<CodeFile>& code, std::string_view prefix) {
  const std::string opening = "\"" + std::string(prefix);
  std::vector<engine::Value> literals;
  for (const CodeFile& file : code) {
    const std::string_view text = file.text;
    for (size_t at = text.find(opening); at != text.npos; at = text.find(opening, at + 1)) {
      std::string_view before = text.substr(0, at);
      // Trims trailing blanks. If there is nothing but blanks, npos + 1 wraps to 0 and the whole
      // view goes.
      before.remove_suffix(before.size() - std::min(before.find_last_not_of(" \n") + 1, before.size()));
      std::string_view rest = text.substr(at);
      std::string literal = ReadLiteral(rest);
      SkipSpace(rest);
      // A backslash in front means that the quote is itself escaped inside another literal.
      const bool is_part = before.ends_with('+') || before.ends_with('\\') || rest.starts_with('+') ||
                           rest.starts_with('"') || literal.ends_with('/') || literal.find("{") != std::string::npos;
      if (!is_part) literals.push_back(Located(std::move(literal), file, at));
    }
  }
  return literals;
}

}  // namespace pack
