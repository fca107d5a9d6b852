#include "app/g.h"

#include "analytics/nstats.h"
#include "analytics/push/push_notifier.h"
#include "analytics/sdk_clients.h"
#include "app/blackboard/memory.h"
#include "app/engine.h"
#include "app/files/ext_files.h"
#include "app/game.h"
#include "app/pendings/pendings.h"
#include "app/player_prefs.h"
#include "app/rpc/rpc_manager.h"
#include "app/rpc/server_messages.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/save/world_check.h"
#include "app/server_clock.h"
#include "app/settings.h"
#include "app/startup/preloader.h"
#include "config/store/extensible_configs.h"
#include "core/platform.h"
#include "core/values.h"
#include "data/rpc/messages.h"
#include "data/runtime/autogen_bundle.h"
#include "data/runtime/meta_helper.h"
#include "data/saved/data_game.h"
#include "economy/billing/billing.h"
#include "engine/base/damaged_file.h"
#include "engine/input/input.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "script/registration/bindings_register.h"
#include "script/runtime/agents/base_ai.h"
#include "script/runtime/loading/script_host.h"
#include "ui/debug/debug_window.h"
#include "ui/debug/fps_view.h"
#include "ui/object_templates.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_switching.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

constexpr int kFrameRate = 60;
constexpr int kPerformanceFrameRate = 30;

// The bundles, which the start reads at once. A list that leaves one out is refused.
std::vector<std::string> Bundles() { return {ExtensibleConfigs::BUNDLE_PATH, std::string(tql::kBundleFile)}; }

// A file that the start cannot go on without, when it has no copy of it: the bundles, and whatever else a list without
// a flaw names, whose download may have failed.
std::optional<std::string> MissingDataFile(const RemoteResourceFiles& listed) {
  std::vector<std::string> needed = Bundles();
  if (ExtFiles::FlawOf(listed, Settings::SERVER_URL).empty()) {
    for (const NetResourceFile& file : listed) needed.push_back(file.path);
  }
  const auto missing = std::ranges::find_if_not(needed, ExtFiles::Exists);
  return missing == needed.end() ? std::nullopt : std::optional(*missing);
}

// Reads the downloaded bundles that the start needs whole: the configs, and every module of the scripts, which are
// otherwise read only when first run. It gives the scripts' bytes, so that the scripts are made of what was checked and
// not of a later read. One that does not read is removed, so that the next sync fetches it again; one that the disk
// fails to read may be sound, and is read again.
std::optional<Bytes> ReadBundles(const std::function<void()>& init_configs) {
  try {
    init_configs();
    Bytes scripts = ExtFiles::ReadAllBytes(tql::kBundleFile);
    tql::ModuleLoader loader(scripts, /*strict=*/true);
    for (const uint32_t id : loader.module_ids()) loader.LoadModule(id);
    return scripts;
  } catch (const DamagedFile& damage) {
    Log::Errorf("{0}; it is fetched again", damage.what());
    try {
      RemoveFile(Platform::GetPersistentPath(ExtFiles::DIR) / damage.file());
    } catch (const std::exception& failure) {
      Log::Errorf("Cannot remove {0}: {1}", damage.file(), failure.what());
    }
    return std::nullopt;
  } catch (const Exception& unread) {
    Log::Errorf("{0}; it is read again", unread.what());
    return std::nullopt;
  }
}

}  // namespace

REGISTER_COMPONENT(G);

void G::Describe(Description<G>& d) {}

G::G() : conf(New<ExtensibleConfigs>()) {}

G::~G() = default;

uint32_t G::PLAYER_ID() { return engine.is_set() ? engine->player->id : 0; }

// The clock reads 0 until the server's first stamp, which is no time to date anything by.
double G::time_stamp() {
  const bool synchronised = self && self->server_clock_ && self->server_clock_->IsNTPSynchronized();
  return synchronised ? self->server_clock_->TimeStamp() : GameExtensions::ToStamp(Time::utc_now());
}

void G::SetServerTime(double time) {
  if (server_clock_) server_clock_->SetServerStamp(time);
}

void G::ShowPreloader() { preloader_ = AddComponent<Preloader>(); }

void G::SetPreloaderProgress(float progress) {
  if (preloader_) preloader_->set_progress(progress);
}

float G::GetPreloaderProgress() const { return preloader_ ? preloader_->progress() : 1; }

void G::HidePreloader() {
  if (const auto preloader = std::exchange(preloader_, nullptr)) preloader->DestroyComponent();
}

Routine G::StartUp() {
  TrackerClient::Init();
  SetupLogHandler();
  L::LoadBuiltInDict();
  ShowPreloader();
  co_await NextFrame();
  BeforeInit();
  co_await NextFrame();
  InitRpc();
  std::optional<Bytes> scripts;
  for (;;) {
    co_await LoadRemoteFiles();
    InitMeta();  // Before the configs, as the bundle's inline records are read while it loads.
    if ((scripts = ReadBundles([this] { InitConfigs(); }))) break;
    co_await ServerMessages::AskToRetry(ServerMessages::SyncFailure(ErrCode::EXT_FILES_SYNC_FAILED));
  }
  InitAI();
  InitTQL(std::move(*scripts));
  SetupLanguage();
  co_await AfterInit();
  AttributionClient::Init();
  NStats::UpdatePlayerInfo();
  Billing::Init();
  RunBot();
}

void G::BeforeInit() {
  Log::Info("=== NEW GAME ===");
  self = this;
  windows = AddChild<WindowLayer>(ObjectTemplates::New("screen/windows", "windows"));
  windows->Init();
  Time::set_target_frame_rate(kFrameRate);
}

