/*
 * Sells extra moves or time when a level runs out, and finds room for tips beside the pieces. The
 * sale fixes its booster, currency and price from the running session at initialization, and a
 * successful purchase closes the window before it calls back. A tip is placed by trial: Place lays
 * the parts out, measures the result against the board's cells on screen, and moves on to the next
 * spot if it does not fit. Each trial starts from the template's layout, which is saved on the
 * first placement.
 */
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
#include "m3/core/field/field.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/project_parameters.h"
#include "m3/flow/camera/game_camera.h"
#include "m3/flow/goals/goal_view.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/start/match_three_starter.h"
#include "m3/pieces/cells/slot.h"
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
  // A booster that is not a ProtoValueBooster has no amount to show, so the label gets a question
  // mark.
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
  // DoYes hangs on the purchase and not on the button, so a purchase that does not go through
  // leaves the window and its callbacks as they were.
  purchase.on_success = {this, &NoMovesLeftWindow::DoYes};
  G::engine->purchases->Add(purchase, EnumPurchaseCategory::Moves);
}

void NoMovesLeftWindow::DoYes() {
  MatchThreeStarter::ShowPet();
  Analytics::SendM3Event(LevelProfile::main->limitation == EnumLevelLimitation::Time ? "bought_time" : "bought_moves");
  Close();
  // The member is emptied before the call. The callback may therefore show this window again with
  // new callbacks, and they are not wiped when it returns.
  std::exchange(on_yes_once_, nullptr)(booster_proto_->strid);
}

void NoMovesLeftWindow::DoNo() {
  Close();
  std::exchange(on_no_once_, nullptr)();
}

// Hides the base Show and does not override it, so a call through a NoMovesLeftWindow reference
// takes two arguments and leaves the flea counter alone.
void NoMovesLeftDuringFleaContestWindow::Show(Callback<std::string> on_yes, Callback<> on_no, uint32_t flea_count) {
  NoMovesLeftWindow::Show(std::move(on_yes), std::move(on_no));
  SetChildText("panel/content/fleas/tf_flea_counter", flea_count);
}

namespace {

// The order matters: template_ is filled in it, and AtEnd picks out the view by index 0 and the
// panel and icon by 1 and 2.
constexpr std::array<const char*, 4> kTipParts{"view", "view/panel", "view/icon", "view/panel/tf"};
// Beside the board, in the canvas's units: the least width that holds a few words to a line, the panel's height, the
// icon's size and the room kept at the band's sides.
constexpr float kLeastSideWidth = 200, kSidePanelHeight = 260, kSideIcon = 140, kSideMargin = 12, kMaxSideWidth = 440;

// The boxes of the board's cells, in pixels from the bottom left.
std::vector<Rect> CellsOnScreen() {
  std::vector<Rect> cells;
  const Ref<SessionAssistant> session = SessionAssistant::main;
  const Ref<Camera> camera = GameCamera::main ? GameCamera::main->cam() : nullptr;
  // An empty list stands for no board. Place then has no cells to avoid and skips the spots beside
  // the board.
  if (!session || !session->field || !camera || !ProjectParameters::main) return cells;
  // Half a pitch to either side of a slot's centre makes the boxes of neighbouring cells meet
  // without a gap.
  const Vec3 half(ProjectParameters::main->slot_pitch() / 2, ProjectParameters::main->slot_pitch() / 2, 0);
  for (const Ref<Slot>& slot : session->field->GetAliveSlots()) {
    const Vec2 a(camera->WorldToScreenPoint(slot->position() - half));
    const Vec2 b(camera->WorldToScreenPoint(slot->position() + half));
    // Sorting the two corners keeps min below max whichever way the camera maps them.
    cells.push_back({glm::min(a, b), glm::max(a, b)});
  }
  return cells;
}

int PiecesUnder(const Rect& box, const std::vector<Rect>& cells) {
  // Goes by cell centres, so a box that merely clips a cell's edge hides no piece here, though
  // Place's stricter overlap test would turn it down.
  return static_cast<int>(std::ranges::count_if(cells, [&](const Rect& cell) { return box.Contains(cell.center()); }));
}

}  // namespace

Rect TipWindow::footprint() const {
  // Measures the parts where they stand now, so it tells about a spot only after AtEnd or
  // BesideTheBoard has moved them there. The result spans both boxes, with the gap between them.
  const Rect panel = GetChild<RectTransform>("view/panel")->screen_rect();
  const Rect icon = GetChild<RectTransform>("view/icon")->screen_rect();
  return {glm::min(panel.min, icon.min), glm::max(panel.max, icon.max)};
}

void TipWindow::Show(const ConfTip& tip, const Rect& keep_clear) {
  SetText(tip.text());
  Place(tip.is_on_top, keep_clear);
  Window::Show();
}

void TipWindow::Show(const std::string& message, const Rect& keep_clear) {
  SetText(message);
  // A plain message has no preferred end of its own, so the template's end is tried first.
  Place(/*on_top=*/false, keep_clear);
  Window::Show();
}

