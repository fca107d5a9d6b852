/*
 * Fills a debug window with buttons that act straight on the running game: stocks, levels, quests,
 * decor, language and test events. OnInitialize hides the template's slots, then AddDebugButton
 * claims them in call order and gives each a label and an action. The actions run on a press, so
 * they look up the player, room or settings at that moment. OnStep keeps the displayed level in
 * line with the player's.
 */
#include "ui/debug/debug_window.h"

#include <nlohmann/json.hpp>

#include "analytics/sdk_clients.h"
#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/settings.h"
#include "app/stocks/stock_util.h"
#include "config/game_settings.h"
#include "config/homes.h"
#include "config/store/extensible_configs.h"
#include "data/saved/home_rows.h"
#include "economy/dress_store/dress_item.h"
#include "economy/rewards/rewards.h"
#include "economy/supermarket/supermarket_window.h"
#include "engine/ui/text/label.h"
#include "home/decor/stuff.h"
#include "home/decor/stuff_collection.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/rooms/room_level.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/levels/match_three_play_token.h"
#include "m3/flow/results/result_commands.h"
#include "m3/pieces/boosters/charged_booster.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/screens/screen_manager.h"
#include "ui/text/l.h"
#include "ui/ui.h"
#include "ui/widgets/buttons.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

constexpr uint32_t kUnknownPetId = 38621290;

void Grant(uint32_t proto_id, uint32_t amount) {
  G::engine->rewards->Grant(Reward{.proto_id = proto_id, .amount = amount});
}

// The decor of the current room, as the log shows it.
std::string SerializeRoom() {
  const uint32_t room_id = G::engine->location_manager->GetCurrent()->proto()->id;
  std::string text = "[";
  for (const Ref<Stuff>& stuff : G::engine->stuff->GetStuffInLocation(room_id)) {
    const DataStuff row = stuff->Save();
    // ordered_json writes the keys in the order given here, where the plain json type would sort
    // them by name.
    text += nlohmann::ordered_json{{"player_id", row.player_id},
                                   {"id", row.id},
                                   {"proto_id", row.proto_id},
                                   {"location_id", row.location_id},
                                   {"x", row.x},
                                   {"y", row.y},
                                   {"z", row.z},
                                   {"scale", row.scale},
                                   {"rotation", row.rotation},
                                   {"parent_id", row.parent_id},
                                   {"look", row.look},
                                   {"quest_id", row.quest_id}}
                .dump();
    text += ",";
  }
  return text + "]";
}

void ResetLocation() {
  if (!G::engine->ui->location) return Log::Error("There is no current alive location");
  G::engine->location_manager->ResetCurrentLocationState();
}

void GetPaw() {
  // The paw is granted on whatever screen is open, while the command below is queued just for a
  // room.
  Grant(G::engine->settings->paws, 1);
  // So that the quests look at the paws again.
  if (G::engine->screen_manager->current_screen_id() == EnumGameScreen::IN_ROOM) {
    G::engine->cmd->Add(New<GivePawsCommand>(/*debug=*/true));
  }
}

void NoSave() {
  // Never released: nothing is saved until the game starts again.
  [[clang::no_destroy]] static std::vector<SemaphoreCapture> holds;
  // Another press adds another hold. no_destroy also keeps the vector's destructor from running at
  // exit, so the holds last as long as the process.
  holds.push_back(GameState::BeginTransaction());
}

}  // namespace

REGISTER_WINDOW(DebugWindow, "windows/debug/debug_window");

void DebugWindow::Describe(Description<DebugWindow>& d) { d.Extends<ParameterlessWindow>(); }

// Slots are used in order and not given back, so the order of calls is the order on the panel. The
// container must have a child for each call: OnInitialize makes 33, or 34 when it runs on the
// match screen.
void DebugWindow::AddDebugButton(std::string label, std::function<void()> action) {
  const Ref<SceneObject> slot = button_container_->child(last_button_index_);
  slot->SetActive(true);
  const Ref<TextButton> button = slot->GetComponent<TextButton>();
  button->SetText(label);
  button->SetHandler({this, std::move(action)});
  ++last_button_index_;
}

void DebugWindow::AddLevels(int levels_count) {
  const Ref<MatchThree> m3 = G::engine->m3;
  // Asks again before each win, so a request for 50 ends early once the levels run out.
  for (int i = 0; i < levels_count && !m3->IsNoMoreLevels(); ++i) {
    const MatchThree::Token token = m3->CreateToken();
    // Marked before OnVictory, which therefore receives a token that already tells a debug win
    // from a played one.
    token->by_debug_reason = true;
    m3->OnVictory(token);
  }
  // Runs after the loop even when no level was won.
  m3->ResolveEvents();
}

void DebugWindow::ToPreviousLevel(uint32_t levels_count) {
  const Ref<Player> player = G::engine->player;
  // The subtraction below is unsigned: from level 3, going back 10 would wrap to a number above
  // four billion. Going back 10 from level 10 is allowed and lands on 0.
  if (player->current_level() < levels_count) return;
  player->set_current_level(player->current_level() - levels_count);
  GameState::MarkNeedSave();
}

