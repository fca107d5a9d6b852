/*
 * Checks purchases, shop marks, billing, video ads, offers, rewards and sharing by the stocks,
 * window texts and recorded calls that they leave behind. Most tests start a prepared game through
 * a driver and wait for it before they touch a service, since the configs, windows and stocks they
 * use belong to that running game. Tests about what outlasts a restart use a journey, where a
 * later Play goes on from what the earlier one saved. Purchases and videos are answered by tapping
 * a pretend sheet's succeed, fail or cancel button, so the test picks the outcome.
 */
#include <SDL_image.h>
#include <gmock/gmock.h>

#include "analytics/marketing_manager.h"
#include "analytics/share/share_manager.h"
#include "analytics/share/share_window.h"
#include "app/pendings/pending_stock.h"
#include "app/rpc/rpc_manager.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "app/stocks/stocks.h"
#include "config/billing.h"
#include "config/decor.h"
#include "config/game_settings.h"
#include "config/quests.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "core/time_service.h"
#include "data/rpc/messages.h"
#include "data/saved/data_game.h"
#include "data/saved/home_rows.h"
#include "desktop/services/pretend_services.h"
#include "drive/prepared_game.h"
#include "economy/ads/ads_service.h"
#include "economy/ads/tv_windows.h"
#include "economy/billing/billing.h"
#include "economy/billing/billing_windows.h"
#include "economy/offers/special_offer.h"
#include "economy/purchases/cashier.h"
#include "economy/purchases/purchases.h"
#include "economy/rewards/rewards.h"
#include "economy/shop/shop.h"
#include "economy/supermarket/supermarket_item.h"
#include "economy/supermarket/supermarket_rewards.h"
#include "economy/supermarket/supermarket_window.h"
#include "engine/render/texture.h"
#include "engine/services/directories.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/levels/match_three_play_token.h"
#include "support/journey.h"
#include "support/started_game.h"
#include "support/test_configs.h"
#include "ui/object_templates.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using test::CountRecorded;
using test::WaitForStart;

// Looks the stock up by name at each call, so it also holds in a journey's second run, where a
// service reference kept from the first would not.
uint32_t Coins() { return StockUtil::GetAmount("@stock/money"); }
uint32_t Diamonds() { return StockUtil::GetAmount("@stock/diamond"); }

// A routine advances only as the game runs, so this starts it on the game's own object and lets
// the driver go on until the handle says it has ended.
void RunToEnd(drive::Driver& game, Routine routine) {
  const RoutineHandle handle = G::self->StartRoutine(std::move(routine));
  game.Until([&] { return !handle.is_running(); });
}

// The prices of a list are added up for each stock before anything is taken, so a list that falls
// short on one stock leaves the others untouched.
TEST(Purchases, AListIsPaidWholeOrNotAtAll) {
  drive::Driver game({.prepared = true});
  Engine& services = WaitForStart(game);
  const uint32_t coins = services.settings->money, diamonds = services.settings->diamonds,
                 paws = services.settings->paws;
  StockUtil::SetStock(coins, 100);
  StockUtil::SetStock(diamonds, 10);
  StockUtil::SetStock(paws, 0);

  // Gives the outcome and all three stocks as one string, so a single comparison catches a part
  // payment, a reward without payment, or both callbacks running, which would read "boughtshort".
  const auto buy = [&](std::vector<ConfPrice> prices) {
    std::string outcome;
    // There is one reward for each price, with its amount left at the default, so a bought list of
    // three prices shows as 3 paws.
    ListPurchase purchase{.pay = prices, .get = std::vector(prices.size(), Reward{.proto_id = paws})};
    purchase.on_success = {NoOwner(), [&] { outcome += "bought"; }};
    purchase.on_failure = {NoOwner(), [&] { outcome += "short"; }};
    services.purchases->Add(purchase, EnumPurchaseCategory::Dress);
    return Format("{0} {1} {2} {3}", outcome, Coins(), Diamonds(), StockUtil::GetAmount(paws));
  };
  // Each price alone is covered by 100 coins and 10 diamonds, but the diamonds add up to 12.
  // Paying row by row would have taken 60 coins and 6 diamonds before it failed.
  EXPECT_EQ(buy({{coins, 60}, {diamonds, 6}, {diamonds, 6}}), "short 100 10 0");
  // Falling short also brings up the supermarket, besides calling on_failure.
  EXPECT_TRUE(G::windows->IsWindowVisible<SupermarketWindow>());
  // In 32 bits 0xFFFFFFFF + 2 is 1, which the 10 diamonds would seem to cover.
  EXPECT_EQ(buy({{diamonds, 0xFFFFFFFF}, {diamonds, 2}}), "short 100 10 0") << "the sum must not wrap";
  // The same bound for a single price: taking it from 10 unchecked would wrap round and leave 11.
  EXPECT_FALSE(Purchases::PayPrice(diamonds, 0xFFFFFFFF));
  // The coins come to 60 + 40 = 100, exactly what is held, so a total equal to the stock is
  // enough. Of the 10 diamonds 4 are left.
  EXPECT_EQ(buy({{coins, 60}, {diamonds, 6}, {coins, 40}}), "bought 0 4 3");
}

