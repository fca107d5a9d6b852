/*
 * Runs the two close-up windows for caring for the pet: PetWindow hosts the love game, the daily
 * quest and the food list, and FeedWindow hosts the feeding. Choosing food fires a chain of events
 * from PanelFoodView through FoodGamePanel that closes PetWindow, and then FeedWindow is shown.
 * When the feed game is over, FeedWindow closes and a routine on the engine opens PetWindow again.
 * Each window takes a camera state and a control mode hold for itself and gives both back in
 * OnHide().
 */
#include "pet/care/pet_window.h"

#include "analytics/share/share_manager.h"
#include "analytics/share/share_window.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/stocks/stock_util.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "config/stores.h"
#include "economy/purchases/checkout_button_view.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "home/camera/camera_states.h"
#include "home/hud/share_button.h"
#include "home/input/room_control_modes.h"
#include "home/screen/in_room_screen.h"
#include "pet/care/daily_quest_panel.h"
#include "pet/care/feed_game.h"
#include "pet/care/love_game.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "pet/model/satiety.h"
#include "quests/daily/daily_quest_manager.h"
#include "quests/hints/text_hint_view.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/object_templates.h"
#include "ui/text/l.h"
#include "ui/text/time_util.h"
#include "ui/widgets/time_part_view.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

// High and wide enough for the ears, with room below the chin for the food.
constexpr float kCloseUpHeight = 1.25f;
constexpr float kCloseUpFov = 13;

// The caller has to keep the returned state and hand it to EndCloseUp(), since that is how the
// close-up gets finished.
Ref<PetCloseUpInRoomCameraState> PushCloseUp() {
  const auto state = New<PetCloseUpInRoomCameraState>();
  state->y = kCloseUpHeight;
  state->fov = kCloseUpFov;
  InRoomScreen::Current()->GetMainCamera()->PushState(state);
  return state;
}

// Empties the caller's reference before finishing the state, so a second call, or one before any
// push, does nothing.
void EndCloseUp(Ref<PetCloseUpInRoomCameraState>& state) {
  if (const auto close_up = std::exchange(state, nullptr)) close_up->Done();
}

}  // namespace

REGISTER_COMPONENT(PanelFoodView);
REGISTER_COMPONENT(FoodGamePanel);
REGISTER_WINDOW(PetWindow, "windows/pet/pet_window");
REGISTER_WINDOW(FeedWindow, "windows/pet/feed_window");

void PanelFoodView::Describe(Description<PanelFoodView>& d) {
  using Self = PanelFoodView;
  d.Field("hint_size", &Self::hint_size);
  d.Field("purchase_btn_view", &Self::purchase_btn_view_).Required();
  d.Field("purchase_btn", &Self::purchase_btn_).Required();
  d.Field("food_btn", &Self::food_btn_).Required();
  d.Field("icon_btn", &Self::icon_btn_).Required();
  d.Field("food_amount", &Self::food_amount_).Required();
  d.Field("image", &Self::image_).Required();
  d.Field("help_icon", &Self::help_icon_).Required();
  d.Field("hint_sample", &Self::hint_sample_).Required();
  d.Field("hint_holder", &Self::hint_holder_).Required();
}

uint32_t PanelFoodView::proto_id() const { return proto_ ? proto_->id : 0; }

void PanelFoodView::Initialize(const ConfPurchase& conf, std::string max_satiety_help_note) {
  proto_ = Engine::conf().Get<ProtoFood>(conf.proto_id);
  image_->sprite = Assets::Require<Sprite>(proto_->store_icon.atlas);
  image_->SetNativeSize();
  // Food already in stock skips the purchase and goes straight to the handler that a successful
  // purchase calls. Initialize() should run once for a view, because the click handlers are added
  // without removing earlier ones.
  food_btn_->on_click.Subscribe(this, &PanelFoodView::OnSuccessPurchase);
  purchase_btn_view_->UpdatePrice(ConfPrice(conf.money, conf.price));
  purchase_ = SingleItemPurchase::FromConf(conf);
  purchase_->on_success = {this, &PanelFoodView::OnSuccessPurchase};
  purchase_btn_->on_click.Subscribe(this, &PanelFoodView::OnPurchase);
  ShowStock();
  help_note_ = std::move(max_satiety_help_note);
  const bool helps = proto_->is_max_satiety;
  // Only food with is_max_satiety has a help note, so only its picture takes the pointer and gets
  // a click handler.
  image_->blocks_pointer = helps;
  help_icon_->owner().SetActive(helps);
  if (helps) icon_btn_->on_click.Subscribe(this, &PanelFoodView::OnHelpClick);
}

