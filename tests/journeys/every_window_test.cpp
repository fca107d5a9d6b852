// Every window class opens and closes, in each language, with nothing logged as an error. Each is opened the way the
// game opens it, on a prepared game. With MOCHI_WINDOW_SHOTS set to a folder, each writes a picture of itself there,
// at the size that MOCHI_WINDOW_SIZE gives ("1000x750"; 1334x750 when unset).
#include <gtest/gtest.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/pendings/stock_pending_window.h"
#include "app/rpc/world_recover_window.h"
#include "app/save/save_failed_window.h"
#include "app/stocks/stock_util.h"
#include "config/billing.h"
#include "config/store/extensible_configs.h"
#include "config/texts.h"
#include "drive/auto_player.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "economy/ads/tv_windows.h"
#include "economy/billing/billing_windows.h"
#include "economy/decor_store/decor_placement_windows.h"
#include "economy/decor_store/no_surface_window.h"
#include "economy/offers/starter_pack_window.h"
#include "economy/supermarket/supermarket_window.h"
#include "engine/ui/rect_transform.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/play_button.h"
#include "journeys/care_moves.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/levels/match_three_hooks.h"
#include "m3/flow/levels/match_three_play_token.h"
#include "m3/flow/windows/buy_lives_window.h"
#include "m3/flow/windows/flea_contest_windows.h"
#include "m3/flow/windows/in_level_windows.h"
#include "m3/flow/windows/result_windows.h"
#include "m3/flow/windows/start_game_window.h"
#include "pet/care/pet_window.h"
#include "pet/model/pet_manager.h"
#include "quests/windows/name_window.h"
#include "support/log_capture.h"
#include "ui/debug/debug_window.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/booster_windows.h"
#include "ui/windows/info_window.h"
#include "ui/windows/purchased_gems_window.h"
#include "ui/windows/shortage_windows.h"
#include "ui/windows/splash_notices.h"
#include "ui/windows/story_windows.h"
#include "ui/windows/support_windows.h"
#include "ui/windows/target_is_reached_window.h"