// Seven coins pay the price of 7 once, so the second of two equal calls finds none and must
// neither charge nor call back.
TEST(Cashier, ChargesOnceAndBuysBackForThreeQuarters) {
  drive::Driver game({.prepared = true});
  Engine& services = WaitForStart(game);
  ProtoStuff decor;
  decor.id = services.settings->paws;  // Any stock will do.
  decor.price = {services.settings->money, 7};
  StockUtil::SetStock(decor.id, 1);
  StockUtil::SetStock(services.settings->money, 7);

  int paid = 0;
  for (int i = 0; i < 2; ++i) services.cashier->WriteOffPurchasePrice(decor, {NoOwner(), [&] { ++paid; }});
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Coins(), 0u);
  // Writing off the price does not hand out the thing bought: the count is still the one set
  // above.
  EXPECT_EQ(StockUtil::GetAmount(decor.id), 1u);
  services.cashier->GrantSellReward(decor);
  // Three quarters of 7 is 5.25, paid as 5.
  EXPECT_EQ(Coins(), 5u);
  // Three quarters of 1 is 0.75. Cutting off the fraction would give nothing back, but the price
  // must come out as 1.
  decor.price.amount = 1;
  EXPECT_EQ(ProtoExtensions::GetSellPrice(decor).amount, 1u);
}

// Needs no running game: the configs are made from text, and the callback counts each change to
// the marks.
TEST(Shop, MarksGoToTheirKindAndThroughTheSavedRows) {
  const auto configs = test::MakeConfigs("{ProtoDecor sofa: {}, ProtoDressable hat: {}, ProtoStock coin: {}}");
  const uint32_t sofa = configs->GetIdBy("@sofa"), hat = configs->GetIdBy("@hat");
  int changes = 0;
  const auto novelties = New<ShopNovelties>(configs, Callback<>(NoOwner(), [&] { ++changes; }));
  // A stock is neither decor nor clothes, so the coin throws, but the ids before it are marked by
  // then. The sofa's second mention changes nothing, which leaves two changes for three ids.
  EXPECT_THROW(novelties->Unlock({sofa, hat, sofa, configs->GetIdBy("@coin")}), Exception);
  EXPECT_EQ(changes, 2);

  std::vector<DataNewItem> rows;
  New<NewItems>(novelties)->Save(rows);
  novelties->Decors().Remove(sofa);
  // A save may hold the same row twice; it must load as one mark.
  rows.push_back(rows.front());
  New<NewItems>(novelties)->Load(rows);
  // Taking the sofa off and loading the rows back add one call between them, so the repeated row
  // and the hat, which was still marked, add none.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(novelties->Decors().Count(), 1);
  EXPECT_TRUE(novelties->Decors().Has(sofa) && novelties->Clothes().Has(hat));
}

