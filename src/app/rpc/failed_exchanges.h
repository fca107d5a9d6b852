// The one log line of a failed exchange with the server, a call or a download: what failed, its attempt and why, as a
// warning, since each is tried again, or in a line of its own at error level; and, when one of its kind gets through
// after failures, how many had failed.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mochi {

class FailedExchanges {
 public:
  // `what` names the kind of exchange, by which its failures are counted; an empty reason is one that got through.
  // The reason must carry no key or ticket.
  void Note(std::string_view what, std::string_view reason);
  // As Note, with `line` as the error logged for a failure, its attempt after it.
  void NoteError(std::string_view what, std::string_view line);

 private:
  // The number of the attempt that failed, or 0 for one that got through.
  int Count(std::string_view what, bool failed);

  // Of each kind, those that failed since the last that did not.
  std::map<std::string, int, std::less<>> in_a_row_;
};

}  // namespace mochi
