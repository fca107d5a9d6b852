// The commands that `mochi-drive` reads, one to a line. Each registers itself beside what it does:
//
//   const Command kWheel("wheel", "N", [](Driver& driver, const Words& words) { driver.Wheel(words.Number(0)); });
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace drive {

class Driver;

// What follows a command's name. Double quotes keep a word with spaces together. Asking for a word that is missing or
// of another form throws.
class Words {
 public:
  explicit Words(std::string_view text);

  size_t size() const { return words_.size(); }
  const std::string& operator[](size_t index) const;
  bool IsNumber(size_t index) const;
  float Number(size_t index) const;
  engine::Vec2 Point(size_t index) const { return {Number(index), Number(index + 1)}; }
  // All of them as one text, so that a command's only argument needs no quotes.
  const std::string& all() const;

 private:
  std::vector<std::string> words_;
  std::string all_;
};

struct Command {
  Command(std::string name, std::string usage, void (*run)(Driver&, const Words&));
};

// Skips blank lines and those that start with "#". Stops at the first command that fails, and throws with its line.
void RunCommands(Driver& driver, std::istream& lines);

// A line for each command.
std::string CommandHelp();

}  // namespace drive