// A pack whose config lists no rewards must set up its card without failing, hide the diamond in
// both of the titles that can show one, and count zero diamonds.
TEST(Supermarket, APackWithoutRewardsShowsNoAmountAndNoDiamond) {
  drive::Driver game({.prepared = true});
  WaitForStart(game);
  ConfBillingItem empty;
  empty.id = "mochi.diamonds_2";
  empty.icon = ConfAtlasItem("emoji/💎");
  const auto view = ObjectTemplates::New<SupermarketDefaultItemView>("supermarket/item");
  view->Setup(New<SupermarketItem>(MakeConf(empty)));
  EXPECT_FALSE(view->owner().Find("title/diamond")->active_self());
  EXPECT_FALSE(view->owner().Find("bonus_title/new/diamond")->active_self());
  EXPECT_EQ(New<SupermarketItem>(MakeConf(empty))->GetDiamondsCount(), 0u);
}

// Half an hour of unlimited lives for each, shown in minutes, or in hours when they are whole.
TEST(Supermarket, UnlimitedLivesShowTheirTimeInEitherLanguage) {
  drive::Driver game({.prepared = true});
  WaitForStart(game);
  const auto lives = Engine::conf().Get<ProtoStock>("@match_three/lives/30m");
  // The amount multiplies the half hour: 2 make 60 minutes, shown as one hour, while 3 make 90,
  // which is no whole number of hours and stays in minutes.
  const struct {
    uint32_t amount;
    std::string_view english, russian;
  } cases[] = {{1, "30 min", "30 мин"}, {2, "1 hour", "1 ч"}, {3, "90 min", "90 мин"}, {6, "3 hour", "3 ч"}};
  for (const EnumLanguage language : {EnumLanguage::en, EnumLanguage::ru}) {
    L::SwitchLanguage(language);
    for (const auto& [amount, english, russian] : cases) {
      const auto list = ObjectTemplates::New<SupermarketRewardsList>("supermarket/rewards_list");
      list->InstantiateRewardView(*lives, amount);
      const Ref<SupermarketRewardView> view = list->GetComponentInChildren<SupermarketRewardView>();
      EXPECT_EQ(view->count->text(), language == EnumLanguage::en ? english : russian) << amount;
      // No frame is waited for between the cases, so each list is destroyed at once instead of
      // eight of them piling up.
      list->owner().DestroyNow();
    }
  }
}

TEST(Supermarket, ACatalogueWithoutGroupsShowsAnEmptyWindow) {
  drive::Driver game({.prepared = true});
  WaitForStart(game);
  // This is the very object that the window reads, so its groups must be cleared before the window
  // is shown.
  const auto billing = Engine::conf().Get<ConfBilling>("@config/billing");
  const_cast<ConfBilling&>(*billing).groups.clear();  // As a downloaded config may have it.
  G::windows->ShowWindow<SupermarketWindow>();
  game.Until("SupermarketWindow");
  // With no sections there is no page to turn to, and both directions must cope with that.
  game.Tap("btn_next");
  game.Tap("btn_previous");
  EXPECT_TRUE(game.Get("SupermarketWindow")->GetComponentsInChildren<SupermarketSectionView>().empty());
  EXPECT_TRUE(game.Get("SupermarketWindow")->GetComponentsInChildren<SupermarketItemView>().empty());
}

TEST(Billing, AnItemCardShowsAnAmountAndALabelOnlyWhenItHasOne) {
  drive::Driver game({.prepared = true});
  Engine& services = WaitForStart(game);
  // Placed under the windows' object, so that the driver can find the card's texts by their paths
  // as it does for a real window.
  const auto view = ObjectTemplates::New<BillingItemView>("billing/item", G::windows->object());
  std::vector<std::string> clicked;
  view->on_click = {NoOwner(), [&](const ConfBillingItem& item) { clicked.push_back(item.id); }};
  const auto shows = [&](std::string_view child) { return view->owner().Find(child)->active_self(); };

  ConfBillingItem item;
  item.id = "mochi.diamonds_2";
  item.icon = ConfAtlasItem("emoji/💎");
  view->SetConf(MakeConf(item));
  // With no reward and no value set for best, the amount and both labels stay hidden; the price on
  // the button is shown all the same.
  EXPECT_FALSE(shows("bg/diamonds"));
  EXPECT_FALSE(shows("bg/label_hit") || shows("bg/label_best_price"));
  EXPECT_EQ(game.Text("bg/btn_buy/tf"), Billing::GetLocalizedPriceFor(item.id));

  // The card's amount is that of the diamonds, even with a second reward of another stock beside
  // them.
  item.reward = {{.proto_id = services.settings->diamonds, .amount = 80}, {.proto_id = services.settings->money}};
  // The same card is set up again on each pass, so the values replace those of the pass before:
  // best 1 must leave the hit label hidden, and best 2 show it.
  for (const auto& [best, label, text] :
       {std::tuple{1, "bg/label_best_price", "Best price"}, {2, "bg/label_hit", "Hit"}}) {
    item.best = static_cast<uint8_t>(best);
    view->SetConf(MakeConf(item));
    EXPECT_TRUE(shows("bg/diamonds"));
    EXPECT_EQ(game.Text("bg/diamonds/tf"), "80");
    EXPECT_TRUE(shows(label));
    EXPECT_EQ(game.Text(Format("{0}/tf", label)), text);
    EXPECT_EQ(shows("bg/label_hit"), best == 2);
  }
  view->owner().Find("bg/btn_buy")->GetComponent<Button>()->Invoke();
  EXPECT_THAT(clicked, testing::ElementsAre("mochi.diamonds_2"));
}