void PanelFoodView::ShowStock() {
  const uint32_t amount = proto_ ? StockUtil::GetAmount(proto_->id) : 0;
  // Exactly one of the two buttons is active: at an amount of 0 the purchase button, at 3 the food
  // button with the text "x3".
  purchase_btn_->owner().SetActive(amount == 0);
  food_btn_->owner().SetActive(amount != 0);
  if (amount != 0) food_amount_->set_text(Format("x{0}", amount));
}

void PanelFoodView::OnPurchase() {
  if (purchase_) G::engine->purchases->Add(*purchase_, EnumPurchaseCategory::Food);
}

void PanelFoodView::OnSuccessPurchase() {
  // Fired before the feed window is shown: the event travels through FoodGamePanel to
  // PetWindow::Close, so the pet window is told to close first.
  on_purchase.Fire();
  G::windows->GetOrCreateWindow<FeedWindow>()->Show(G::engine->pet_manager->pet(), proto_);
}

void PanelFoodView::OnHelpClick() {
  // One hint at a time: while temporary_hint_ is set, further clicks make no new one.
  if (temporary_hint_) return;
  const Ref<SceneObject> made = ObjectTemplates::New(hint_sample_);
  made->SetParent(hint_holder_->object(), Keep::Local);
  const Ref<TextHintView> hint = made->GetComponent<TextHintView>();
  temporary_hint_ = hint;
  hint->SetText(help_note_);
  hint->SetFixedSize(hint_size.x, hint_size.y);
  // Activated last, when the text and the size are already in place.
  made->SetActive(true);
}

void FoodGamePanel::Describe(Description<FoodGamePanel>& d) {
  d.Field("timer", &FoodGamePanel::timer_).Required();
  d.Field("button", &FoodGamePanel::button_).Required();
  d.Field("food_view_prefab", &FoodGamePanel::food_view_prefab_).Required();
  d.Field("food_list", &FoodGamePanel::food_list_).Required();
}

void FoodGamePanel::Initialize(Ref<Satiety> pet_satiety, const ProtoFoodStore& food_store,
                               Callback<> on_feed_game_start_handler) {
  pet_satiety_ = std::move(pet_satiety);
  on_feed_game_start.Subscribe(std::move(on_feed_game_start_handler));
  for (const ConfPurchase& food : food_store.food) {
    const Ref<SceneObject> made = ObjectTemplates::New(food_view_prefab_);
    made->SetParent(food_list_->object(), Keep::Local);
    const Ref<PanelFoodView> view = made->GetComponent<PanelFoodView>();
    view->Initialize(food, food_store.max_satiety_help_note());
    view->on_purchase.Subscribe(this, [this] { on_feed_game_start.Fire(); });
    food_views_.push_back(view);
  }
  button_->on_click.Subscribe(this, &FoodGamePanel::ClickHandler);
  // ChangeViewMode() acts on the flag and then flips it, so starting from false hides the list and
  // leaves the flag true. The first click then refreshes the stock, shows the list and sets the
  // flag back to false.
  is_hidden_ = false;
  ChangeViewMode();
}

// Turns off single views, while ChangeViewMode() switches the whole list, so the views hidden here
// stay hidden when the list is opened again. An id that matches no view hides them all.
void FoodGamePanel::DisableAllFoodExcept(uint32_t food_id) {
  for (const Link<PanelFoodView>& view : food_views_) {
    if (view && view->proto_id() != food_id) view->owner().SetActive(false);
  }
}

void FoodGamePanel::ChangeViewMode() {
  // The stock is read again only when the list is about to open, as the amounts may have changed
  // while it was hidden.
  if (is_hidden_) {
    for (const Link<PanelFoodView>& view : food_views_) {
      if (view) Ref<PanelFoodView>(view)->ShowStock();
    }
  }
  food_list_->owner().SetActive(is_hidden_);
  is_hidden_ = !is_hidden_;
}

void FoodGamePanel::ClickHandler() {
  // Until the pet is hungry a click does nothing, and the timer from UpdateTimer() shows how long
  // that will take.
  if (pet_satiety_ && pet_satiety_->IsHungry()) ChangeViewMode();
}

void FoodGamePanel::OnStep() { UpdateTimer(); }

