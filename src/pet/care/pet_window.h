// The cat's close-up care windows. The pet window frames the cat, hosts the stroking game, the food panel and the daily
// quest's notepad; taking a food closes it and opens the feed window, which hands back to it once the cat has eaten.
#pragma once

#include "app/control_mode.h"
#include "config/conf_ref.h"
#include "core/semaphore.h"
#include "economy/purchases/purchases.h"
#include "ui/window.h"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace mochi {

class CheckoutButtonView;
class DailyQuest;
class DailyQuestManager;
class DailyQuestPanel;
class FeedGame;
class LoveGame;
class Pet;
class PetCloseUpInRoomCameraState;
class Satiety;
class ShareButton;
class TextHintView;
class TimePartView;
struct ConfPurchase;
struct ProtoFood;
struct ProtoFoodStore;

// One food of the panel: taken from stock, or bought and then taken.
class PanelFoodView : public View {
 public:
  static void Describe(Description<PanelFoodView>& d);

  void Initialize(const ConfPurchase& conf, std::string max_satiety_help_note);
  // Taken while some is held, bought otherwise: as the stock stands when the list opens.
  void ShowStock();
  uint32_t proto_id() const;
  ConfRef<ProtoFood> proto() const { return proto_; }

  Event<> on_purchase;
  Vec2 hint_size{200, 136};

 private:
  void OnPurchase();
  void OnSuccessPurchase();
  void OnHelpClick();

  Link<CheckoutButtonView> purchase_btn_view_;
  Link<Button> purchase_btn_;
  Link<Button> food_btn_;
  Link<Button> icon_btn_;
  Link<Label> food_amount_;
  Link<Image> image_;
  Link<Image> help_icon_;
  Ref<Template> hint_sample_;
  Link<RectTransform> hint_holder_;
  ConfRef<ProtoFood> proto_;
  std::optional<SingleItemPurchase> purchase_;
  Link<TextHintView> temporary_hint_;
  std::string help_note_;
};

// Opens the food list while the cat is hungry, and counts down to its hunger otherwise.
class FoodGamePanel : public View {
 public:
  static void Describe(Description<FoodGamePanel>& d);

  void Initialize(Ref<Satiety> pet_satiety, const ProtoFoodStore& food_store, Callback<> on_feed_game_start);
  void DisableAllFoodExcept(uint32_t food_id);
  const std::vector<Link<PanelFoodView>>& food_views() const { return food_views_; }
  bool is_hidden() const { return is_hidden_; }
  Ref<Button> GetButton() const { return button_; }

  Event<> on_feed_game_start;

 private:
  void OnStep() override;
  void UpdateTimer();
  void ChangeViewMode();
  void ClickHandler();

  Link<TimePartView> timer_;
  Link<Button> button_;
  Ref<Template> food_view_prefab_;
  Link<RectTransform> food_list_;
  Ref<Satiety> pet_satiety_;
  bool is_hidden_ = false;
  std::vector<Link<PanelFoodView>> food_views_;
};

class PetWindow : public Window {
 public:
  static void Describe(Description<PetWindow>& d);

  // The only way to open it.
  void Show(Ref<Pet> pet, Ref<DailyQuestManager> quest_manager);
  void UpdateDailyPanel(const Ref<DailyQuestManager>& quest_manager);
  void UpdateDailyPanel();

  void HideBackButton();
  void ShowBackButton();
  Ref<Button> GetBackButton() const { return btn_close_; }
  Ref<RectTransform> GetBackButtonContainer() const { return btn_close_container_; }
  Ref<DailyQuestPanel> GetDailyQuestPanel() const { return daily_quest_panel_; }
  Ref<FoodGamePanel> GetFoodPanel() const { return food_game_btn_; }
  Ref<LoveGame> GetLoveGame() const { return love_game_; }
  Ref<DailyQuest> daily_quest() const { return daily_quest_; }

  bool NeedShowBackground() const override { return false; }

 private:
  void OnInitialize() override;
  void OnShow() override;
  void OnHide() override;
  void OnShowShareWindow();
  void OnHideShareWindow();
  void Subscribe();
  void Unsubscribe();

  Link<LoveGame> love_game_;
  Link<DailyQuestPanel> daily_quest_panel_;
  Link<FoodGamePanel> food_game_btn_;
  Link<Button> btn_close_;
  Link<ShareButton> btn_photo_;
  Link<Label> close_btn_text_;
  Link<RectTransform> btn_close_container_;
  Ref<PetCloseUpInRoomCameraState> camera_state_;
  ControlModeHold control_mode_;
  Ref<Pet> pet_;
  Ref<DailyQuest> daily_quest_;
  Ref<DailyQuestManager> quest_manager_;
  // The quest whose events this window listens to, which may no longer be the one shown.
  Ref<DailyQuest> subscribed_quest_;
};

class FeedWindow : public Window {
 public:
  static void Describe(Description<FeedWindow>& d);

  void Show(Ref<Pet> pet, ConfRef<ProtoFood> food);
  void HideShareButton();
  Ref<FeedGame> feed_game() const { return feed_game_; }

  bool NeedShowBackground() const override { return false; }
  bool MustHasAnimator() const override { return false; }

 private:
  void OnInitialize() override;
  void OnHide() override;
  void SetupCamera(const Ref<Pet>& pet);
  void OnShowShareWindow();
  void OnHideShareWindow();
  void FoodGameOverHandler();
  void CloseHandler();
  Routine ClosingRouting();

  Link<FeedGame> feed_game_;
  Link<SceneObject> btn_share_;
  Ref<PetCloseUpInRoomCameraState> camera_state_;
  ControlModeHold control_mode_;
};

}  // namespace mochi