// Neither a failed nor a cancelled purchase may grant anything, and a paid one must reach the
// player even though the window that began it is gone.
TEST(Supermarket, GrantsAPackOnceAndOnlyWhenItIsPaidEvenIfItsWindowHasClosed) {
  test::Journey journey({.prepared = true});
  journey.Play([](drive::Driver& game) {
    WaitForStart(game);
    StockUtil::SetStock("@stock/diamond", 0);
    G::windows->ShowWindow<SupermarketWindow>();
    for (const char* answer : {"btn_fail", "btn_cancel"}) {
      game.Tap("mochi.diamonds_2/btn_buy");
      game.Tap(answer);
      game.Tap("btn_quit");
      game.Gone("BillingFailureWindow");
      EXPECT_EQ(Diamonds(), 0u);
    }
    game.Tap("btn_previous");
    game.Tap("mochi.bundle_1/btn_buy");
    // Closed while the sheet still waits for its answer, so the grant can't rest on the
    // supermarket window being there.
    G::windows->CloseWindow<SupermarketWindow>();
    game.Gone("SupermarketWindow");
    game.Tap("btn_succeed");
    game.Gone("BillingInProgressWindow");
    EXPECT_EQ(CountRecorded("game.supermarket.buy.bundle_1"), 1);
    EXPECT_EQ(CountRecorded("game.billing_player_state.mochi_bundle_1.gems_0"), 1);
  });
  journey.Play([](drive::Driver& game) {
    WaitForStart(game);
    // Read in the next run, so it is the saved amount that counts: the 0 set at the start plus the
    // pack's 80. A second grant would show 160.
    EXPECT_EQ(Diamonds(), 80u);
  });
}

TEST(Television, PaysOnlyForAFinishedVideoAndThenRestsAcrossARestart) {
  test::Journey journey({.prepared = true});
  journey.Play([](drive::Driver& game) {
    Engine& services = WaitForStart(game);
    StockUtil::SetStock("@stock/money", 0);
    // Success comes last because it starts the rest. The checks at the top of each pass show that
    // the failure and the cancel before it paid nothing and left a video ready.
    for (const char* answer : {"btn_fail", "btn_cancel", "btn_succeed"}) {
      EXPECT_EQ(Coins(), 0u);
      EXPECT_TRUE(services.ads_service->IsReady());
      G::windows->ShowWindow<TvShowWindow>();
      game.Tap("btn_watch");
      game.Tap(answer);
      // Compared as a string_view, since comparing two char pointers would compare addresses and
      // not text.
      if (answer == std::string_view("btn_fail")) {
        // A video that never came says so until it is read, in the player's language.
        game.Until("InfoWindow/panel/content/description");
        EXPECT_EQ(game.Text("InfoWindow/panel/content/description"),
                  L::T("The video could not be shown. Try again later."));
        game.Tap("InfoWindow/panel/content/btn_ok");
      }
      game.Wait(0.5f);
    }
    // The finished video's coins are only pending until the player takes them; the tap on btn_take
    // clears the pending amount, and the next run finds all 100 in the stock.
    EXPECT_EQ(PendingStockUtil::GetAmount(services.settings->money), 100u);
    game.Tap("btn_take");
    EXPECT_EQ(PendingStockUtil::GetAmount(services.settings->money), 0u);
  });
  journey.Play([](drive::Driver& game) {
    IAdsService& ads = *WaitForStart(game).ads_service;
    EXPECT_EQ(Coins(), 100u);
    // The rest is still on after the restart, so it is saved with the game and does not begin anew
    // or vanish.
    EXPECT_FALSE(ads.IsReady());
    game.Skip(600);
    EXPECT_TRUE(ads.IsReady());
  });
}

