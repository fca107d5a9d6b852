/*
 * Keeps a registry of commands by name and runs a script against it line by line. Command objects
 * fill the registry as they are constructed; RunCommands trims each line, looks up its first word
 * and hands the rest over as Words, which checks arguments when they are asked for.
 */
#include "drive/commands.h"

#include <fmt/format.h>

#include <charconv>
#include <iomanip>
#include <map>
#include <sstream>

#include "engine/base/immortal.h"
#include "engine/reflect/value.h"

namespace drive {
namespace {

using engine::Exception;

struct Registration {
  std::string usage;
  void (*run)(Driver&, const Words&);
};

using Registry = std::map<std::string, Registration>;

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  return first == text.npos ? "" : text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// The whole word must be a finite number: "12px" and "inf" give nothing.
std::optional<float> ParseNumber(std::string_view text) {
  float number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

void RunCommand(Driver& driver, std::string_view line) {
  const std::string name(line.substr(0, line.find_first_of(" \t")));
  const Registry& commands = engine::Immortal<Registry>();
  const auto found = commands.find(name);
  if (found != commands.end()) return found->second.run(driver, Words(line.substr(name.size())));

  std::vector<std::string> known;
  for (const auto& [known_name, command] : commands) known.push_back(known_name);
  throw Exception(engine::UnknownName("command", name, std::move(known)));
}

}  // namespace

Words::Words(std::string_view text) : all_(Trimmed(text)) {
  std::istringstream stream(all_);
  for (std::string word; stream >> std::quoted(word);) words_.push_back(word);
}

const std::string& Words::operator[](size_t index) const {
  if (index >= size()) throw Exception("An argument is missing");
  return words_[index];
}

// Several words come back as typed, quotes included; a single one comes back without its quotes,
// and none throws.
const std::string& Words::all() const { return size() > 1 ? all_ : (*this)[0]; }

bool Words::IsNumber(size_t index) const { return index < size() && ParseNumber(words_[index]); }

float Words::Number(size_t index) const {
  if (const auto number = ParseNumber((*this)[index])) return *number;
  throw Exception(fmt::format("Expected a number, found '{}'", words_[index]));
}

Command::Command(std::string name, std::string usage, void (*run)(Driver&, const Words&)) {
  // The registry is made on first use, so commands in other sources can register during static
  // initialization in any order. A repeated name replaces the earlier entry.
  engine::Immortal<Registry>()[std::move(name)] = {std::move(usage), run};
}

void RunCommands(Driver& driver, std::istream& lines) {
  int number = 1;
  for (std::string text; std::getline(lines, text); ++number) {
    const std::string_view line = Trimmed(text);
    try {
      if (!line.empty() && !line.starts_with('#')) RunCommand(driver, line);
    } catch (const std::exception& error) {
      // Blank and comment lines are counted too, so the number matches the script.
      throw Exception(fmt::format("line {} ({}): {}", number, line, error.what()));
    }
    // Flushed after each line, so that a reader on a pipe sees the output before the next command
    // runs.
    std::fflush(stdout);
  }
}

std::string CommandHelp() {
  std::string help;
  for (const auto& [name, command] : engine::Immortal<Registry>())
    help += fmt::format("  {} {}\n", name, command.usage);
  return help;
}

}  // namespace drive
