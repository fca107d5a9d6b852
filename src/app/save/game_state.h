// The saved game. A change only marks it; it is written once a frame at most, and never inside a transaction.
#pragma once

#include <string_view>

#include "core/prelude.h"
#include "core/semaphore.h"

namespace mochi {

class CheckedWorld;
class ExtensibleConfigs;
struct DataGame;

namespace GameState {

inline constexpr std::string_view PREFS_DATA_KEY = "data";
// Keeps a stored text that could not be read whole, or played, for whoever may want to rescue it.
inline constexpr std::string_view PREFS_BACKUP_KEY = "data_unreadable";
inline constexpr uint32_t PERIOD_REMOTE_SYNC_SEC = 30;

// A text that is cut or damaged is used as far as it reads, unless that leaves nothing to play. Either is logged.
enum class Decoded { Whole, InPart, Nothing };
// Counts the numbers that did not fit their fields into `misfit_numbers`, when it is given.
Decoded Decode(std::string_view text, DataGame& game, size_t* misfit_numbers = nullptr);

// Reads the stored game and lets it in through the world's gate (WorldGate). A game that the gate refuses is kept
// aside as one that cannot be read is, and its world is to come from the server.
void Init(const ExtensibleConfigs& configs);
bool is_first_time_playing();
// The record as the last write left it. It is the same object for the whole run.
DataGame& data();
// The record holds a game that was loaded or written, and not the empty one of a first run.
bool has_game();
// A game was stored but could not be read in any copy, and no game has taken its place yet: the server's world of
// this player is the one to take, without a question.
bool lost_save();
// For a start that finds other signs of a game that was stored here, such as its login key.
void NoteLostSave();
// The stored game was read, but cannot be played with these configs.
bool refused_save();

// Loads the stored game into the services.
void Load();
// Loads a world that came in through the gate into the services, and makes it the one to be saved, with the rows
// that this version does not know kept unshown.
void LoadFromState(const CheckedWorld& world);

void MarkNeedSave();
void SaveIfNeeded();

// Holds saving back. Disposing the last capture writes at once.
[[nodiscard]] SemaphoreCapture BeginTransaction();
bool transaction_in_progress();

// Stores the record as it stands, so that the version of a push outlives the run, and writes it at once: the server
// took the push when it answered, and a start that found the version before it would meet a conflict and take the
// server's copy over what was played since. Not once the save was deleted.
void StoreRemoteVersion();

// These push the record as it stands. Only a forced push ignores the time since the last one.
Routine TrySaveRemoteState(bool force);
Routine TryForceSave();
void ForceSave();

// Deletes all that is stored. The running game goes on, and stores itself again at its next change.
void NewGame();

// For shutdown, where routines that are torn down must not write a half-done step. Until the next game's Init.
void StopSaving();

}  // namespace GameState
}  // namespace mochi