// What a phone's own sheet would say in the phone's language, the stand-in says in the game's.
TEST(PretendSheets, SpeakThePlayersLanguage) {
  drive::Driver game({.prepared = true});
  WaitForStart(game);
  // Here open brings up the pretend sheet, and after clears away the windows left once it is
  // cancelled, so that the next sheet starts from the same state.
  struct Sheet {
    std::string_view name;
    std::function<void()> open, after;
  };
  const Sheet sheets[] = {
      {"a purchase",
       [&] {
         G::windows->ShowWindow<SupermarketWindow>();
         game.Tap("mochi.diamonds_2/btn_buy");
       },
       [&] {
         game.Tap("btn_quit");
         game.Gone("BillingFailureWindow");
         G::windows->CloseWindow<SupermarketWindow>();
         game.Gone("SupermarketWindow");
       }},
      {"a video",
       [&] {
         G::windows->ShowWindow<TvShowWindow>();
         game.Tap("btn_watch");
       },
       [&] {
         G::windows->CloseWindow<TvShowWindow>();
         game.Gone("TvShowWindow");
       }},
  };
  // Cancels each sheet, because a video watched to its end would put the ads to rest and the same
  // sheet could not be opened again in the second language.
  const auto texts_of = [&](const Sheet& sheet) {
    sheet.open();
    std::vector<std::string> texts;
    for (const Ref<Label>& label : game.Until("pretend")->GetComponentsInChildren<Label>()) {
      texts.push_back(label->text());
    }
    game.Tap("btn_cancel");
    game.Gone("pretend");
    sheet.after();
    return texts;
  };
  std::vector<std::vector<std::string>> english;
  // Has to be gathered before the language is switched, as the texts are read from sheets opened
  // at that moment.
  for (const Sheet& sheet : sheets) english.push_back(texts_of(sheet));
  L::SwitchLanguage(EnumLanguage::ru);
  for (size_t i = 0; i < std::size(sheets); ++i) {
    const std::vector<std::string> russian = texts_of(sheets[i]);
    // Stops the test on a mismatch, since the loop below uses one index for both lists. There
    // every label must differ, so a text left untranslated fails.
    ASSERT_EQ(russian.size(), english[i].size()) << sheets[i].name;
    for (size_t j = 0; j < russian.size(); ++j) EXPECT_NE(russian[j], english[i][j]) << sheets[i].name;
  }
}

// A phone's sheet names a product as its store's listing does; the stand-in names it as the game's windows do.
TEST(PretendSheets, NameEachProductAsTheGameDoes) {
  drive::Driver game({.prepared = true});
  WaitForStart(game);
  // Takes the place of the sheet: it keeps the text it was asked to show and drops the callback,
  // so no purchase is answered and no reward follows.
  struct Prompt : desktop::PretendPrompt {
    std::string detail;
    void Ask(std::string, std::string asked, std::function<void(desktop::PretendOutcome)>) override { detail = asked; }
  };
  const struct {
    std::string_view id, english, russian;
  } cases[] = {
      {"mochi.diamonds_5", "900 gems for $20.00", "900 самоцветов за $20.00"},
      {"mochi.bundle_3", "Royal chest for $15.00", "Королевский набор за $15.00"},
      {"mochi.starter_pack", "Special offer for $2.00", "Особое предложение за $2.00"},
      {"lives_one", "1 life for $1.00", "1 жизнь за $1.00"},
      {"lives_refill", "Lives up to 5 for $2.00", "Жизни до 5 за $2.00"},
  };
  auto owned = std::make_unique<Prompt>();
  // Taken before the pointer is moved away. The service owns the prompt from then on, and the
  // reference stays good while it is provided.
  const Prompt& prompt = *owned;
  engine::Provide<desktop::PretendPrompt>(std::move(owned));
  for (const EnumLanguage language : {EnumLanguage::en, EnumLanguage::ru}) {
    L::SwitchLanguage(language);
    for (const auto& [id, english, russian] : cases) {
      // Asks the store directly and not through a window, so there is nothing to close between the
      // cases.
      engine::Service<engine::AppStore>().InitiatePurchase(id);
      const std::string_view name = language == EnumLanguage::en ? english : russian;
      // The line break is part of what is expected, so the name and price must be the whole first
      // line, whatever follows it.
      EXPECT_THAT(prompt.detail, testing::StartsWith(fmt::format("{}\n", name)));
    }
  }
}

