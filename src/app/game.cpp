#include "app/game.h"

#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/stocks/stocks.h"
#include "config/game_settings.h"
#include "config/store/extensible_configs.h"
#include "m3/core/settings/config.h"
#include "ui/object_templates.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_switching.h"
#include "ui/sound/audio_assistant.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

// A new screen gets this long behind the curtain to set itself up.
constexpr float kSettleSeconds = 1;

bool IsScreen(EnumGameScreen id) {
  return G::engine && G::engine->screen_manager && G::engine->screen_manager->current_screen_id() == id;
}

Ref<ScreenSwitching> NewCurtain(EnumSwitchScreenType type) {
  return G::engine->screen_manager->CreateScreenSwitch(type);
}

}  // namespace

Game::Game() : control_mode_(New<NoReactionControlMode>()) {}

Routine Game::Start() {
  co_await WaitUntil([this] { return is_ready_to_start; });
  ApplyInitState();
  co_await Initialize();
}

Routine Game::Initialize() { return ObjectTemplates::LoadAsync<Template>(Config::instance().settings().template_); }

void Game::ApplyInitState() {
  if (!GameState::is_first_time_playing()) return;
  const auto init_state = Engine::conf().Get<ConfInitState>("@game/init_state");
  G::engine->player->set_current_level(init_state->level_index);
}

void Game::SetControlMode(Ref<IGameControlMode> new_mode) {
  if (!new_mode) new_mode = New<NoReactionControlMode>();
  control_mode_->Deactivate();
  control_mode_ = std::move(new_mode);
  control_mode_->Activate();
}

bool Game::IsHome() { return IsScreen(EnumGameScreen::IN_ROOM); }

bool Game::IsM3Screen() { return IsScreen(EnumGameScreen::MATCH_THREE); }

uint32_t Game::GetMoney() { return G::engine->stocks->GetAmount(G::engine->settings->money); }

uint32_t Game::GetStars() { return G::engine->stocks->GetAmount(G::engine->settings->stars); }

void Game::StartToGoHome(EnumSwitchScreenType type) {
  const auto go_home = [self = Ref(this)](EnumSwitchScreenType curtain) { return self->GoHomeCommand(curtain); };
  G::engine->cmd->Add(New<SwitchScreenCommand>(go_home, type));
}

void Game::GoToPhotoStudio() {
  G::engine->cmd->Add(New<CustomCommand>([self = Ref(this)] { return self->GoToPhotoStudioCommand(); }));
}

Routine Game::GoHomeCommand(EnumSwitchScreenType type) {
  if (IsHome()) co_return;
  const Ref<ScreenSwitching> curtain = NewCurtain(type);
  co_await curtain->Show();
  co_await GoHomeCommand(curtain);
}

Routine Game::GoHomeCommand(Ref<ScreenSwitching> shown_curtain) {
  co_await LeaveScreen();
  co_await EnterScreen(EnumGameScreen::IN_ROOM, shown_curtain);
}

Routine Game::StartToGoHomeWithReadyScreen(Ref<ScreenSwitching> shown_curtain) { return GoHomeCommand(shown_curtain); }

Routine Game::GoToPhotoStudioCommand() {
  if (!IsHome()) co_return;
  const Ref<ScreenSwitching> curtain = NewCurtain(EnumSwitchScreenType::LOGO);
  co_await curtain->Show();
  co_await LeaveScreen();
  co_await EnterScreen(EnumGameScreen::PHOTO_STUDIO, curtain);
}

Routine Game::LeaveScreen() {
  G::engine->screen_manager->HideAndDestroyCurrentScene();
  G::windows->CloseVisibleStack();
  co_await NextFrame();
}

Routine Game::EnterScreen(EnumGameScreen screen, Ref<ScreenSwitching> shown_curtain) {
  G::engine->screen_manager->SetCurrentScreen(screen);
  co_await WaitSeconds(kSettleSeconds);
  co_await shown_curtain->Hide();
  G::engine->sound->PlayMusic("Home");
}

}  // namespace mochi