void G::InitRpc() {
  Log::Info("InitRPC");
  server_clock_ = AddComponent<Ticklane>();
  rpc = New<RpcManager>(Settings::RPC_GATEWAY(), Settings::USE_SERVER, Settings::VERSION);
  rpc->Start();
}

// After a failure, which the sync logs, the game goes on with the files that it has, and when it lacks one it asks to
// try again. Once the list is whole on the disk, what it no longer names goes.
Routine G::LoadRemoteFiles() {
  Log::Info("=== Load remote files");
  for (;;) {
    const auto files = std::make_shared<RemoteResourceFiles>();
    co_await rpc->SyncRemoteSysInfoRetry(files);
    const auto status = std::make_shared<ErrorStatus>();
    co_await ExtFiles::Sync(*files, Settings::SERVER_URL, status, nullptr, Bundles());
    if (status->IsOk()) ExtFiles::RemoveUnlisted(*files);
    if (!MissingDataFile(*files)) co_return;
    const bool on_device = status->error == static_cast<int32_t>(ErrCode::EXT_FILES_WRITE_FAILED);
    co_await ServerMessages::AskToRetry(
        ServerMessages::SyncFailure(on_device ? ErrCode::EXT_FILES_WRITE_FAILED : ErrCode::EXT_FILES_SYNC_FAILED));
  }
}

void G::InitMeta() {
  Log::Info("=== InitMeta");
  MetaHelper::CreateById = AutogenBundle::createById;
  MetaHelper::LogDebug = MetaHelper::LogWarn = tql::Util::Debug = Log::Info;
  MetaHelper::LogError = Log::Error;
  MetaHelper::L_T = [](const std::string& text) { return L::T(text); };
  MetaHelper::L_FromList = L::FromList;
}

void G::InitConfigs() {
  Log::Info("=== InitConfigs");
  Configs::ReadDataFile = ExtFiles::ReadAllBytes;
  conf->LoadBundle();
}

void G::InitAI() {
  Log::Info("=== InitAI");
  ai = AddComponent<BaseAi>();
  memory = AddComponent<Memory>();
  memory->Init(ai->brain->memory);
  pmemory = AddComponent<Memory>();
  pmemory->Init();
}

void G::InitTQL(Bytes scripts) {
  tql_symbols_ = tql::InitScripts(BingindsRegister());
  tql::ReloadScripts(*tql_symbols_, std::move(scripts));
}

void G::ReloadTQL() { tql::ReloadScripts(*tql_symbols_, ExtFiles::ReadAllBytes(tql::kBundleFile)); }

NodeSpec G::GetScript(std::string_view name) const { return *conf->Get<ConfStandaloneScript>(name); }

void G::RunBot() {
  if (const std::string_view script = Settings::BOT_SCRIPT; !script.empty()) ai->Add(GetScript(script));
}

void G::DebugActivateBot() { ai->Add(GetScript("@bot/bot")); }

void G::SetupLanguage() { L::SwitchToSystemLanguage(); }

Routine G::AfterInit() {
  Log::Info("=== SYSTEM READY ===");
  co_await InitEngine();
}

Routine G::InitEngine() {
  Log::Info("=== InitEngine");
  engine = AddComponent<Engine>();
  if (Application::is_debug()) AddComponent<DebugFpsView>();
  co_await engine->Init();
  Log::Info("=== InitEngine done");
}

void G::OnStep() {
  Log::frame_count = static_cast<int32_t>(Time::frame_count());
  if (ai) ai->Tick();  // On top of its own step: global scripts take two ticks a frame.
  if (engine && engine->pendings) engine->pendings->CheckNewItems();
  if (engine && engine->performance_manager) {
    Time::set_target_frame_rate(engine->performance_manager->performance_mode() ? kPerformanceFrameRate : kFrameRate);
  }
  if (Input::WentDown(Key::Escape)) StartRoutine(HandleQuit());
  if (Application::is_debug() && windows && Input::WentDown(Key::F1)) ToggleDebugPanel();
}

void G::ToggleDebugPanel() {
  const Ref<DebugWindow> panel = windows->GetWindow<DebugWindow>();
  if (panel && panel->IsVisible()) return panel->Close();
  windows->ShowWindow<DebugWindow>();
}

// Escape may come at any point of the start-up, when there is nothing to push yet.
Routine G::HandleQuit() {
  const ScopeExit whatever_fails(Application::Quit);
  if (engine && engine->is_running_update() && GameState::has_game()) co_await GameState::TryForceSave();
  if (engine && engine->push_notifier) engine->push_notifier->NotifierSender(true);
}

void G::OnAppQuit() {
  GameState::StopSaving();
  NStats::Destroy();
}

Routine G::ApplyState(CheckedWorld world) {
  Log::Info(Format("{0}, of version {1}, takes the place of the running game", world.source(), world.game().version));
  game->SetControlMode(nullptr);
  const Ref<ScreenSwitching> curtain = engine->screen_manager->CreateScreenSwitch(EnumSwitchScreenType::LOGO);
  co_await curtain->Show();
  co_await Game::LeaveScreen();
  co_await engine->Reinit(std::move(world));
  co_await Game::EnterScreen(EnumGameScreen::IN_ROOM, curtain);
}

void G::Quit() {
  Log::Info("quit game");
  Application::Quit();
}

void G::VisitStoreToUpdate() { Log::Error("TODO: VISIT STORE"); }

}  // namespace mochi