// Validate throws for this offer the first time only; a throw from either of the later calls would
// fail the test.
TEST(SpecialOffer, ThatRunsOutShowsNoTimeLeftAndABadOneThrowsOnce) {
  drive::Driver game({.prepared = true});
  ConfSpecialOffer conf;
  conf.id = "unknown";
  conf.duration = 60;
  const auto offer = New<SpecialOffer>(MakeConf(conf), WaitForStart(game).time, DataSpecialOffer());
  offer->Activate();
  EXPECT_THROW(offer->Validate(), Exception);
  // With exactly its 60 gone the offer is still active, and it ends only one later.
  game.Skip(60);
  offer->Validate();
  EXPECT_TRUE(offer->IsActive());
  game.Skip(1);
  // The time is unsigned, so 60 - 61 must be held at 0 and not wrap to over four billion.
  EXPECT_EQ(offer->GetRemainingTime(), 0u);
  offer->Validate();
  EXPECT_TRUE(offer->IsFinished());
}

// The device's clock is not trusted: set back or forward, the time left stays within what the offer lasts.
TEST(SpecialOffer, TheTimeLeftNeverExceedsTheOffersLengthWhereverTheClockGoes) {
  drive::Driver game({.prepared = true});
  WaitForStart(game);
  // A clock that stands still until the test moves it. It starts at 1,000,000 so that the largest
  // step back, seven days or 604,800 seconds, stays above zero.
  struct SetClock : ITimeService {
    std::tm Now() const override { return {}; }
    uint32_t stamp() const override { return now; }
    uint32_t now = 1'000'000;
  };
  const Ref<SetClock> clock = New<SetClock>();
  ConfSpecialOffer conf;
  conf.id = "starter_pack";
  conf.duration = 24 * 3600;
  const auto offer = New<SpecialOffer>(MakeConf(conf), clock, DataSpecialOffer());
  offer->Activate();
  // Each move counts from the moment of activation and not from the case before, so the 0 after
  // two steps back must show the full day again. INT32_MAX takes the stamp past 2^31, where a
  // signed 32-bit time would turn negative.
  const struct {
    int64_t moved;
    uint32_t left;
  } cases[] = {
      {-3600, 24 * 3600}, {-7 * 24 * 3600, 24 * 3600}, {0, 24 * 3600}, {600, 24 * 3600 - 600},
      {24 * 3600, 0},     {7 * 24 * 3600, 0},          {INT32_MAX, 0},
  };
  for (const auto& [moved, left] : cases) {
    clock->now = static_cast<uint32_t>(1'000'000 + moved);
    EXPECT_EQ(offer->GetRemainingTime(), left) << moved;
  }
}

// The count must equal the condition's value: with a value of 2, one play is too few and three are
// too many.
TEST(SpecialOffer, ALevelConditionHoldsOnlyAtItsExactPlayCountAndAnUnknownOneThrows) {
  drive::Driver game({.prepared = true});
  drive::WaitForHome(game);
  ConfSpecialOfferCondition condition;
  condition.type = EnumSpecialOfferCondition::M3_LOSE;
  condition.value = 2;
  // The token names the table and level that the player is at, and the result must carry the same
  // two ids for the condition to find it.
  const auto token = G::engine->m3->CreateToken();
  for (const auto [times_played, passes] : {std::pair{1u, false}, {2u, true}, {3u, false}}) {
    std::vector<DataMatchThreeResult> results(1);
    results[0].table_id = token->table_id;
    results[0].level_id = token->level_id;
    results[0].times_played = times_played;
    G::engine->m3->Load(results);
    EXPECT_EQ(SpecialOfferConditionFactory::Create(condition)->IsPassed(), passes) << times_played << " plays";
  }
  // A type that the factory does not know must throw, rather than give a condition that passes or
  // fails by chance.
  condition.type = static_cast<EnumSpecialOfferCondition>(7);
  EXPECT_THROW(SpecialOfferConditionFactory::Create(condition), Exception);
}

