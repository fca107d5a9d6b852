#include "m3/flow/windows/in_level_windows.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "config/hints.h"
#include "config/store/extensible_configs.h"
#include "core/containers/collections.h"
#include "economy/purchases/purchases.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/field/field.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/camera/game_camera.h"
#include "m3/pieces/cells/slot.h"
#include "m3/flow/goals/goal_view.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/start/match_three_starter.h"
#include "ui/text/l.h"
#include "ui/widgets/price.h"

namespace mochi {

REGISTER_WINDOW(NoMovesLeftWindow, "windows/no_moves/no_moves_left_window");
REGISTER_WINDOW(NoMovesLeftDuringFleaContestWindow, "windows/no_moves/no_moves_left_flea_contest_window");
REGISTER_WINDOW(TimeAttentionWindow, "windows/time_attention/time_attention_window");
REGISTER_WINDOW(TipWindow, "windows/m3_tip/m3_tip_window");

void NoMovesLeftWindow::Describe(Description<NoMovesLeftWindow>& d) {
  d.Extends<Window>();
  d.Field("goals_view", &NoMovesLeftWindow::goals_view_).Required();
  d.Field("price_highlighter", &NoMovesLeftWindow::price_highlighter_).Required();
  d.Method("DoBuy", &NoMovesLeftWindow::DoBuy);
  d.Method("DoNo", &NoMovesLeftWindow::DoNo);
}

void NoMovesLeftWindow::OnInitialize() {
  const SessionAssistant& session = *SessionAssistant::main;
  const EnumLevelLimitation limit = session.level_profile->limitation;
  const ConfStagePurchase& sale = ProtoMatchThreeStoreExtensions::GetBoosterForLimitation(*G::engine->m3->store, limit);
  booster_proto_ = Engine::conf().Get<ProtoBooster>(sale.proto_id);
  currency_ = sale.money;
  // Every extension past the end of the list costs its last price.
  price_ = ListExtensions::GetSafe(sale.price, session.roundExtensionCount);

  const bool is_timed = limit == EnumLevelLimitation::Time;
  const auto valued = booster_proto_.As<ProtoValueBooster>();
  const std::string amount = valued ? std::to_string(valued->value) : "?";
  SetChildText("panel/band/title", is_timed ? L::T("Time is up") : L::T("Don't give up!"));
  SetChildText("panel/content/extra/tf", is_timed ? L::T("+{0}s", amount) : "+" + amount);
  price_highlighter_->Highlight(Engine::conf().StrID(currency_), price_);
  goals_view_->Redraw(*session.goals);
}

void NoMovesLeftWindow::Show(Callback<std::string> on_yes, Callback<> on_no) {
  on_yes_once_ = std::move(on_yes);
  on_no_once_ = std::move(on_no);
  Window::Show();
}

void NoMovesLeftWindow::DoBuy() {
  SingleItemPurchase purchase{.currency_id = currency_, .price = price_, .reward = {booster_proto_->id}};
  purchase.on_success = {this, &NoMovesLeftWindow::DoYes};
  G::engine->purchases->Add(purchase, EnumPurchaseCategory::Moves);
}

void NoMovesLeftWindow::DoYes() {
  MatchThreeStarter::ShowPet();
  Analytics::SendM3Event(LevelProfile::main->limitation == EnumLevelLimitation::Time ? "bought_time" : "bought_moves");
  Close();
  std::exchange(on_yes_once_, nullptr)(booster_proto_->strid);
}

void NoMovesLeftWindow::DoNo() {
  Close();
  std::exchange(on_no_once_, nullptr)();
}

void NoMovesLeftDuringFleaContestWindow::Show(Callback<std::string> on_yes, Callback<> on_no, uint32_t flea_count) {
  NoMovesLeftWindow::Show(std::move(on_yes), std::move(on_no));
  SetChildText("panel/content/fleas/tf_flea_counter", flea_count);
}

namespace {

// How many of the board's pieces a box of the screen covers, in pixels from the bottom left.
int PiecesUnder(const Rect& box) {
  const Ref<SessionAssistant> session = SessionAssistant::main;
  const Ref<Camera> camera = GameCamera::main ? GameCamera::main->cam() : nullptr;
  if (!session || !session->field || !camera) return 0;
  return static_cast<int>(std::ranges::count_if(session->field->GetAliveSlots(), [&](const Ref<Slot>& slot) {
    return box.Contains(Vec2(camera->WorldToScreenPoint(slot->position())));
  }));
}

}  // namespace

// A tip stands at the bottom unless it asks for the top; where it would cover more of the board there than at the top,
// it stands at the top, so that the pieces it speaks of stay in sight. A board as tall as the window has a row under
// it either way.
void TipWindow::Show(const ConfTip& tip) {
  const Rect below = GetChild<RectTransform>("view/panel")->screen_rect();
  const Rect above{{below.min.x, Screen::height() - below.max.y}, {below.max.x, Screen::height() - below.min.y}};
  if (tip.is_on_top || PiecesUnder(below) > PiecesUnder(above)) MoveUpWindow();
  Show(tip.text());
}

void TipWindow::Show(const std::string& message) {
  SetText(message);
  Window::Show();
}

void TipWindow::MoveUpWindow() {
  const Ref<RectTransform> view = GetChild<RectTransform>("view");
  view->set_anchor_max({view->anchor_max().x, 1});
  view->set_anchor_min({view->anchor_min().x, 1});
  for (const char* path : {"view/icon", "view/panel"}) {
    const Ref<RectTransform> part = GetChild<RectTransform>(path);
    part->set_anchored_position(part->anchored_position() * Vec2(1, -1));
  }
}

void TipWindow::OnStep() {
  if (!is_closed() && PlayerTapped() && !close_on_tap_disabled_) Close();
}

}  // namespace mochi
