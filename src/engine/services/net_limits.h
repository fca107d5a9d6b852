// Every bound on the exchanges with the server, in one place: how long one may take, how much it may carry, and how
// much a list of data files may ask of the disk. docs/server.md names each of them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::NetLimits {

// The most bytes of a request or an answer: a world pushed or fetched, any answer that does not say how long it is.
inline constexpr int64_t kLargestBody = 16 << 20;

// What a server call waits for its answer, before the time that its bytes take.
inline constexpr double kCallSeconds = 10;
// What any other exchange may take before the time of its bytes, at the pace of a slow connection.
inline constexpr double kFloorSeconds = 30;
inline constexpr double kSlowBytesPerSecond = 8 * 1024;
// No exchange runs longer, whatever its size.
inline constexpr double kLongestSeconds = 600;
// To reach the server.
inline constexpr double kConnectSeconds = 15;
// An exchange through which not a byte has moved for so long ends.
inline constexpr long kStallSeconds = 60;
// Past the time that it has before its bytes, an exchange whose bytes, sent and received, come slower than this over
// such a stretch ends, whatever length its answer claims: a claim buys time only while its bytes keep coming.
inline constexpr double kPaceSeconds = 10;
inline constexpr double kSlowestBytesPerSecond = 1024;
// An exchange follows no more redirections.
inline constexpr long kMostRedirections = 8;

// A range of a download ends this far after its first byte, so it is one byte longer.
inline constexpr int32_t kChunkSize = 1 << 20;

// A list of data files names no more files, and no more bytes in all; no name of a file or a folder in it is longer,
// nor a path, nor does a path hold more folders.
inline constexpr size_t kMostListedFiles = 1000;
inline constexpr int64_t kMostListedBytes = 64 << 20;
inline constexpr size_t kLongestName = 255;
inline constexpr size_t kLongestPath = 1024;
inline constexpr size_t kDeepestPath = 16;

// A config that a downloaded patch makes is no longer than this: a few bytes of a patch can copy the whole base, so a
// short chain of them could otherwise fill any memory.
inline constexpr size_t kLargestPatchedConfig = 16 << 20;

// A text from the server, or a name from its list, is logged no longer than this.
inline constexpr size_t kLongestLoggedText = 500;

// The statistics client posts a line of events within the first, and a whole file of them within the second. A file
// of events is begun anew once it passes its size, and no more encoded events wait in memory for the disk.
inline constexpr double kStatsLineSeconds = 3;
inline constexpr double kStatsFileSeconds = 20;
inline constexpr uintmax_t kLargestStatsFile = 100 << 10;
inline constexpr size_t kMostStatsEventsHeld = 1000;

// A crash report goes to the server at most once in so many seconds, with no more of the log than its last characters.
inline constexpr double kCrashReportSeconds = 10;
inline constexpr int kCrashReportLogCharacters = 2048;

// The built-in server takes no statistics or log post longer than this, and keeps each log of them to about this size,
// with one older copy.
inline constexpr uintmax_t kLargestServerLog = 1 << 20;

}  // namespace engine::NetLimits
