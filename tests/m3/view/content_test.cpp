/*
 * Checks where board content comes from and how effects are used again. ContentAssistant looks
 * among the registered items first and falls back on a resource under Prefabs; ParticledObjectPool
 * hands out effects and takes them back when they are over. The fixture spawns both on one object,
 * with assets made from text.
 */
#include <gtest/gtest.h>

#include "m3/flow/content/content_assistant.h"
#include "m3/flow/content/particled_object_pool.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

namespace mochi {
namespace {

using testing::Contains;
using testing::HasSubstr;

class BoardContent : public testing::Test {
 protected:
  void SetUp() override {
    // Wall exists twice, with tags that tell the two apart. The effects end in different ways:
    // timed after its duration of 0.5 s, brief with its last particle, long before its 5 s are up.
    test::AddAssets(R"(
      own/Wall: {tag: registered}
      Prefabs/Wall/Wall: {tag: resource}
      Prefabs/Chip/ChipRed: {tag: resource}
      own/timed: {ParticleSystem: {duration: 0.5}, DestroyParticleSystemByDuration: }
      own/brief: {ParticleSystem: {burst: 1, duration: 5, lifetime: 0.2}, DestroyOnLastParticle: }
    )");
    const auto root = test::Spawn(R"(
      ContentAssistant: {items: [{category: Marks}], categories: {Marks: own/Wall, Effects: [own/timed, own/brief]}}
      TemplateGetter:
      ParticledObjectPool:
    )");
    content = root->GetComponent<ContentAssistant>();
    pool = root->GetComponent<ParticledObjectPool>();
  }

  Ref<ContentAssistant> content;
  Ref<ParticledObjectPool> pool;
};

TEST_F(BoardContent, ARegisteredItemWinsOverAResourceUnlessAskedForRaw) {
  EXPECT_EQ(content->GetItem("Wall")->tag(), "registered");
  EXPECT_EQ(content->GetRawItem("Wall/Wall")->tag(), "resource");
  EXPECT_EQ(content->GetItem("Chip", "Red")->tag(), "resource");
  EXPECT_EQ(content->GetItem("Wall", Vec3(1, 2, 3))->position(), Vec3(1, 2, 3));
}

TEST_F(BoardContent, MissingAndDoubledItemsAreReported) {
  test::LogCapture log;
  // The plain form logs the path it tried and returns nothing, while the typed form below throws.
  EXPECT_FALSE(content->GetItem("Door", kOne));
  EXPECT_THAT(log.errors, Contains(HasSubstr("Content item Prefabs/Door/Door not found")));
  EXPECT_THROW(content->GetItem<Component>("Door"), Exception);
  // Wall is registered under Marks, so the path through Effects does not lead to it.
  EXPECT_THROW(content->GetEmbeddedTemplate("Effects/Wall"), Exception);

  content->cItems.push_back({content->GetTemplate("Wall"), "Others"});
  EXPECT_THROW(content->Initialize(), Exception);
}

TEST_F(BoardContent, EffectsComeBackWhenOverAndPlayAgainElsewhere) {
  const auto parent = SceneObject::Create("cells");
  for (const std::string name : {"Effects/timed", "Effects/brief"}) {
    const auto effect = pool->CaptureEmbedded(name, kZero, parent);
    for (int round = 0; round < 2; ++round) {
      test::RunSeconds(0.15f);
      EXPECT_TRUE(effect->active_in_scene()) << name;
      // At 0.6 s after its start, either effect is over and idle in the pool. The next capture
      // must give the same object, playing afresh at the new place.
      test::RunSeconds(0.45f);
      ASSERT_EQ(pool->GetPool(name).size(), 1u) << name;
      EXPECT_EQ(pool->CaptureEmbedded(name, kUp, parent), effect);
      EXPECT_EQ(effect->parent(), parent);
      EXPECT_EQ(effect->position(), kUp);
    }
  }
}

TEST_F(BoardContent, WarmingUpOnlyMakesWhatIsMissing) {
  // Asking for 5 when 3 are idle makes two more; asking for 2 when 5 are idle neither makes nor
  // removes any.
  for (const auto [asked, idle] : {std::pair{0, 0}, {3, 3}, {3, 3}, {5, 5}, {2, 5}}) {
    pool->WarmUp("Effects/timed", asked);
    test::RunSeconds(1);
    EXPECT_EQ(std::ssize(pool->GetPool("Effects/timed")), idle);
    EXPECT_EQ(pool->owner().child_count(), idle);
  }
}

}  // namespace
}  // namespace mochi