void FoodGamePanel::UpdateTimer() {
  if (!pet_satiety_) return;
  if (pet_satiety_->IsHungry()) {
    timer_->owner().SetActive(false);
    return;
  }
  timer_->owner().SetActive(true);
  // Hours come with seconds, so that hours and minutes never read as minutes and seconds.
  timer_->SetTime(TimeUtil::FormatTimeToParts(pet_satiety_->GetRemainingTime(), /*blink=*/true),
                  /*show_seconds_with_hours=*/true);
}

void PetWindow::Describe(Description<PetWindow>& d) {
  using Self = PetWindow;
  d.Extends<Window>();
  d.Field("love_game", &Self::love_game_).Required();
  d.Field("daily_quest_panel", &Self::daily_quest_panel_).Required();
  d.Field("food_game_btn", &Self::food_game_btn_).Required();
  d.Field("btn_close", &Self::btn_close_).Required();
  d.Field("btn_photo", &Self::btn_photo_).Required();
  d.Field("close_btn_text", &Self::close_btn_text_).Required();
  d.Field("btn_close_container", &Self::btn_close_container_).Required();
}

void PetWindow::OnInitialize() {
  close_btn_text_->set_text(L::T("Back"));
  btn_close_->on_click.Subscribe(this, &PetWindow::Close);
  btn_photo_->OnShowShareWindow.Subscribe(this, &PetWindow::OnShowShareWindow);
  btn_photo_->OnHideShareWindow.Subscribe(this, &PetWindow::OnHideShareWindow);
}

// The order matters: OnShow() fails without pet_, so the pet is stored before Window::Show(), and
// Subscribe() works on daily_quest_, which UpdateDailyPanel() sets. A null quest manager is
// allowed and leaves the window without a quest.
void PetWindow::Show(Ref<Pet> pet, Ref<DailyQuestManager> quest_manager) {
  quest_manager_ = std::move(quest_manager);
  pet_ = std::move(pet);
  UpdateDailyPanel(quest_manager_);
  // The food list is filled only while the window isn't visible, so calling Show() on an open
  // window adds no second set of food views.
  if (pet_ && !IsVisible()) {
    const auto store = Engine::conf().Get<ProtoFoodStore>("@game/food");
    food_game_btn_->Initialize(pet_->satiety, *store, {this, &PetWindow::Close});
  }
  Window::Show();
  Subscribe();
  btn_photo_->owner().SetActive(!TutorialManager::is_share_hidden());
}

void PetWindow::UpdateDailyPanel(const Ref<DailyQuestManager>& quest_manager) {
  daily_quest_ = quest_manager ? quest_manager->quest() : nullptr;
  if (daily_quest_) daily_quest_panel_->Init(daily_quest_);
}

void PetWindow::UpdateDailyPanel() { UpdateDailyPanel(quest_manager_); }

void PetWindow::Subscribe() {
  Unsubscribe();
  // Kept apart from daily_quest_, which UpdateDailyPanel() may replace while the window is open.
  // Unsubscribe() has to detach from the quest that was really subscribed to, not from the newer
  // one.
  subscribed_quest_ = daily_quest_;
  if (!subscribed_quest_) return;
  // Rewards that are already due are granted now; later ones follow when the love game completes.
  subscribed_quest_->GrantRewardsIfNeeded();
  subscribed_quest_->on_timeout.Subscribe(this, static_cast<void (PetWindow::*)()>(&PetWindow::UpdateDailyPanel));
  love_game_->on_complete.Subscribe(subscribed_quest_, &DailyQuest::GrantRewardsIfNeeded);
  for (const Ref<DailyQuestStage>& stage : subscribed_quest_->stages) {
    for (const Ref<DailyQuestTask>& task : stage->tasks) {
      task->on_complete.Subscribe(this, static_cast<void (PetWindow::*)()>(&PetWindow::UpdateDailyPanel));
    }
  }
}

void PetWindow::Unsubscribe() {
  // Clearing the field first makes a repeated call harmless, which matters because both
  // Subscribe() and OnHide() come here. What follows must mirror the list in Subscribe(): a
  // handler added there needs its removal here.
  const Ref<DailyQuest> quest = std::exchange(subscribed_quest_, nullptr);
  if (!quest) return;
  constexpr auto update = static_cast<void (PetWindow::*)()>(&PetWindow::UpdateDailyPanel);
  quest->on_timeout.Unsubscribe(this, update);
  for (const Ref<DailyQuestStage>& stage : quest->stages) {
    for (const Ref<DailyQuestTask>& task : stage->tasks) task->on_complete.Unsubscribe(this, update);
  }
  love_game_->on_complete.Unsubscribe(quest, &DailyQuest::GrantRewardsIfNeeded);
}