namespace mochi {
namespace {

using drive::Driver;

uint32_t IdOf(std::string_view id) { return Engine::conf().GetIdBy(id); }

ConfCountable Countable(std::string_view stock, uint32_t amount) {
  ConfCountable countable;
  countable.proto_id = IdOf(stock);
  countable.amount = amount;
  return countable;
}

// Shares its name with the template below that makes an opener. This one reads the strings of a
// text from the content, so it needs a running game.
std::vector<ConfLocalizedString> Pages(std::string_view id) {
  return Engine::conf().Get<ConfLocalizedText>(id)->strings;
}

// Finds the play button through the HUD and not by an object name. The game must be at home.
void OpenStartWindow(Driver& game) {
  game.Tap(InRoomHUD::GetHUD()->GetPlayButton()->object());
  game.Until("StartGameWindow");
}

// Ends only when the level takes its first move, with the goal window behind it, so that a window
// opened next stands over a level in play.
void StartLevel(Driver& game) {
  OpenStartWindow(game);
  game.Tap("content/btn_play");
  game.Until("GoalWindow");
  drive::AutoPlayer(game).WaitForFirstMove();
}

// Made afresh for the window that needs it; the rows call it from inside their lambdas, when the
// game is running.
Ref<MatchThreePlayToken> Token() { return G::engine->m3->CreateToken(); }

void OpenStudio(Driver& game) {
  game.Tap("ButtonPhotoStudio");
  game.Until("PhotoStudioWindow");
  game.Wait(2);
}

// A photo with a sticker that is not paid for yet.
void TakeUnpaidPhoto(Driver& game) {
  OpenStudio(game);
  game.Tap("Stickers/deselected");
  // The heart lies inside its sticker's item, and the object two levels above it is the one to
  // tap.
  game.Tap(game.Get("mask/heart")->parent()->parent());
  game.Tap("photo_btn");
}

using Opener = std::function<void(Driver&)>;

// How to bring one window up and, where its own Close will not do, how to end it. levels_won goes
// into the prepared game before it starts, so an opener cannot change it: the flea contest's start
// window has a row with 17 for that reason.
struct Row {
  Opener open;
  uint32_t levels_won = 15;
  // Unset: the window's own Close.
  std::function<void(Driver&, Window&)> close;
};

// The arguments are copied into the opener, which runs long after the row was written and once for
// each language. Their types are deduced from the row and passed on as they are, which is why rows
// spell out uint32_t{7} or std::string(...): a plain 7 would go on as an int.
template <class T, class... Args>
Opener Shows(Args... args) {
  return [=](Driver&) { G::windows->ShowWindow<T>(args...); };
}

// For the windows that show pages of text. The inner call to Pages has no template argument, and T
// cannot be deduced, so it can only mean the function that reads the strings. They are read when
// the opener runs, not when the table is built.
template <class T>
Opener Pages(std::string page_id) {
  return [=](Driver&) { G::windows->GetOrCreateWindow<T>()->WithText(Pages(page_id)).Show(); };
}

Opener Taps(std::string button) {
  return [=](Driver& game) { game.Tap(button); };
}

// Plays the way into a level first and then runs the given opener there, so any opener can be
// wrapped, one made by Shows included.
Opener InLevel(Opener open) {
  return [=](Driver& game) {
    StartLevel(game);
    open(game);
  };
}

// The key must be the exact name of the window's class, as the test looks up its row by it and
// then waits for an object of that name. The table is first built before a Driver has started a
// game, so whatever needs the content or the running game stands inside a lambda; arguments given
// straight to Shows are worked out at once and kept for the whole process.
const std::map<std::string, Row>& Rows() {
  static const std::map<std::string, Row> rows = {
      {"BillingFailureWindow", {[](Driver&) { G::windows->ShowWindow<BillingFailureWindow>("Something went wrong"); }}},
      {"BillingInProgressWindow", {Shows<BillingInProgressWindow>()}},
      {"BillingSuccessWindow", {Shows<BillingSuccessWindow>()}},
      {"BoosterPurchaseWindow",
       {InLevel([](Driver&) { MatchThreeHooks::BuyBooster("@match_three/boosters/spoon", nullptr); })}},
      {"BoostersHelpWindow", {Shows<BoostersHelpWindow>()}},
      {"BuyLivesWindow", {[](Driver&) {
         // With the lives at zero, the window is opened in the state of a player who has run out.
         StockUtil::SetStock("@stock/lives", 0);
         G::windows->ShowWindow<BuyLivesWindow>(nullptr);
       }}},
      {"CityWindow", {Pages<CityWindow>("@granny_texts/city")}},
      {"CommunityWindow", {[](Driver& game) {
         game.Tap("ButtonSettings");
         game.Tap("Group");
       }}},
      {"DebugWindow", {Shows<DebugWindow>()}},
      {"DecorPlacementWindow", {[](Driver& game) {
         // Three steps lead here: the store, its section for walls, and an item, whose choice
         // brings up the placement.
         game.Tap("ButtonDecor");
         game.Tap("Walls");
         game.Tap("item_painting");
       }}},
      {"DecorSaleWindow", {[](Driver&) {
         G::windows->GetOrCreateWindow<DecorSaleWindow>()->Show(Engine::conf().Get<ProtoUpgrade>("@decor/painting"));
       }}},
      {"DecorStoreWindow", {Taps("ButtonDecor")}},
      {"DressShopUnlockedWindow", {Shows<DressShopUnlockedWindow>()}},
      {"DressStoreWindow", {Taps("ButtonDress")}},
      {"FeedWindow",
       {[](Driver& game) {
          // The stock is filled first so that there is a fish to take. The way leads through the
          // cat's window to the food, where the items are copies of a template, hence the "(copy)"
          // in the name.
          StockUtil::SetStock("@food/fish", 2);
          game.Tap("ButtonFindMochi");
          game.Tap("food/button");
          game.Tap("food_item (copy)/take");
        },
        15,
        // Taken away before the cat has eaten, the feeding would stop half done; it closes once the cat is full.
        [](Driver& game, Window& window) {
          // The cast is unchecked and holds because the window handed over is the one found under
          // this row's name.
          test::FeedEveryPortion(game, static_cast<FeedWindow&>(window).feed_game());
        }}},
      {"FleaCollectAfterM3Window", {Shows<FleaCollectAfterM3Window>(uint32_t{7}, uint32_t{12})}},
      {"FleaContestFailWindow", {Shows<FleaContestFailWindow>()}},
      {"FleaContestOverWindow", {Shows<FleaContestOverWindow>(uint32_t{40})}},
      {"FleaContestStartWindow", {[](Driver& game) { game.Until("FleaContestStartWindow"); }, 17}},
      {"FreeMochisWindow", {Pages<FreeMochisWindow>("@granny_texts/free_mochis")}},
      {"GameoverWindow", {Shows<GameoverWindow>()}},
      {"GoalWindow", {[](Driver& game) {
         // The same taps as StartLevel, but stopping before its wait for the first move, by which
         // time the goal window would have gone.
         OpenStartWindow(game);
         game.Tap("content/btn_play");
       }}},
      {"GrannyLetterWindow", {Pages<GrannyLetterWindow>("@granny_texts/select_house_1")}},
      {"HardLevelStartGameWindow", {[](Driver&) { G::windows->ShowWindow<HardLevelStartGameWindow>(Token()); }}},
      {"InRoomGrannyWindow", {Pages<InRoomGrannyWindow>("@granny_texts/granny_in_room")}},
      {"InfoWindow", {[](Driver&) {
         G::windows->ShowWindow<InfoWindow>(L::T("Play with friends"),
                                            L::T("Tell your friends in Facebook about our game and get reward!"),
                                            L::T("Share"));
       }}},
      {"LossWindow", {InLevel([](Driver&) { G::windows->ShowWindow<LossWindow>(Token(), nullptr, nullptr); })}},
      {"MochisShelterWindow", {Pages<MochisShelterWindow>("@granny_texts/mochis_shelter")}},
      // Titled as the cat's naming step titles it, the longer of the two titles.
      {"NameWindow", {[](Driver&) {
         // GetOrCreateWindow gives the window without showing it, so the title and the name are in
         // place before Show.
         const Ref<NameWindow> window = G::windows->GetOrCreateWindow<NameWindow>();
         window->SetTitle(L::T("Name your cat"));
         window->SetDefaultName(L::T("Toffee"));
         window->Show();
       }}},
      {"NewRoomWindow", {Shows<NewRoomWindow>()}},
      {"NewStarWindow", {Shows<NewStarWindow>()}},
      {"NewspapersWindow", {Pages<NewspapersWindow>("@granny_texts/newspapers_window")}},
      {"NoGoldWindow", {Shows<NoGoldWindow>()}},
      {"NoLevelWindow", {Shows<NoLevelWindow>(std::string("Complete 3 more levels, or one more"))}},
      {"NoSurfaceWindow", {[](Driver&) {
         G::windows->ShowWindow<NoSurfaceWindow>(Engine::conf().Get<ProtoUpgrade>("@decor/cactus"),
                                                 std::string_view("Needs a dresser, a table or a wall shelf"));
       }}},
      {"NoMovesLeftDuringFleaContestWindow",
       {InLevel(Shows<NoMovesLeftDuringFleaContestWindow>(Callback<std::string>(), Callback<>(), uint32_t{5}))}},
      {"NoMovesLeftWindow", {InLevel([](Driver&) { MatchThreeHooks::OutOfMoves(nullptr, nullptr); })}},
      {"NowAvailableWindow", {[](Driver&) { G::windows->ShowWindow<NowAvailableWindow>(IdOf("@stock/paws")); }}},
      {"PetWindow", {[](Driver& game) { game.Tap("ButtonFindMochi"); }}},
      {"PhotoStudioNotBuyWindow", {TakeUnpaidPhoto}},
      {"PhotoStudioShareWindow", {[](Driver& game) {
         // One step on from the window of the row above: paying for the sticker there leads to the
         // sharing window.
         TakeUnpaidPhoto(game);
         game.Tap("btn_checkout");
       }}},
      {"PhotoStudioWindow", {OpenStudio}},
      {"PurchasedGemsWindow", {[](Driver&) {
         // The item below is a reference into this config, so the config is held in a local for as
         // long as the item is read. Both uses of at(0) throw when the content has no group or no
         // item, which fails the test at this row.
         const auto billing = Engine::conf().Get<ConfBilling>("@config/billing");
         const ConfBillingItem& item = billing->groups.at(0).items.at(0);
         G::windows->ShowWindow<PurchasedGemsWindow>()->Init(item.title(), item.reward, item.icon_big);
       }}},
      {"QuestRewardWindow",
       {[](Driver&) { G::windows->ShowWindow<QuestRewardWindow>(std::vector{Countable("@stock/money", 70)}); }}},
      {"QuestWindow", {Taps("ButtonQuest")}},
      {"ReportWindow", {[](Driver& game) {
         game.Tap("ButtonSettings");
         game.Tap("Support");
       }}},
      {"SaveFailedWindow", {Shows<SaveFailedWindow>(ENOSPC)}},
      {"SelectRoomWindow", {Taps("ButtonHome")}},
      {"SettingsWindow", {Taps("ButtonSettings")}},
      {"ShareWindow", {Taps("ButtonShare")}},
      {"ShopUnlockedWindow", {Shows<ShopUnlockedWindow>()}},
      {"StartGameWindow", {OpenStartWindow}},
      {"StartGrannyWindow", {[](Driver&) {
         // Show comes last in the chain, after the cats, the picture and the pages have been set.
         G::windows->GetOrCreateWindow<StartGrannyWindow>()
             ->ShowCats(true)
             .SetHomeImageVisible()
             .WithText(Pages("@granny_texts/start_window"))
             .Show();
       }}},
      {"StartSpecialGameWindow", {[](Driver&) { G::windows->ShowWindow<StartSpecialGameWindow>(Token()); }}},
      {"StarterPackWindow", {[](Driver&) {
         const auto billing = Engine::conf().Get<ConfBilling>("@config/billing");
         G::windows->ShowWindow<StarterPackWindow>(billing.Parts(billing->special_offers).at(0), Callback<>());
       }}},
      {"StockPendingWindow", {[](Driver&) {
         G::windows->ShowWindow<StockPendingWindow>(Engine::conf().Get<ProtoStock>("@stock/diamond"), uint32_t{25});
       }}},
      {"SupermarketWindow", {Shows<SupermarketWindow>()}},
      {"TargetIsReachedWindow", {InLevel(Shows<TargetIsReachedWindow>(false))}},
      {"TimeAttentionWindow", {InLevel(Shows<TimeAttentionWindow>())}},
      {"TipWindow", {InLevel([](Driver&) { G::windows->ShowWindow<TipWindow>(std::string("Match the chips")); })}},
      {"TvRewardWindow",
       {[](Driver&) { G::windows->ShowWindow<TvRewardWindow>(Countable("@stock/money", 100), Disposable()); }}},
      {"TvShowWindow", {Shows<TvShowWindow>()}},
      {"VictoryWindow", {[](Driver&) {
         G::windows->ShowWindow<VictoryWindow>(MatchThreeReward{.reward_level = 40, .reward_moves = 15});
       }}},
      {"WorldRecoverWindow", {Shows<WorldRecoverWindow>()}},
  };
  // The table is static, so the iterator that the test takes from it stays good for the whole
  // test.
  return rows;
}

// Taken from the registry of window templates and not from a list kept by hand, so a newly
// registered window gets its tests by itself, and fails them until it has a row.
std::vector<std::string> RegisteredWindows() {
  std::vector<std::string> names;
  for (const auto& [window_class, path] : TemplatePathAttribute::all()) names.push_back(ShortTypeName(window_class));
  // Sorted for the binary search in the last test, and so that the tests come in the same order
  // whatever the order of registration.
  std::ranges::sort(names);
  return names;
}

// Gives nothing when the variable is unset or does not hold two numbers around an "x": "1000x750"
// gives 1000 and 750, while "1000" fills one number only and is passed over.
std::optional<std::pair<int, int>> ShotSize() {
  const char* size = std::getenv("MOCHI_WINDOW_SIZE");
  int width = 0, height = 0;
  if (!size || std::sscanf(size, "%dx%d", &width, &height) != 2) return std::nullopt;
  return std::pair(width, height);
}

// The parameter is the window's class name and the language, in that order.
class EveryWindow : public testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(EveryWindow, OpensAndClosesWithNoError) {
  const auto& [name, language] = GetParam();
  // The row is looked up before the game starts because its levels_won is part of the options. A
  // window without a row fails here with a message that says what to add.
  const auto row = Rows().find(name);
  ASSERT_NE(row, Rows().end()) << "No way to open " << name << " is known here: add its row";

