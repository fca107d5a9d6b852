/*
 * Checks which config a level token takes for a player's level and test group, what the finished
 * level then pays, and how the camera is sized for an aspect. The fixture builds one MatchThree
 * over configs written as text and hands it a callback that reads the fixture's group. A test gets
 * its token through TokenOf, writes what was left into the token's result, and only then asks for
 * the reward.
 */
#include "m3/flow/levels/match_three.h"

#include "app/save/player.h"
#include "config/m3_settings.h"
#include "m3/flow/levels/m3_rewards.h"
#include "m3/flow/start/camera_size_director.h"
#include "support/log_capture.h"
#include "support/test_configs.h"

namespace mochi {
namespace {

using enum EnumMarketingGroup;

struct NoProfiles : ILevelProfileGetter {
  Ref<LevelProfile> Get(const ConfRef<ConfMatchThreeLevel>&) const override { return nullptr; }
};

class MatchThreeTest : public testing::Test {
 protected:
  // Sets both the level and the group on each call, so a call without a group puts the player back
  // into GROUP_A.
  Ref<MatchThreePlayToken> TokenOf(uint32_t level_id, EnumMarketingGroup players_group = GROUP_A) {
    player->set_current_level(level_id);
    group = players_group;
    return m3->CreateToken();
  }

  Ref<ExtensibleConfigs> configs = test::MakeConfigs(R"(
ProtoMachThreeLevelTable usual:
  levels: [{index: 1, reward_gold: 50}, {index: 3, complexity: HARD}, {index: 2, reward_gold: 4000000000, reward_per_move: 1000000000}]
ProtoMachThreeLevelTable easier:
  levels: [{index: 2}, {index: 0}, {index: -4}]
ConfTestLevelsGroupsTable match_three/levels_group_table:
  default_group: {level_table: usual}
  marketing_group: [{type: GROUP_B, level_table: easier}]
ProtoMatchThreeStore match_three/store: {}
ProtoDressable hat: {block: {level: 1}}
ProtoDressable scarf: {block: {level: 2}}
ProtoClothesStore game/clothes: {sections: [{list: [hat, scarf]}]}
)");
  Ref<Player> player = New<Player>();
  EnumMarketingGroup group = GROUP_A;
  // Members are initialised in the order they are declared, so configs, player and group must stay
  // above m3. The callback reads group when it is called, which lets TokenOf change it after
  // construction.
  Ref<MatchThree> m3 = New<MatchThree>(
      MatchThree::Collaborators{.config_reader = configs,
                                .player = player,
                                .profile_getter = New<NoProfiles>(),
                                .calculator = New<M3RewardCalculator>(ChipRewards(), New<M3StuffUnlocker>(configs)),
                                .marketing_group = [this] { return group; }});

 private:
  // Bomb1 alone has a price, 2 coins each; a chip that is not in this list adds nothing to a
  // reward.
  static std::vector<ConfChipVictoryReward> ChipRewards() {
    std::vector<ConfChipVictoryReward> rewards(1);
    rewards[0].chip = "Bomb1";
    rewards[0].money = 2;
    return rewards;
  }
};

// Level ids count from 0 and config indexes from 1. Id 1 is index 2, which both tables have, so
// GROUP_B gets it from easier; id 0 is index 1, which easier lacks, so GROUP_B falls back to usual
// and its token carries no group suffix.
TEST_F(MatchThreeTest, ATestGroupGetsItsOwnLevelOnlyWhereItHasOne) {
  const std::tuple<uint32_t, EnumMarketingGroup, const char*> cases[] = {
      {0, GROUP_B, "@usual::0"}, {1, GROUP_A, "@usual::1_group_a"}, {1, GROUP_B, "@easier::1_group_b"},
      {1, GROUP_C, "@usual::1"}, {2, GROUP_B, "@usual::2"},
  };
  for (const auto& [level_id, players_group, expected] : cases) {
    const auto token = TokenOf(level_id, players_group);
    EXPECT_EQ(token->ToString() + token->GetABGroupName(), expected);
    EXPECT_EQ(token->config->index, static_cast<int>(level_id) + 1);
    EXPECT_EQ(m3->IsLevelHard(), level_id == 2);
  }
}

TEST_F(MatchThreeTest, PastTheLastLevelATokenIsEmptyAndWorthNothing) {
  // Must exist before the token is created, since that is when the error is logged. The usual
  // table ends at index 3, which is id 2.
  const test::LogCapture log;
  EXPECT_EQ(TokenOf(3)->GetReward().total(), 0u);
  EXPECT_TRUE(m3->IsNoMoreLevels());
  EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("Unable find level #3 in table @usual")));
}

TEST_F(MatchThreeTest, AWinIsWorthItsLevelAndWhatWasLeft) {
  const auto token = TokenOf(0);
  token->result.left_moves = 7;
  token->result.left_chips["Bomb1"] = 3;
  token->result.left_chips["SimpleChip"] = 40;
  // The level's 50, then 7 moves at 10 each, then 3 bombs at 2 each; the 40 simple chips have no
  // price. A clone starts without the result, so it is back to 50.
  EXPECT_EQ(token->GetReward().total(), 50u + 70 + 6);
  EXPECT_EQ(token->Clone()->GetReward().total(), 50u);
  // Replaces the whole result, so the moves and chips set above no longer count and reward_moves
  // comes from the time alone.
  token->result = {.left_time = 20.9f};
  EXPECT_EQ(token->GetReward().reward_moves, 60u);
  EXPECT_THAT(TokenOf(1)->GetReward().unlocks, testing::ElementsAre(configs->GetIdBy("@hat")));
}

// A config's coins for a level and for each move, times what was left, never wrap round into a few.
TEST_F(MatchThreeTest, AWinOfAConfigsHugeRewardsIsWorthTheMostThatAStockHolds) {
  // Five moves at 1,000,000,000 make 5,000,000,000, above the 4,294,967,295 that 32 bits hold, so
  // the sum is capped. The chips come to 4,294,967,294 and just fit, while the total is capped
  // again.
  const auto token = TokenOf(1);
  token->result.left_moves = 5;
  token->result.left_chips["Bomb1"] = INT32_MAX;
  const MatchThreeReward reward = token->GetReward();
  EXPECT_EQ(reward.reward_moves, UINT32_MAX);
  EXPECT_EQ(reward.reward_chips, 2u * INT32_MAX);
  EXPECT_EQ(reward.total(), UINT32_MAX);
}

// 1.335 is within a hundredth of 4:3, which is about 1.333, while 1.35 is more than that away and
// gets another size.
TEST(CameraSizeDirector, KnowsItsAspectsToAHundredth) {
  const auto director = SceneObject::Create("camera")->AddComponent<CameraSizeDirector>();
  EXPECT_EQ(director->GetSizeForAspect(1.335f), 5);
  EXPECT_EQ(director->GetSizeForAspect(1.35f), 3.75f);
}

}  // namespace
}  // namespace mochi
