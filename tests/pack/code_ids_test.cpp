/*
 * Checks that ids written as string literals in C++ code exist in the content and the configs. The
 * first test pairs a made-up source with made-up content and lists the exact errors; the second
 * runs the same check over the game's own sources and expects none. Assets are not passed to the
 * check, so they have to be added or mounted before it runs, while the configs are handed over as
 * a bundle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/store/extensible_configs.h"
#include "pack/code_id_check.h"
#include "support/test_assets.h"
#include "support/test_configs.h"

namespace pack {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

TEST(CodeIds, ListsEachIdThatTheContentLacksAtItsLine) {
  test::AddAssets(R"(
AnimationClip test/spin: {length: 1, tracks: {rotation: {0: 0, 1: 90}}}
AnimatorController test/hinge:
  parameters: {Open: bool}
  states: {shut: test/spin, open: test/spin}
Sound sounds/test/beep: {instrument: Bell, notes: C6}
test/door:
  Animator: test/hinge
  ClipPlayer: {clips: {Flip: test/spin}}
  AudioAssistant: {tracks: [[Tune, sounds/test/beep]]}
)");
  const auto configs = test::MakeConfigs("ProtoStock stock/money: {name: Gold}");
  const std::vector<CodeFile> code = {{"src/door.cpp", R"(
  ObjectTemplates::New<Door>("test/door");
  ObjectTemplates::New("test/window");
  image->sprite = Assets::Load<Sprite>("sprites/test/gone");
  const auto clip = ObjectTemplates::Load<AnimationClip>("test/spin");
  AudioAssistant::TryShot("test/beep");
  PieceUtils::Shot("test/boom");
  sound->PlayMusic("Tune"); sound->PlayMusic("Silence");
  player->Play("Flip"); animator->IsInState("open");
  co_await chip()->WaitWhilePlaying("Wobble");
  Display("Wobble"); const auto& s = "but not \"sprites/quoted\"";
  animator->SetBool("Open", true); animator->SetTrigger("Knock");
  store.SetInt("Knock", 1); material->SetFloat("_Alpha", 1);
  conf->Get<ProtoStock>("@stock/money"); Grant("@stock/gems");
  conf->Get<ConfQuestsTable>("@stock/money");
  StockUtil::SetStock("@stock/" + name, 0);
)"}};

  PackContext context({});
  CheckCodeIds(context, code, configs->bundle);
  // The list is exact, so what it leaves out must pass: "test/beep" is found as sounds/test/beep,
  // "Wobble" in Display and "Knock" in SetInt are not taken for ids, and neither are quoted text
  // inside a string or "@stock/" with a name added at run time.
  EXPECT_THAT(context.errors(), UnorderedElementsAre(HasSubstr("door.cpp:3: no Template 'test/window'"),
                                                     HasSubstr("door.cpp:4: no Sprite 'sprites/test/gone'"),
                                                     HasSubstr("door.cpp:7: no sound 'test/boom'"),
                                                     HasSubstr("door.cpp:8: no music track 'Silence'"),
                                                     HasSubstr("door.cpp:10: no clip or state 'Wobble'"),
                                                     HasSubstr("door.cpp:12: no animator parameter 'Knock'"),
                                                     HasSubstr("door.cpp:14: no config entry '@stock/gems'"),
                                                     HasSubstr("door.cpp:15: no ConfQuestsTable '@stock/money'")));
}

// The pack checks the same whenever the content changes; this catches a change of the code alone.
TEST(CodeIds, TheGameNamesOnlyWhatItsContentHas) {
  test::MountContent();
  const auto configs = test::ContentConfigs();
  const std::vector<CodeFile> code = LoadCode(test::RepositoryFolder() / "src");
  // Without a literal to look at, the check would report nothing and the test would pass in vain.
  ASSERT_THAT(CallLiterals(code, "ObjectTemplates::New"), Not(IsEmpty()));
  PackContext context({});
  CheckCodeIds(context, code, configs->bundle);
  EXPECT_THAT(context.errors(), IsEmpty());
}

}  // namespace
}  // namespace pack
