#include "desktop/services/file_preferences.h"

#include <fmt/format.h>

#include <msgpack.hpp>

#include <limits>

#include "engine/base/engine_log.h"
#include "engine/scene/time.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
namespace EngineLog = engine::EngineLog;
using Entries = engine::Preferences::Entries;

// Gathers a burst of changes into one write, and leaves the write half of the promised second.
constexpr std::chrono::milliseconds kWriteDelay(500);
// A disk that failed is tried again at the next change, and after this in any case, until it takes the values.
constexpr std::chrono::seconds kRetryDelay(1);
constexpr double kNotDue = std::numeric_limits<double>::infinity();

double Seconds(std::chrono::duration<double> span) { return span.count(); }

// The file is one line with the checksum of the rest, then a MessagePack array of one map for each type of value.
template <class T>
using Table = std::map<std::string, T>;
using Tables = std::tuple<Table<int32_t>, Table<float>, Table<std::string>>;

std::string Encode(Entries entries) {
  Tables tables;
  for (auto& [key, entry] : entries) {
    std::visit([&]<class T>(T& value) { std::get<Table<T>>(tables).emplace(key, std::move(value)); }, entry);
  }
  msgpack::sbuffer buffer;
  msgpack::pack(buffer, tables);
  return std::string(buffer.data(), buffer.size());
}

Entries Decode(std::string_view payload) {
  Entries entries;
  std::apply([&](const auto&... table) { (entries.insert(table.begin(), table.end()), ...); },
             msgpack::unpack(payload.data(), payload.size())->as<Tables>());
  return entries;
}

}  // namespace

// A file that cannot be read at all may be sound, so that error ends the start instead of costing the saved game.
FilePreferences::FilePreferences(fs::path file) : file_(std::move(file), "mochi preferences 1 ", "preferences") {
  const bool was_stored = file_.Exists();
  const auto copy = file_.Load([&](std::string_view payload) {
    Restore(Decode(payload));
    good_payload_ = payload;
  });
  if (copy == engine::CheckedFile::Copy::Previous) {
    EngineLog::Warning("Using the previous copy of the preferences, " + file_.previous().string());
    changed_ = true;
    due_ = engine::Time::real_time() + Seconds(kWriteDelay);
  }
  lost_ = was_stored && copy == engine::CheckedFile::Copy::None;
  writer_ = std::jthread([this](std::stop_token stop) { WriteInBackground(stop); });
}

void FilePreferences::WriteIfDue() {
  if (std::scoped_lock lock(change_mutex_); !changed_ || engine::Time::real_time() < due_) return;
  Flush();
}

// The last chance to keep what changed while the disk refused it.
FilePreferences::~FilePreferences() {
  writer_.request_stop();
  writer_.join();
  Write(/*on_the_way_out=*/true);
}

void FilePreferences::OnChanged() {
  std::scoped_lock lock(change_mutex_);
  changed_ = true;
  ++changes_;
  due_ = std::min(due_, engine::Time::real_time() + Seconds(kWriteDelay));
  change_signal_.notify_one();
}

bool FilePreferences::Flush() { return Write(/*on_the_way_out=*/false); }

// A run of failures is logged where it starts and where it ends; a failure on the way out is logged within a run too,
// as what was kept for the next try is then lost.
bool FilePreferences::Write(bool on_the_way_out) {
  std::scoped_lock lock(write_mutex_);
  {
    std::scoped_lock change_lock(change_mutex_);
    if (!std::exchange(changed_, false)) return true;
    due_ = kNotDue;
  }
  const std::string_view when = on_the_way_out ? ", on the way out" : "";
  try {
    Store();
    if (std::exchange(failing_, false)) EngineLog::Warning(fmt::format("The preferences are stored again{}", when));
    NoteStored(nullptr);
  } catch (const std::exception& error) {
    if (on_the_way_out) {
      EngineLog::Error(
          fmt::format("Can't store the preferences on the way out, and what changed since they were "
                      "last stored is lost: {}",
                      error.what()));
    } else if (!std::exchange(failing_, true)) {
      EngineLog::Error(fmt::format("Can't store the preferences: {}", error.what()));
    }
    failing_ = true;
    NoteStored(&error);
    // The writer tries again, but not as a fresh change would have it.
    std::scoped_lock change_lock(change_mutex_);
    changed_ = true;
    due_ = engine::Time::real_time() + Seconds(kRetryDelay);
    change_signal_.notify_one();
  }
  return !failing_;
}

engine::Preferences::StoreStatus FilePreferences::store_status() const {
  std::scoped_lock lock(status_mutex_);
  return status_;
}

void FilePreferences::NoteStored(const std::exception* failure) {
  std::scoped_lock lock(status_mutex_);
  if (!failure || status_.failing) {
    status_.failing = failure != nullptr;
    return;
  }
  const auto* system = dynamic_cast<const std::system_error*>(failure);
  status_ = {.failing = true, .error = system ? system->code().value() : 0, .failed_runs = status_.failed_runs + 1};
}

void FilePreferences::Store() {
  std::string payload = Encode(Snapshot());
  file_.Store(payload, good_payload_ ? *good_payload_ : Encode({}));
  good_payload_ = std::move(payload);
}

void FilePreferences::WriteInBackground(std::stop_token stop) {
  while (true) {
    std::unique_lock lock(change_mutex_);
    change_signal_.wait(lock, stop, [this] { return changed_ && !engine::Time::is_clock_stepped(); });
    change_signal_.wait_for(lock, stop, kWriteDelay, [] { return false; });
    if (stop.stop_requested()) return;
    if (engine::Time::is_clock_stepped()) continue;
    const int64_t changes_seen = changes_;
    lock.unlock();
    if (FilePreferences::Flush()) continue;
    lock.lock();
    change_signal_.wait_for(lock, stop, kRetryDelay, [&] { return changes_ != changes_seen; });
  }
}

}  // namespace desktop