TEST(SpecialOffer, TheStarterPackAppearsCountsDownAndStaysBoughtAfterARestore) {
  test::Journey journey({.prepared = true});
  journey.Play([](drive::Driver& game) {
    drive::WaitForHome(game);
    EXPECT_FALSE(game.Find("btn_sale"));
    // Two plays of the player's current level are loaded as a result, which is what makes the
    // starter pack's window open by itself.
    const auto token = G::engine->m3->CreateToken();
    std::vector<DataMatchThreeResult> results(1);
    results[0].table_id = token->table_id;
    results[0].level_id = token->level_id;
    results[0].times_played = 2;
    G::engine->m3->Load(results);
    game.Tap("StarterPackWindow/panel/btn_close");
  });
  journey.Play([](drive::Driver& game) {
    drive::WaitForHome(game);
    EXPECT_FALSE(G::windows->HasAnyVisible()) << "it opens by itself only once";
    game.Skip(3600);
    game.Step(2);
    // With an offer of a day, an hour and a few seconds gone leave 22:59 and some seconds, hence
    // 22 and not 23.
    EXPECT_TRUE(game.Text("btn_sale/timer").starts_with("22"));

    const uint32_t before = Diamonds();
    game.Tap("btn_sale");
    game.Tap("btn_buy");
    game.Tap("btn_succeed");
    game.Tap("BillingSuccessWindow");
    game.Gone("btn_sale");

    // The bought state has to be saved before the restore below, which replaces the running world
    // with the server's.
    RunToEnd(game, GameState::TryForceSave());
    // The restore makes the services anew, so a manager other than this one tells that they have
    // started again.
    const auto manager_before = G::engine->marketing_manager;
    // As if another device had pushed since, so that the server's world is the later one.
    G::self->rpc->SetRemoteStateVersion(0);
    RunToEnd(game, G::self->rpc->RestoreStateFromServer(EnumRestoreWorldType::MISMATCH_VERSION));
    game.Until([&] { return G::engine->marketing_manager != manager_before; }, "the services to start again");
    // Leaves time for the sale button to come back, if the restored offer were still running.
    game.Wait(2);
    EXPECT_EQ(Diamonds(), before + 120);
    EXPECT_FALSE(game.Find("btn_sale"));
    // Stops here if the count is wrong, as the next line reads the first element.
    ASSERT_EQ(GameState::data().world.special_offer.size(), 1u);
    EXPECT_EQ(GameState::data().world.special_offer[0].status, EnumSpecialOfferStatus::FINISHED);
  });
}

TEST(Rewards, OneWithAWindowIsGrantedWhenThatCloses) {
  drive::Driver game({.prepared = true});
  drive::WaitForHome(game);
  const uint32_t before = Coins();
  const RoutineHandle grant =
      G::self->StartRoutine(G::engine->rewards->GrantWithWindow({G::engine->settings->money, 5}));
  // A second later the window is still up, so nothing may have been granted yet. No tap follows:
  // the window closes by itself, and the routine ends after the grant.
  game.Wait(1);
  EXPECT_EQ(Coins(), before);
  game.Until([&] { return !grant.is_running(); });
  EXPECT_EQ(Coins(), before + 5);
}

