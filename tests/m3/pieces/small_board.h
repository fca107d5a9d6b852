// A board of a few cells, written on one line: "r g / b #2". No new chips fall in unless a cell has a "+".
#pragma once

#include <regex>

#include "m3/board.h"
#include "m3/pieces/blocks/iblock.h"

namespace test {

class SmallBoard : public Board {
 public:
  explicit SmallBoard(const std::string& rows, const std::string& goals = kFarGoal) : Board(LevelOf(rows, goals)) {}

  void Start(const std::string& rows, const std::string& goals = kFarGoal) { Board::Start(LevelOf(rows, goals)); }

  static std::string Picture() { return std::regex_replace(Board::Picture(), std::regex(" - - - \\S+(?= /|$)"), ""); }

  // What is on the board, wherever it fell, in the order of the symbols.
  static std::string Remains() {
    std::istringstream picture(Picture());
    std::multiset<std::string> words(std::istream_iterator<std::string>(picture), {});
    for (const char* blank : {"e", "-", "/"}) words.erase(blank);
    return ::fmt::format("{}", ::fmt::join(words, " "));
  }

  static engine::Ref<mochi::IBlock> block(int x, int y) { return slot(x, y)->block(); }

 private:
  static constexpr char kFarGoal[] = "Pink: 99";

  // A bomb off to the right, out of the reach of blasts, keeps a board that has no move from being shuffled.
  static std::string LevelOf(const std::string& rows, const std::string& goals) {
    std::string level = "    goals: {" + goals + "}\n    board: |\n     ";
    std::istringstream words(rows);
    for (std::string word; words >> word;) {
      const bool is_plain = word == "-" || word.find('+') != word.npos;
      level += word == "/" ? " - - - -\n     " : " " + word + (is_plain ? "" : "!");
    }
    return level + " - - - *1!\n";
  }
};

}  // namespace test
