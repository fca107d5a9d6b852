// Rows of a world that the game cannot show, such as those of a prototype that the content lacks, as a later version's
// are: each loader keeps them as they came and notes them here, and the load logs one line for all of them, with the
// first one and why, not one for each, however many a world holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mochi {

class UnshownRows {
 public:
  // `what` names the rows in the line, as "decor".
  explicit UnshownRows(std::string_view what) : what_(what) {}
  UnshownRows(const UnshownRows&) = delete;
  UnshownRows& operator=(const UnshownRows&) = delete;
  ~UnshownRows();

  void Note(uint32_t id, std::string_view why);

 private:
  std::string what_;
  size_t count_ = 0;
  uint32_t first_id_ = 0;
  std::string first_why_;
};

}  // namespace mochi
