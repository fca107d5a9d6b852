// Rows from outside that the game cannot show or take, such as those of a prototype that the content lacks, as a later
// version's are, or grants that it cannot pay: each reader keeps them as they came and notes them here, and logs one
// line for all of them, with the first one and why, not one for each, however many come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mochi {

class UnshownRows {
 public:
  // `what` names the rows in the line, as "decor", and `fate` says what becomes of them.
  explicit UnshownRows(std::string_view what, std::string_view fate = "are kept as they came and not shown")
      : what_(what), fate_(fate) {}
  UnshownRows(const UnshownRows&) = delete;
  UnshownRows& operator=(const UnshownRows&) = delete;
  ~UnshownRows();

  void Note(uint32_t id, std::string_view why);

 private:
  std::string what_;
  std::string fate_;
  size_t count_ = 0;
  uint32_t first_id_ = 0;
  std::string first_why_;
};

}  // namespace mochi
