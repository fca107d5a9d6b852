// Preferences in one file, which a thread of their own replaces soon after each change.
// While the clock moves only with the frames, the thread stands aside and its owner calls WriteIfDue on each frame.
//
// The last good version is kept beside it as "<name>.previous". A damaged file is moved aside as "<name>.damaged-N".
#pragma once

#include <condition_variable>
#include <filesystem>
#include <limits>
#include <thread>

#include "engine/services/checked_file.h"
#include "engine/services/preferences.h"

namespace desktop {

class FilePreferences : public engine::Preferences {
 public:
  explicit FilePreferences(std::filesystem::path file);
  ~FilePreferences() override;

  bool Flush() override;
  bool lost_stored_values() const override { return lost_; }
  StoreStatus store_status() const override;

  // Writes what changed once the game's clock says the delay since the change, or since a failed try, has passed.
  // While that clock moves only with the frames, so that a run repeats, each write comes on the first frame that is
  // as long after its change as play would have it, and that frame sees how it went, however fast or slow the frames
  // go on the device.
  void WriteIfDue();

 private:
  void OnChanged() override;
  bool Write(bool on_the_way_out);
  void Store();
  // Null when the values were stored.
  void NoteStored(const std::exception* failure);
  void WriteInBackground(std::stop_token stop);

  const engine::CheckedFile file_;

  std::mutex change_mutex_;
  std::condition_variable_any change_signal_;
  bool changed_ = false;
  int64_t changes_ = 0;                                   // Counts the changes, and not the writes that failed.
  double due_ = std::numeric_limits<double>::infinity();  // When the next write is due, on the game's clock.

  std::mutex write_mutex_;
  std::optional<std::string> good_payload_;  // What was last read or written whole.
  bool failing_ = false;
  bool lost_ = false;  // Neither copy could be read, and at least one was there.

  mutable std::mutex status_mutex_;
  StoreStatus status_;

  std::jthread writer_;
};

}  // namespace desktop