void DebugWindow::OnInitialize() {
  SetUpButton("view/Close", {this, &DebugWindow::Close});
  button_container_ = GetChild("view/button_container");
  // Hides the whole set first. AddDebugButton shows a slot as it fills it, so spare slots stay out
  // of sight. This has to come before the first button is added.
  for (int i = 0; i < button_container_->child_count(); ++i) button_container_->child(i)->SetActive(false);

  // Both helpers return an action that holds a pointer to a settings field, not the field's value.
  // The dereference of settings binds tighter than .*, so the stock's id is read from the settings
  // on each press. This one sets the stock to an exact amount, while the next one grants an amount
  // as a reward.
  const auto set_stock = [](uint32_t ConfGameSettings::* stock, int32_t amount) {
    return [stock, amount] { StockUtil::SetStock(*G::engine->settings.*stock, amount); };
  };
  const auto grant = [](uint32_t ConfGameSettings::* stock, uint32_t amount) {
    return [stock, amount] { Grant(*G::engine->settings.*stock, amount); };
  };
  const auto no_lives = [] { StockUtil::SetStock("@stock/lives", 0); };

  AddDebugButton("new game", GameState::NewGame);
  AddDebugButton("skip tutorial", [] { G::engine->tutorial_manager->SkipTutorial(); });
  AddDebugButton("no lives", no_lives);
  AddDebugButton("no lives", no_lives);
  AddDebugButton("add diamonds", grant(&ConfGameSettings::diamonds, 1000));
  AddDebugButton("no diamonds", set_stock(&ConfGameSettings::diamonds, 0));
  AddDebugButton("add money", grant(&ConfGameSettings::money, 1000));
  AddDebugButton("no money", set_stock(&ConfGameSettings::money, 0));
  for (const int levels : {1, 5, 10, 50}) {
    // Captured by value, because the loop variable is gone by the time the button is pressed.
    AddDebugButton(Format("level +{0}", levels), [levels] { AddLevels(levels); });
  }
  for (const uint32_t levels : {1u, 10u, 50u}) {
    AddDebugButton(Format("level -{0}", levels), [levels] { ToPreviousLevel(levels); });
  }
  AddDebugButton("add unit level", [] {
    // Looked up on the press, so the XP goes to the room that is current then, not to the one in
    // which the window was built.
    const Ref<RoomLevel> room = G::engine->location_manager->GetCurrent()->room;
    room->AddXP(ToInt<uint32_t>(room->xp_remaining()));  // Nothing past the last level.
  });
  // Whether the button exists is settled once, when the window is initialized. The session is
  // tested again on the press, since it may be absent by then.
  if (G::engine->screen_manager->current_screen_id() == EnumGameScreen::MATCH_THREE) {
    AddDebugButton("charge booster", [] {
      if (SessionAssistant::main) SessionAssistant::main->charged_booster->FullCharge();
    });
  }
  AddDebugButton("set pet id", [] { G::engine->pet_manager->pet()->SetProto(kUnknownPetId); });
  AddDebugButton("serialize room", [] { Log::Info(SerializeRoom()); });
  AddDebugButton("attribution event", [] { AttributionClient::SendEvent("TEST_EVENT"); });
  AddDebugButton("attribution pay", [] { AttributionClient::SendPayment(77, "USD", "test.billing.id"); });
  AddDebugButton("run bot", [] { G::self->DebugActivateBot(); });
  AddDebugButton("test exception", [] {
    const Ref<SceneObject> nothing;
    Log::Info(nothing->name());
  });
  AddDebugButton("show fps", [] {
    for (const Ref<Component>& component : G::engine->object()->components()) {
      // IDebugFpsView is not derived from Component, so it takes a dynamic_cast to get across from
      // one to the other. The first component that implements it is toggled and the search ends;
      // with none, the button does nothing.
      if (auto* fps = dynamic_cast<IDebugFpsView*>(component.get())) return fps->ToggleFpsVisibility();
    }
  });
  AddDebugButton("reset location", ResetLocation);
  AddDebugButton("uncover all decor", [] { G::engine->location_manager->UncoverAllCoveredDecor(); });
  // The flag is static, so one press changes the rule for the whole DressItem class, and it
  // outlasts this window. A second press puts it back.
  AddDebugButton("(un)lock dresses",
                 [] { DressItem::debug_ignore_lock_condition = !DressItem::debug_ignore_lock_condition; });
  AddDebugButton("Infinite 30m", [] { Grant(Engine::conf().GetIdBy("@match_three/lives/30m"), 1); });
  AddDebugButton("Send error", [] { G::self->StartRoutine(G::self->SendFatalErrorToServer("title", "desc")); });
  AddDebugButton("Get paw", GetPaw);
  AddDebugButton("Supermarket", [] { G::windows->ShowWindow<SupermarketWindow>(); });
  AddDebugButton("Enable russian", [] { L::SwitchLanguage(EnumLanguage::ru); });
  AddDebugButton("Enable english", [] { L::SwitchLanguage(EnumLanguage::en); });
  AddDebugButton("No save", NoSave);

  m3_level_field_ = GetChild<Label>("view/m3_level/field");
  GetChild<Label>("view/version_label")->set_text(Format("v.{0} {1}", Settings::VERSION, Settings::VERSION_HG));
}

void DebugWindow::OnStep() {
  // The stored level counts from 0 and the label from 1, so a stored 0 reads "1". As m3_level_
  // starts at 0, the first step finds a difference and fills the label; later steps write again
  // just when the level changes.
  const uint32_t level = G::engine->player->current_level() + 1;
  if (level == m3_level_) return;
  m3_level_ = level;
  m3_level_field_->set_text(std::to_string(level));
}

}  // namespace mochi