void TipWindow::Place(bool on_top, const Rect& keep_clear) {
  // Saved once, before the first move. Saving again later would take an already moved layout for
  // the template.
  if (template_.empty()) {
    for (const char* path : kTipParts) {
      const Ref<RectTransform> part = GetChild<RectTransform>(path);
      template_.push_back({part->anchor_min(), part->anchor_max(), part->anchored_position(), part->size_delta()});
    }
  }
  const std::vector<Rect> cells = CellsOnScreen();
  const Rect window{Vec2(0), Screen::size()};
  const auto is_clear = [&] {
    const Rect box = footprint();
    // The intersection equals the box only when the box lies wholly inside the window.
    return box.Intersection(window) == box && !box.Overlaps(keep_clear) &&
           std::ranges::none_of(cells, [&](const Rect& cell) { return cell.Overlaps(box); });
  };
  for (const bool top : {on_top, !on_top}) {
    AtEnd(top);
    if (is_clear()) return;
  }
  if (!cells.empty()) {
    // Grows to the box around all cells. In a window 1920 wide with cells from 500 to 1400, the
    // bands tried are 1400 to 1920 and then 0 to 500.
    Rect board = cells.front();
    for (const Rect& cell : cells) board = {glm::min(board.min, cell.min), glm::max(board.max, cell.max)};
    // The boosters' side first: the goals stay in sight.
    for (const Rect& band : {Rect{{board.max.x, 0}, window.max}, Rect{window.min, {board.min.x, window.max.y}}}) {
      // The order of the test counts: is_clear measures what BesideTheBoard has just laid out. A
      // band that fails is_clear leaves the parts moved, which the AtEnd calls below undo.
      if (BesideTheBoard(band) && is_clear()) return;
    }
  }
  // No spot is clear, so the two ends are compared. The asked-for end is laid out last and stays
  // on a tie: 4 pieces against 4 keeps it, 6 against 4 moves the tip to the other end.
  AtEnd(!on_top);
  const int other = PiecesUnder(footprint(), cells);
  AtEnd(on_top);
  if (PiecesUnder(footprint(), cells) > other) AtEnd(!on_top);
}

// The template's place, or its mirror about "view" at the top.
void TipWindow::AtEnd(bool top) {
  for (size_t i = 0; i < kTipParts.size(); ++i) {
    const Ref<RectTransform> part = GetChild<RectTransform>(kTipParts[i]);
    const Placement& placed = template_[i];
    Vec2 anchor_min = placed.anchor_min, anchor_max = placed.anchor_max, position = placed.position;
    // Moving the view's vertical anchor to 1 pins it to the top edge. The panel and icon hang from
    // the view, so flipping their offsets mirrors them: 80 above it becomes 80 below. The text
    // keeps its place within the panel.
    if (top && i == 0) anchor_min.y = anchor_max.y = 1;
    if (top && (i == 1 || i == 2)) position.y = -position.y;
    part->set_anchor_min(anchor_min);
    part->set_anchor_max(anchor_max);
    part->set_size_delta(placed.size_delta);
    part->set_anchored_position(position);
  }
}

// Upright in the band, halfway up the window: the icon stands on the panel, and the text fills the panel.
bool TipWindow::BesideTheBoard(const Rect& band) {
  const RectTransform& root = RectTransform::Of(owner());
  const Rect screen = root.screen_rect();
  if (band.empty() || screen.empty()) return false;
  // Pixels to one canvas unit. A root 1920 pixels and 960 units wide gives 2, so a band of 520
  // pixels is 260 units, and less both margins leaves 236, which is enough for the least width of
  // 200.
  const float pixels = screen.width() / root.rect().width();
  const float width = std::min(band.width() / pixels - 2 * kSideMargin, kMaxSideWidth);
  if (width < kLeastSideWidth) return false;
  // Comes after the checks, so a refused band leaves the layout untouched. It resets what the
  // lines below do not set, such as the panel's anchors.
  AtEnd(false);
  const Ref<RectTransform> view = GetChild<RectTransform>("view");
  // The band's centre as a fraction of the root's width: a centre at 1660 of 1920 gives about
  // 0.86.
  const Vec2 anchor((band.center().x - screen.min.x) / screen.width(), 0.5f);
  view->set_anchor_min(anchor);
  view->set_anchor_max(anchor);
  view->set_anchored_position(Vec2(0));
  // Lowers the panel by half the icon, so that the pair, and not the panel alone, sits about the
  // middle.
  const float panel_y = -kSideIcon / 2;
  const Ref<RectTransform> panel = GetChild<RectTransform>("view/panel");
  panel->set_size_delta({width, kSidePanelHeight});
  panel->set_anchored_position({0, panel_y});
  const Ref<RectTransform> icon = GetChild<RectTransform>("view/icon");
  icon->set_size_delta(Vec2(kSideIcon));
  // Works out to -70 + 130 + 70 - 16 = 114. With centred pivots the icon's foot is then at 44 and
  // the panel's top at 60, an overlap of 16.
  icon->set_anchored_position({0, panel_y + kSidePanelHeight / 2 + kSideIcon / 2 - 16});
  GetChild<RectTransform>("view/panel/tf")->SetOffsets({18, 16}, {-18, -20});
  return true;
}

void TipWindow::OnStep() {
  // Closing by the background is turned off for this window, so a tap is handled here, wherever it
  // lands.
  if (!is_closed() && PlayerTapped() && !close_on_tap_disabled_) Close();
}

}  // namespace mochi
