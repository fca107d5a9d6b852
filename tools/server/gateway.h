// Answers the game's calls. It knows nothing of HTTP.
#pragma once

#include <mutex>

#include "data/rpc/messages.h"
#include "server/data_files.h"
#include "server/player_store.h"

namespace server {

class Gateway {
 public:
  static constexpr char kPlayersFolder[] = "players";
  static constexpr char kGrantsFile[] = "grants.yaml";

  struct Caller {
    std::string version;
    std::string origin;  // The address at which it reached the server.
  };

  Gateway(const std::filesystem::path& data_dir, DataFiles files);

  // From any thread. Whatever goes wrong is answered as a server error.
  std::string Answer(std::string_view request, const Caller& caller);

 private:
  template <class... Calls>
  std::string Dispatch(int32_t code, mochi::IDataReader& reader);

  void Serve(const mochi::RPC_REQ_SYS_INFO& req, mochi::RPC_RSP_SYS_INFO& rsp);
  void Serve(const mochi::RPC_REQ_GET_TIME& req, mochi::RPC_RSP_GET_TIME& rsp);
  void Serve(const mochi::RPC_REQ_CREATE_PLAYER& req, mochi::RPC_RSP_CREATE_PLAYER& rsp);
  void Serve(const mochi::RPC_REQ_LOGIN& req, mochi::RPC_RSP_LOGIN& rsp);
  void Serve(const mochi::RPC_REQ_SAVE_WORLD& req, mochi::RPC_RSP_SAVE_WORLD& rsp);
  void Serve(const mochi::RPC_REQ_RESTORE_WORLD& req, mochi::RPC_RSP_RESTORE_WORLD& rsp);
  void Serve(const mochi::RPC_REQ_RESTORE_GAME_BY_PLR_ID& req, mochi::RPC_RSP_RESTORE_GAME_BY_PLR_ID& rsp);
  void Serve(const mochi::RPC_REQ_SAVE_GPLUS& req, mochi::RPC_RSP_SAVE_GPLUS& rsp);
  void Serve(const mochi::RPC_REQ_GET_PENDINGS& req, mochi::RPC_RSP_GET_PENDINGS& rsp);
  void Serve(const mochi::RPC_REQ_APPLY_PENDING& req, mochi::RPC_RSP_APPLY_PENDING& rsp);

  // These refuse the call when the secret is nobody's.
  const Player& ByKey(std::string_view key) const;
  const Player& BySession(std::string_view ticket) const;

  std::vector<mochi::DataPending> GrantsDueTo(const Player& player) const;

  std::mutex mutex_;
  PlayerStore players_;
  DataFiles files_;
  std::filesystem::path grants_file_;
  std::string origin_;  // Of the call being served.
  // A player may fetch another's game only after signing in with the account that it is linked to.
  std::map<uint32_t, uint32_t> may_recover_;
};

}  // namespace server
