// The root component. It runs the start-up, and through its statics the game's folders reach one another.
#pragma once

#include <memory>

#include "core/platform.h"
#include "engine/services/net_limits.h"
#include "ui/view.h"

namespace tql {
class GlobalScope;
}

namespace mochi {

class BaseAi;
class CheckedWorld;
class Engine;
class ExtensibleConfigs;
class Game;
class Memory;
class Preloader;
class RpcManager;
class Ticklane;
class WindowLayer;
struct NodeSpec;

class G : public View {
 public:
  static void Describe(Description<G>& d);

  G();
  ~G() override;

  // Each is set once, as the start-up gets to it.
  [[clang::no_destroy]] static inline Ref<G> self;  // Also the host of routines that outlive screens.
  [[clang::no_destroy]] static inline Ref<WindowLayer> windows;
  [[clang::no_destroy]] static inline Ref<Engine> engine;
  [[clang::no_destroy]] static inline Ref<Game> game;
  [[clang::no_destroy]] static inline Ref<Memory> memory;   // The global agent's blackboard.
  [[clang::no_destroy]] static inline Ref<Memory> pmemory;  // The blackboard that is saved with the game.

  // 0 until the player exists.
  static uint32_t PLAYER_ID();
  // Seconds since 1970 by the server's clock, in whole seconds; by the device's until the server has told its time.
  static double time_stamp();
  void SetServerTime(double time);

  void ShowPreloader();
  void SetPreloaderProgress(float progress);
  float GetPreloaderProgress() const;
  void HidePreloader();
  bool has_preloader() const { return static_cast<bool>(preloader_); }

  // Of the scripts' bundle as the start read it.
  void InitTQL(std::vector<uint8_t> scripts);
  void ReloadTQL();
  NodeSpec GetScript(std::string_view name) const;
  void RunBot();
  void DebugActivateBot();

  // Replaces the running game, behind a curtain, with a world that came in through the gate, and logs it.
  Routine ApplyState(CheckedWorld world);

  // The record runtime's hooks into the game: loggers, the record factory and the translations. The pet viewer's
  // scene installs the same.
  static void InitMeta();
  static void SetupLogHandler();
  static void SetupExceptionHandling() {}
  static void HandleException(const LogEntry& entry);
  // Sends nothing within 10 seconds of the last report, or of the start.
  Routine SendFatalErrorToServer(std::string log, std::string stack);
  // The least time between two crash reports.
  static constexpr double REMOTE_ERROR_SEND_COOLDOWN_SEC = engine::NetLimits::kCrashReportSeconds;

  static void Quit();
  static void VisitStoreToUpdate();
  static EnumPlatform GetPlatform() { return Platform::Get(); }
  static uint32_t GetPlatformCode() { return static_cast<uint32_t>(GetPlatform()); }
  // Where the server flows offer a line for remote reporting. Nothing collects them.
  static void LogRemote(std::string_view text) {}
  static void DoSomething() { EngineLog::Info("Perform operation"); }

  const Ref<ExtensibleConfigs> conf;
  Ref<RpcManager> rpc;
  Link<BaseAi> ai;

 private:
  void OnStart() override { StartRoutine(StartUp()); }
  void OnStep() override;
  void OnAppQuit() override;

  Routine StartUp();
  void BeforeInit();
  void InitRpc();
  Routine LoadRemoteFiles();
  void InitConfigs();
  void InitAI();
  void SetupLanguage();
  Routine AfterInit();
  Routine InitEngine();
  Routine HandleQuit();
  // F1 opens the testers' panel and closes it again.
  void ToggleDebugPanel();

  Link<Preloader> preloader_;
  Link<Ticklane> server_clock_;
  Ref<tql::GlobalScope> tql_symbols_;
};

// A component on the root that can show an exception to a tester.
class IDebugErrorVisualizer {
 public:
  virtual ~IDebugErrorVisualizer() = default;
  virtual void ShowError(const std::string& text) = 0;
};

}  // namespace mochi
