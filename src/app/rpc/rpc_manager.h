// The game's client of its server, reached as `G::self->rpc`: the session, and one routine for each flow of calls.
// A flow whose name ends in Retry asks the player to try again until it gets through.
#pragma once

#include <memory>
#include <vector>

#include "app/save/world_check.h"
#include "core/prelude.h"

namespace mochi {

class HttpRPC;
class IRpc;
class RpcError;
struct NetResourceFile;
struct RemotePlayerResult;
struct RPC_LOGIN;
struct RPC_SAVE_WORLD;
enum class EnumRestoreWorldType : int32_t;
enum class EnumServerError : int32_t;

using RemoteResourceFiles = std::vector<NetResourceFile>;

class RpcManager : public Object {
 public:
  // Without `use_server` every flow ends at once.
  RpcManager(std::string gateway, bool use_server, std::string client_version);
  // Starts the transport on the root.
  void Start();

  // Queues the call at once, on the terms that every flow uses. The routine ends when the call has.
  Routine Call(Ref<IRpc> call);

  // Sets the clock and lists the data files. Never ends when the server refuses this version of the game.
  Routine SyncRemoteSysInfoRetry(std::shared_ptr<RemoteResourceFiles> files);
  // Sets the clock by the server's time, asking again a second after each failure until it has it.
  Routine SyncTime();
  static constexpr float kTimeRetrySeconds = 1;
  Routine CreateUserOnServerRetry(std::shared_ptr<RemotePlayerResult> player);
  // Logs in. A server that knows no player of the key, while the device holds the whole game, may have lost that
  // player: the game plays on without a session as the same player, and when the server says so again at the next
  // start, it becomes a new player of that server, with its own world, which it pushes at once. The player that it was
  // is kept, and at each start a server that knows that player again gets it back, with the device's world.
  Routine GetSessionTicketRetry(std::string persistent_ticket);
  // The preference that counts the starts in a row at which the server knew no player of the device's key, and the
  // count at which the server is known to have lost the player: one such answer may be a passing fault of the
  // server's, or a lie, and only the same answer at a later start as well tells.
  static constexpr std::string_view kRefusedStartsKey = "refused_login_starts";
  static constexpr int kRefusedStartsOfALostPlayer = 2;
  // No session at this start: the calls that need one end at once as failed.
  bool plays_without_a_session() const { return plays_without_a_session_; }
  // Says so to the player.
  static void TellOfNoSession();
  // Whether the last login's server said that it holds no world of the player, which the login did not push already
  // as it made the game known again.
  bool server_lacks_the_world() const { return server_lacks_the_world_; }

  // Pushes the saved game as it stands when its turn comes. On a conflict the server's world replaces the running one.
  Routine SaveWorld(std::shared_ptr<ErrorStatus> status, bool sync = false);
  Routine RestoreStateFromServer(EnumRestoreWorldType reason);
  Routine RestoreGameById(uint32_t player_id);
  // For a game whose saved game cannot be read: gives the server's world of the player whose key this is, once the
  // gate lets it in, or nothing when the server holds no world for that key. Asks to retry while the server fails, or
  // sends a world that the gate refuses.
  Routine RestoreLostGameRetry(std::string persistent_ticket, std::shared_ptr<std::optional<CheckedWorld>> world);

  Routine GetPendings();
  Routine ApplyPending(uint32_t id, Callback<bool> on_applied);

  // Links the game-service account to the player. Whatever comes of it, the game is then ready to start.
  Routine SaveGameService(std::string service_id, bool force, bool show_conn_error,
                          Callback<uint32_t> old_profile_cb = nullptr, Callback<bool> error_cb = nullptr);
  Routine ShowSelectionGameServiceProfile(std::string service_id, uint32_t old_plr_id);

  // Empty until the first login. Never log it.
  const std::string& ticket() const { return ticket_; }
  // Of the world as the server last stored it.
  uint32_t remote_state_version() const { return remote_state_version_; }
  void SetRemoteStateVersion(uint32_t version) { remote_state_version_ = version; }

 private:
  void OnRpcServerError(IRpc& call);
  void ShowRPCErrorMessage(EnumServerError error);
  void ShowUpdateWindow();

  void StartSession(const RPC_LOGIN& login);
  // Gives the starts in a row, this one counted once, at which the server knew no player of the key.
  int NoteRefusedStart();
  void PlayWithoutASession();
  void KeepAsAFormerPlayer();
  Routine LogInAsAFormerPlayer(std::shared_ptr<bool> back);
  Routine MakeKnownAgain();
  void PushAsANewPlayer();
  Routine OnSaveRemote(Ref<RPC_SAVE_WORLD> call, std::shared_ptr<ErrorStatus> status);
  void CompleteRemoteSave(uint32_t version);
  // Where an indicator of failed pushes would attach. The game has none.
  void ChangeRemoteSaveErrorStatus(bool has_error, std::string_view text) {}
  void HaltPushesForUpdate();
  Routine WaitForOtherPushes();
  Routine GetRestoredStateFromRemoteRetry(std::shared_ptr<ArrivingWorld> state, EnumRestoreWorldType type);
  // The server's world through the gate, to take the place of the running game. When the gate refuses it, the log says
  // why each time, and the player reads that the game on this device goes on: once in a run, as a server may offer it
  // again and again, unless `asked` by the player.
  enum class Asked { ByTheGame, ByThePlayer };
  WorldGate::Verdict Let(ArrivingWorld arriving, Asked asked = Asked::ByTheGame);
  // Whether a world that the server offers in place of this game's is a later one than this game's; logs when not.
  bool IsNewer(const DataGame& game) const;
  Routine ApplyStateBetweenPushes(CheckedWorld world);
  // Whether the world is one that a push sent and whose answer never came: the server took it after all.
  // Kept on the disk, so that a later run knows the world too.
  bool IsUnconfirmedPush(const DataWorld& world) const;
  void RememberPush(const DataWorld& world);

  const std::string gateway_;
  const bool use_server_;
  const std::string client_version_;
  const Ref<HttpRPC> rpc_;

  std::string persistent_ticket_;
  std::string ticket_;
  uint32_t remote_state_version_ = 0;
  bool in_remote_save_ = false;
  bool in_restoring_state_ = false;
  // The server wants a newer game, or holds one that only a later version can play: nothing more is pushed in this run.
  bool pushes_halted_ = false;
  bool showed_update_game_window_ = false;
  bool told_of_refused_world_ = false;
  bool server_lacks_the_world_ = false;
  bool plays_without_a_session_ = false;
  bool noted_refused_start_ = false;
  bool asked_for_former_players_ = false;
};

}  // namespace mochi