  desktop::Options options{.language = language, .prepared = true, .levels_won = row->second.levels_won};
  // Without a size the options keep their own width and height.
  if (const auto size = ShotSize()) std::tie(options.width, options.height) = *size;
  Driver game(options);
  drive::WaitForHome(game);

  // Starts after the game has come home, so that only what is logged from the opening on counts
  // against the window.
  test::LogCapture log;
  row->second.open(game);
  const Ref<Window> window = game.Until(name)->GetComponent<Window>();
  // Stops the test here if the object has no Window, since the lines below use it.
  ASSERT_TRUE(window);
  // A window is at rest when it needs no animator, when its animator has reached the staying
  // state, or when it is not visible. Without this wait the picture could catch it half open, and
  // Close would come in the middle of its opening.
  game.Until([&] { return !window->MustHasAnimator() || window->IsWindowStay() || !window->IsVisible(); },
             name + " at rest");
  game.Wait(0.5f);
  // A picture is taken only when the folder is given; the one of the quest window in Russian is
  // named "QuestWindow.ru.png".
  if (const char* folder = std::getenv("MOCHI_WINDOW_SHOTS")) {
    game.Shot(std::filesystem::path(folder) / Format("{0}.{1}.png", name, language));
  }
  // An unset std::function counts as false, so a row without a close of its own takes the
  // window's.
  row->second.close ? row->second.close(game, *window) : window->Close();
  // A closed window may be destroyed or just hidden, and either will do; the reference is tested
  // first because a destroyed window cannot be asked.
  game.Until([&] { return !window || window->IsWindowHidden(); }, name + " to close");
  // Leaves time for an error that comes just after the closing, before the log is judged.
  game.Wait(0.5f);
  // Compared with an empty list so that a failure prints the logged lines themselves.
  EXPECT_EQ(log.errors, std::vector<std::string>()) << name;
  EXPECT_EQ(log.exceptions, std::vector<std::string>()) << name;
}

// Each registered window is paired with both languages, so one window makes two tests, such as
// "QuestWindow_en" and "QuestWindow_ru". GoogleTest wants these names unique and made of letters,
// digits and underscores, hence the underscore between the parts.
INSTANTIATE_TEST_SUITE_P(Registered, EveryWindow,
                         testing::Combine(testing::ValuesIn(RegisteredWindows()), testing::Values("en", "ru")),
                         [](const auto& info) { return std::get<0>(info.param) + "_" + std::get<1>(info.param); });

// A row for a class that is gone would never run.
TEST(EveryWindowTable, NamesOnlyRegisteredWindows) {
  // The other direction of the check in the test above: that one finds a registered window without
  // a row, this one a row without a registered window. The search relies on the list being sorted.
  const std::vector<std::string> registered = RegisteredWindows();
  for (const auto& [name, row] : Rows()) EXPECT_TRUE(std::ranges::binary_search(registered, name)) << name;
}

}  // namespace
}  // namespace mochi