void PetWindow::OnShow() {
  Error::Verify(pet_.is_set(), "Use WithPet method to set pet");
  camera_state_ = PushCloseUp();
  control_mode_ = G::game->HoldControlMode(New<CloseUpPetControlMode>(pet_));
  love_game_->StartGame(pet_);
}

void PetWindow::OnHide() {
  EndCloseUp(camera_state_);
  Unsubscribe();
  love_game_->StopGame();
  control_mode_.Dispose();
}

void PetWindow::OnShowShareWindow() {
  // The window is only deactivated, not closed, and the love game is paused rather than stopped.
  // StartGame() isn't called on the way back, so the love gathered so far is kept.
  love_game_->Pause();
  owner().SetActive(false);
}

void PetWindow::OnHideShareWindow() {
  owner().SetActive(true);
  AnimatorShow(true);
  love_game_->Resume();
}

void PetWindow::HideBackButton() { btn_close_->owner().SetActive(false); }

void PetWindow::ShowBackButton() { btn_close_->owner().SetActive(true); }

void FeedWindow::Describe(Description<FeedWindow>& d) {
  d.Extends<Window>();
  d.Field("feed_game", &FeedWindow::feed_game_).Required();
  d.Field("btn_share", &FeedWindow::btn_share_).Required();
}

void FeedWindow::OnInitialize() {
  feed_game_->OnGameOver.Subscribe(this, &FeedWindow::FoodGameOverHandler);
  // The share manager belongs to the engine and not to this window, so CloseHandler() has to
  // remove these two handlers when the window closes.
  G::engine->share_manager->OnShowShareWindow.Subscribe(this, &FeedWindow::OnShowShareWindow);
  G::engine->share_manager->OnHideShareWindow.Subscribe(this, &FeedWindow::OnHideShareWindow);
  on_close.Subscribe(this, &FeedWindow::CloseHandler);
}

void FeedWindow::CloseHandler() {
  G::engine->share_manager->OnShowShareWindow.Unsubscribe(this, &FeedWindow::OnShowShareWindow);
  G::engine->share_manager->OnHideShareWindow.Unsubscribe(this, &FeedWindow::OnHideShareWindow);
}

void FeedWindow::Show(Ref<Pet> pet, ConfRef<ProtoFood> food) {
  // The pet is passed on without a move because SetupCamera() still needs it, while the food is
  // used only here.
  feed_game_->StartGame(pet, std::move(food));
  SetupCamera(pet);
  Window::Show();
}

// Can be called again while an earlier hold is still there. The new control mode is taken before
// the old one is let go, so there is no moment without a hold. The camera goes the other way
// round: the old state is finished first, since camera_state_ is about to be overwritten.
void FeedWindow::SetupCamera(const Ref<Pet>& pet) {
  ControlModeHold shown_before =
      std::exchange(control_mode_, G::game->HoldControlMode(New<CloseUpPetControlMode>(pet)));
  shown_before.Dispose();
  EndCloseUp(camera_state_);
  camera_state_ = PushCloseUp();
}

void FeedWindow::HideShareButton() { btn_share_->SetActive(false); }

void FeedWindow::OnShowShareWindow() { feed_game_->PauseHint(); }

void FeedWindow::OnHideShareWindow() { feed_game_->StartHint(); }

void FeedWindow::OnHide() {
  EndCloseUp(camera_state_);
  control_mode_.Dispose();
  if (const Ref<FeedGame> game = feed_game_) game->StopGame();
}

// Closing goes through a routine because it may have to wait for an open share window.
void FeedWindow::FoodGameOverHandler() { StartRoutine(ClosingRouting()); }

namespace {

Routine ShowPetWindow() {
  while (G::windows->IsWindowVisible<ShareWindow>()) co_await NextFrame();
  // Without a pet no window is opened, which keeps PetWindow::OnShow() from failing its check.
  if (const Ref<Pet> pet = G::engine->pet_manager->pet()) {
    G::windows->GetOrCreateWindow<PetWindow>()->Show(pet, G::engine->daily_quest_manager);
  }
}

}  // namespace

Routine FeedWindow::ClosingRouting() {
  while (G::windows->IsWindowVisible<ShareWindow>()) co_await NextFrame();
  Close();
  // Started on the engine and not on this window, which has just been told to close. The routine
  // checks for the share window once more before it shows the pet.
  G::engine->StartRoutine(ShowPetWindow());
}

}  // namespace mochi
