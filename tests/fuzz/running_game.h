// The whole game, prepared and at home, kept alive across a target's inputs, whose calls to its server are answered
// within the process once it is home: by the bytes that a target gives for the next call of a code, or else as a sound
// server would, which takes a grant as received once and only once and links the account to the player. The game's
// other exchanges go on as they did.
// The content is what the release build packed, in build/release/content.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/rpc/rpc_manager.h"
#include "app/rpc/world_recover_window.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/save/world_check.h"
#include "app/stocks/stock_util.h"
#include "core/log.h"
#include "data/rpc/calls.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/services/http.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "fuzz/answering_server.h"
#include "fuzz/content_configs.h"
#include "server/wire.h"
#include "ui/screens/screen_manager.h"
#include "ui/window_layer.h"

namespace fuzz {

class RunningGame {
 public:
  // What the stand-in answered to APPLY_PENDING, in order.
  struct Confirmation {
    uint32_t id = 0;
    bool confirmed = false;
  };

  RunningGame() {
    engine::EngineLog::SetPrintThreshold(engine::LogType::Exception);
    driver_ = std::make_unique<drive::Driver>(desktop::Options{.data_dir = folder_.path,
                                                               .content = RepositoryFolder() / "build/release/content",
                                                               .prepared = true,
                                                               .unseen = true});
    drive::WaitForHome(*driver_);
    engine::EngineLog::AddHook([this](const engine::LogEntry& entry) {
      if (entry.text.find("takes the place of the running game") != std::string::npos) ++replacements_;
    });
    // Swapped in one step, as the game's other threads may be sending through the service.
    auto& installed = engine::Immortal<std::unique_ptr<engine::Http>>();
    auto server = std::make_unique<Server>();
    server_ = server.get();
    // It holds what the game's own server held.
    server_->stored = mochi::GameState::data().world;
    HoldVersion(mochi::G::self->rpc->remote_state_version());
    std::unique_ptr<engine::Http> own(std::move(server));
    installed.swap(own);
    server_->others = std::move(own);
    Settle();
    own_key_ = mochi::G::engine->player->string_id;
    own_version_ = mochi::G::self->rpc->remote_state_version();
    mochi::WorldGate::Verdict verdict =
        mochi::WorldGate::Admit({.game = mochi::GameState::data(), .source = "The saved game"}, mochi::Engine::conf());
    if (!verdict.world) Fail("The prepared game cannot be played");
    own_world_ = std::move(verdict.world);
  }

  // The stocks that no clock fills, the lives being the one that it does.
  static constexpr std::string_view kStocksThatNoClockFills[] = {"@stock/money", "@stock/diamond", "@stock/paws",
                                                                 "@stock/stars"};
  static std::map<std::string_view, uint32_t> AmountsOfTheStocksThatNoClockFills() {
    std::map<std::string_view, uint32_t> amounts;
    for (const std::string_view path : kStocksThatNoClockFills) amounts[path] = mochi::StockUtil::GetAmount(path);
    return amounts;
  }

  // The player's own game, as it came home, takes the place of whatever replaced it.
  void TakeBackTheOwnGame() {
    mochi::G::self->StartRoutine(mochi::G::self->ApplyState(*own_world_));
    Settle();
    mochi::G::self->rpc->SetRemoteStateVersion(own_version_);
    if (mochi::G::engine->player->string_id != own_key_) Fail("The player's own game did not come back");
  }
  const std::string& own_key() const { return own_key_; }

  drive::Driver& driver() { return *driver_; }

  // Ends the run as a finding, with what the game logged last.
  [[noreturn]] static void Fail(const char* why) {
    const std::string history = mochi::Log::GetHistory();
    std::fprintf(stderr, "%s\n%s\n", why,
                 history.substr(history.size() - std::min<size_t>(history.size(), 4000)).c_str());
    std::abort();
  }

  // A new player's key is random, and so the seeds write this in its place, of the same length; a target that judges
  // whether a world is the player's own puts the key of the running game where it stands in an input.
  static constexpr std::string_view kOwnKeyStandIn = "OWN-KEY-OF-THE-PLAYER-GOES-HERE!";
  static std::string WithOwnKey(std::string bytes) {
    const std::string& key = mochi::G::engine->player->string_id;
    if (key.size() != kOwnKeyStandIn.size()) std::abort();
    for (size_t at = bytes.find(kOwnKeyStandIn); at != std::string::npos; at = bytes.find(kOwnKeyStandIn, at))
      bytes.replace(at, key.size(), key);
    return bytes;
  }

