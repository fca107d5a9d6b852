#include "pack/code_literals.h"

#include "pack/files.h"

namespace pack {
namespace {

void SkipSpace(std::string_view& code) { code.remove_prefix(std::min(code.find_first_not_of(" \n"), code.size())); }

// Joins adjacent literals, as the compiler does. Nothing when the argument is more than literals.
std::optional<std::string> ReadLiteralArgument(std::string_view code) {
  std::optional<std::string> text;
  for (SkipSpace(code); code.starts_with('"'); SkipSpace(code)) {
    if (!text) text.emplace();
    size_t at = 1;
    for (; at + 1 < code.size() && code[at] != '"'; ++at) {
      const bool is_escape = code[at] == '\\';
      at += is_escape;
      *text += is_escape && code[at] == 'n' ? '\n' : code[at];
    }
    code.remove_prefix(std::min(at + 1, code.size()));
  }
  return code.starts_with(',') || code.starts_with(')') ? text : std::nullopt;
}

}  // namespace

std::vector<CodeFile> LoadCode(const PackContext& context) {
  namespace fs = std::filesystem;
  const fs::path& root = context.folders().code;
  std::vector<CodeFile> code;
  if (!fs::is_directory(root)) return code;
  for (const fs::path& path : fs::recursive_directory_iterator(root)) {
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    code.push_back({path.lexically_relative(root.parent_path()), ReadFile(path).value_or("")});
  }
  std::ranges::sort(code, {}, &CodeFile::name);
  return code;
}

std::vector<engine::Value> FirstLiterals(const std::vector<CodeFile>& code, std::string_view call) {
  std::vector<engine::Value> literals;
  for (const CodeFile& file : code) {
    const std::string_view text = file.text;
    for (size_t at = text.find(call); at != text.npos; at = text.find(call, at + 1)) {
      const std::optional<std::string> literal = ReadLiteralArgument(text.substr(at + call.size()));
      if (!literal) continue;
      const int line = 1 + std::ranges::count(text.substr(0, at), '\n');
      literals.push_back(engine::Value::Text(*literal, {engine::SourceLocation::Intern(file.name), line}));
    }
  }
  return literals;
}

}  // namespace pack