// A config's reward or price, like a grant, is a count of 32 unsigned bits: one of 2^31 or more is still a gain or a
// cost of that much, and a gain stops at the most that a stock holds.
TEST(Rewards, AnAmountOfTwoToTheThirtyOneOrMoreIsGainedOrPaidWhole) {
  drive::Driver game({.prepared = true});
  Engine& services = WaitForStart(game);
  const uint32_t coins = services.settings->money;
  // Above 2^31: read as a signed number it would be -1,294,967,296, turning a gain into a loss and
  // a price into a gift.
  constexpr uint32_t kThreeBillion = 3'000'000'000;
  struct Case {
    uint32_t held;
    bool pay;  // Else gain.
    bool done;
    uint32_t left;
  };
  // In turn: a plain gain; one of 6 billion in all, which stops at UINT32_MAX where wrapping would
  // leave 1,705,032,704; a payment from a full stock; one that takes exactly what is held; and one
  // refused, with the 5 left as they were.
  const Case cases[] = {
      {5, false, true, kThreeBillion + 5},
      {kThreeBillion, false, true, UINT32_MAX},
      {UINT32_MAX, true, true, UINT32_MAX - kThreeBillion},
      {kThreeBillion, true, true, 0},
      {5, true, false, 5},
  };
  for (const auto& [held, pay, done, left] : cases) {
    // The held amount goes in through Add from an empty stock, so Add is checked with such large
    // counts too.
    StockUtil::SetStock(coins, 0);
    services.stocks->Add(coins, held);
    ASSERT_EQ(Coins(), held);
    // A gain has no answer to compare, so it keeps this true, which is what its rows expect.
    bool paid = true;
    if (pay) {
      paid = Purchases::PayPrice(coins, kThreeBillion);
    } else {
      services.rewards->Grant(Reward{.proto_id = coins, .amount = kThreeBillion});
    }
    EXPECT_EQ(paid, done) << held << (pay ? " pays" : " gains");
    EXPECT_EQ(Coins(), left) << held << (pay ? " pays" : " gains");
  }
}

TEST(Rewards, AQuestDressIsGivenBeforeItsWindowAndTheQuestGoesOnOnceThatCloses) {
  drive::Driver game({.prepared = true});
  Engine& services = WaitForStart(game);
  const uint32_t crown = Engine::conf().GetIdBy("@dress/crown");
  ConfTaskReward reward;
  reward.type = EnumQuestRewardType::DRESS;
  reward.proto_id = crown;
  // The crown is named both as the reward itself and in the countable list, yet exactly one may be
  // given.
  reward.countable_rewards = {ConfCountable(crown, 1)};
  const RoutineHandle handle = G::self->StartRoutine(services.rewards->GrantQuestReward(reward));
  game.Until("NowAvailableWindow");
  // Owned while the window is still up, but the quest's routine waits for it to close. The count
  // after that shows that closing gives no second crown.
  EXPECT_EQ(StockUtil::GetAmount(crown), 1u);
  EXPECT_TRUE(handle.is_running());
  game.Tap("NowAvailableWindow");
  game.Until([&] { return !handle.is_running(); }, "the reward's end");
  EXPECT_EQ(StockUtil::GetAmount(crown), 1u);
}

TEST(Sharing, SavesTheScreenshotUprightAsAPng) {
  drive::Driver game({.prepared = true});
  const auto sharing = WaitForStart(game).share_manager.As<ShareManager>();
  // One pixel wide and two high, with the bottom row first: blue, then red above it. The length is
  // given because the bytes begin with a zero, where a plain C string would end.
  const auto blue_under_red = New<Texture>(1, 2, std::string("\0\0\xFF\xFF\xFF\0\0\xFF", 8));
  sharing->ShowShareWindow(G::windows->GetOrCreateWindow<ShareWindow>(), blue_under_red, "room");
  game.Tap("btn_save");
  EXPECT_EQ(game.Text("saved"), "Saved");
  EXPECT_EQ(CountRecorded("game.photos.room.save_screenshot_to_gallery"), 1);

  const std::filesystem::path file = Service<Directories>().cache() / "sunny_mochi_screen_shot.png";
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load(file.c_str()), SDL_FreeSurface);
  ASSERT_TRUE(png);
  // A PNG's rows run from the top, so its first pixel must be the red one; blue here would mean
  // that the picture was saved upside down.
  EXPECT_EQ(std::string_view(static_cast<const char*>(png->pixels), 3), std::string_view("\xFF\0\0", 3));
}

}  // namespace
}  // namespace mochi