  // The next call of the code is answered with these bytes.
  void AnswerNext(int32_t code, std::string body) { server_->scripted[code].push_back(std::move(body)); }
  // The answers given for calls that did not come are dropped.
  void ForgetAnswers() { server_->scripted.clear(); }
  // The stand-in forgets the grants that it was told of, and what it answered.
  void ForgetGrants() {
    server_->held.clear();
    server_->received.clear();
    server_->confirmations.clear();
  }
  // Grants that the stand-in holds from now on, as a sound server that listed them would. A grant listed twice with
  // other contents is none that a sound server holds: it refuses it, so that whatever the game made of the list, a
  // grant that it is paid for is one that the list told in full.
  void Hold(const std::vector<mochi::DataPending>& items) {
    std::map<uint32_t, bool> told_otherwise;
    for (const mochi::DataPending& item : items) {
      const auto [held, first] = server_->held.try_emplace(item.id, item);
      const mochi::DataPending& listed = held->second;
      if (!first && (listed.proto_id != item.proto_id || listed.amount != item.amount || listed.type != item.type))
        told_otherwise[item.id] = true;
    }
    for (const auto& [id, _] : told_otherwise) server_->held.erase(id);
  }
  // The stand-in's copy of the world is of this version, or a later one, as it gave the game this version.
  void HoldVersion(uint32_t version) { server_->version = std::max(server_->version, version); }
  const std::vector<Confirmation>& confirmations() const { return server_->confirmations; }
  const mochi::DataPending& held(uint32_t id) const { return server_->held.at(id); }
  // How many times a world took the place of the running game since it came home.
  size_t replacements() const { return replacements_; }
  // How many calls of the code came to the stand-in since the game came home.
  size_t calls_of(int32_t code) const { return server_->calls_by_code[code]; }

  // Until the calls are over and no window shows: each window that shows is closed as a player would, who keeps their
  // own game when the account is another player's. Aborts when that takes more than `most_frames`, as a game that
  // never settles hangs.
  void Settle(int most_frames = 3000) {
    int quiet = 0;
    for (int frame = 0; quiet < kQuietFrames; ++frame) {
      if (frame == most_frames) Fail("The game did not settle");
      const size_t calls = server_->calls;
      if (mochi::G::windows->HasAnyVisible()) {
        for (const char* window : {"StockPendingWindow", "InfoWindow"}) {
          if (const auto shown = mochi::G::windows->FindWindowByName(window)) shown->Close();
        }
        if (mochi::G::windows->IsWindowVisible<mochi::WorldRecoverWindow>()) {
          const engine::Ref<mochi::WorldRecoverWindow> choice =
              mochi::G::windows->GetWindow<mochi::WorldRecoverWindow>();
          choice->Close();
          choice->OnRewrite.Fire();
        }
      }
      driver_->Step();
      const bool busy = mochi::G::windows->HasAnyVisible() || !mochi::G::windows->ThereIsNoHidingWindows() ||
                        server_->calls != calls || !mochi::Game::IsHome() ||
                        mochi::G::engine->screen_manager->have_switch_screen() || mochi::G::self->has_preloader();
      quiet = busy ? 0 : quiet + 1;
    }
  }

  // The game as its next start reads it from what it saved: aborts when that is not the running game's.
  void CheckTheSaveLoads() const {
    mochi::GameState::MarkNeedSave();
    mochi::GameState::SaveIfNeeded();
    const std::string text = engine::Service<engine::Preferences>().GetString(mochi::GameState::PREFS_DATA_KEY);
    mochi::ArrivingWorld stored{.source = "The saved game"};
    if (mochi::GameState::Decode(text, stored.game, &stored.misfit_numbers) != mochi::GameState::Decoded::Whole)
      Fail("The save does not read whole");
    const mochi::WorldGate::Verdict verdict = mochi::WorldGate::Admit(std::move(stored), mochi::Engine::conf());
    if (!verdict.world) Fail("The save cannot be played");
  }

 private:
  static constexpr int kQuietFrames = 3;

  class Server final : public engine::Http {
   public:
    std::shared_ptr<engine::HttpTransfer> Send(engine::HttpRequest request, engine::HttpCallbacks callbacks) override {
      if (!request.url.ends_with("/gateway")) return others->Send(std::move(request), std::move(callbacks));
      ++calls;
      mochi::MsgPackDataReader reader(server::AsBytes(request.body));
      const int32_t code = server::ReadCode(reader);
      ++calls_by_code[code];
      if (auto& next = scripted[code]; !next.empty()) {
        std::string body = std::move(next.front());
        next.pop_front();
        return std::make_shared<Answer>(std::move(body));
      }
      return std::make_shared<Answer>(Sound(code, reader));
    }
    engine::HttpResponse SendAndWait(engine::HttpRequest request, std::stop_token stop) override {
      return others->SendAndWait(std::move(request), stop);
    }
    void Poll() override { others->Poll(); }

    std::unique_ptr<engine::Http> others;
    std::map<int32_t, std::deque<std::string>> scripted;
    std::map<uint32_t, mochi::DataPending> held;
    std::map<uint32_t, bool> received;
    std::vector<Confirmation> confirmations;
    size_t calls = 0;
    std::map<int32_t, size_t> calls_by_code;
    uint32_t version = 1'000'000;
    mochi::DataWorld stored;

   private:
    std::string Sound(int32_t code, mochi::IDataReader& reader) {
      using namespace mochi;
      switch (code) {
        case RPC_APPLY_PENDING::kCode: {
          RPC_REQ_APPLY_PENDING request;
          server::Require(request.read(reader));
          const bool confirmed = held.contains(request.id) && !std::exchange(received[request.id], true);
          confirmations.push_back({request.id, confirmed});
          RPC_RSP_APPLY_PENDING answer;
          answer.error = confirmed ? 0 : 1;
          return server::Frame(code, answer);
        }
        case RPC_GET_PENDINGS::kCode: return server::Frame(code, RPC_RSP_GET_PENDINGS());
        case RPC_LOGIN::kCode: {
          RPC_RSP_LOGIN answer;
          answer.session_ticket = "a session";
          return server::Frame(code, answer);
        }
        case RPC_SAVE_WORLD::kCode: {
          RPC_REQ_SAVE_WORLD push;
          server::Require(push.read(reader));
          stored = std::move(push.data);
          RPC_RSP_SAVE_WORLD answer;
          answer.version = ++version;
          return server::Frame(code, answer);
        }
        // The world as the last push left it, of a later version, as a conflict says that another push came since.
        case RPC_RESTORE_WORLD::kCode: {
          RPC_RSP_RESTORE_WORLD answer;
          answer.state.version = ++version;
          answer.state.world = stored;
          return server::Frame(code, answer);
        }
        case RPC_SAVE_GPLUS::kCode: return server::Frame(code, RPC_RSP_SAVE_GPLUS());
        case RPC_CREATE_PLAYER::kCode: {
          RPC_RSP_CREATE_PLAYER answer;
          answer.player_id = 1;
          answer.ext_id = std::string(kOwnKeyStandIn.size(), 'k');
          return server::Frame(code, answer);
        }
        case RPC_GET_TIME::kCode: {
          RPC_RSP_GET_TIME answer;
          answer.time_stamp = static_cast<uint32_t>(G::time_stamp());
          return server::Frame(code, answer);
        }
        default: return server::Frame(EnumServerError::GENERIC, "not answered here");
      }
    }
  };

  // In memory where the system has a folder there, so that a busy disk's syncs are not taken for a hang. Taken away as
  // the process ends, after the game.
  struct DataFolder {
    DataFolder() {
      const std::filesystem::path memory = "/dev/shm";
      path = (std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
             (std::string(program_invocation_short_name) + "." + std::to_string(getpid()));
      std::filesystem::create_directories(path);
    }
    ~DataFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
  } folder_;
  std::unique_ptr<drive::Driver> driver_;
  Server* server_ = nullptr;
  std::string own_key_;
  uint32_t own_version_ = 0;
  std::optional<mochi::CheckedWorld> own_world_;
  std::atomic<size_t> replacements_ = 0;  // The log's hooks may run on any thread.
};

}  // namespace fuzz
