/*
 * Tests how components are filled from text, copied, called by name, driven as float channels and
 * written as JSON, and how assets are found and unloaded. Kitten is the common subject: its
 * Describe binds the names used by text, JSON, messages and property paths to its members, so a
 * test can set a value by name and read it back from the member. Frame::Run stands where
 * destruction, a waiting routine or an asynchronous load needs the next frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/text_asset.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/float_property.h"
#include "engine/reflect/json.h"
#include "engine/reflect/messages.h"
#include "engine/routine/waits.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "support/test_assets.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Values follow the C++ enum rules: Calm is 0, Sleepy is one past Playful and so 6, and Restless
// is 5 | 8 = 13.
NAMED_ENUM(Mood, Calm, Playful = 5, Sleepy, Restless = Playful | 8);

struct Toy {
  // The order of the fields counts: a toy written as a list is filled in this order, so [mouse,
  // Basket] gives the name mouse and the place Basket.
  static void Describe(Description<Toy>& d) {
    d.Field("name", &Toy::name);
    d.Field("place", &Toy::place);
  }
  std::string name;
  Link<SceneObject> place;
};

struct Kitten : Component {
  static void Describe(Description<Kitten>& d) {
    d.Field("age", &Kitten::age);
    d.Field("mood", &Kitten::mood);
    d.Field("coat", &Kitten::coat);
    d.Field("size", &Kitten::size);
    d.Field("toys", &Kitten::toys);
    d.Field("meals", &Kitten::meals);
    d.Field("weight", &Kitten::weight);
    // friend is a C++ keyword, so the member has an underscore that its described name lacks.
    d.Field("friend", &Kitten::friend_);
    d.Field("note", &Kitten::note);
    d.Field("litter", &Kitten::litter);
    d.Field("on_wake", &Kitten::on_wake);
    // Writes pass through Clamp01, so a 7 from text and a 3 from a float property both arrive as
    // 1.
    d.Property("purr", &Kitten::purr, [](Kitten& kitten, float purr) { kitten.purr = Clamp01(purr); });
    // The part after the dot is handed to both functions, so face.smile stands for face["smile"].
    // Reading a part that is not there yet adds it with 0.
    d.PropertyGroup(
        "face", [](Kitten& kitten, const std::string& part) { return kitten.face[part]; },
        [](Kitten& kitten, const std::string& part, float weight) { kitten.face[part] = weight; });
    d.Method("Say", &Kitten::Say);
    d.Method("Grow", &Kitten::Grow);
    d.Method("Nap", &Kitten::Nap);
  }

  // An empty optional means that this has not run yet; -1 means that it ran without a friend.
  void OnCreate() override { friend_age_at_create = friend_ ? friend_->age : -1; }
  void Say(const std::string& word) { said.push_back(word); }
  void Grow(int years) { age += years; }
  Routine Nap() {
    Say("yawn");
    co_await NextFrame();
    Say("awake");
  }

  int age = 1;
  Mood mood = Mood::Calm;
  Color coat;
  Vec3 size = kOne;
  std::vector<Toy> toys;
  OrderedEntries<std::string, int> meals;
  std::optional<float> weight;
  Link<Kitten> friend_;
  Ref<TextAsset> note;
  Ref<Template> litter;
  MethodCall on_wake;
  float purr = 0;
  std::map<std::string, float> face;
  std::vector<std::string> said;
  std::optional<int> friend_age_at_create;
};

struct Tabby : Kitten {};
// Stray has no REGISTER_COMPONENT. Messages still reach it through the methods Kitten describes,
// but copying an object that carries one throws.
struct Stray : Kitten {};

REGISTER_COMPONENT(Kitten);
REGISTER_COMPONENT(Tabby);

// The path "." names the root itself. Any other path must lead to an object, since the result of
// Find is used directly.
Ref<Kitten> KittenAt(const Ref<SceneObject>& root, std::string_view path) {
  return root->Find(path)->GetComponent<Kitten>();
}

TEST(EnumNames, FollowTheCompilersValuesAndKeepUnlistedOnes) {
  EXPECT_EQ(EnumName(Mood::Sleepy), "Sleepy");
  EXPECT_EQ(EnumName(Mood{13}), "Restless");
  EXPECT_EQ(EnumName(Mood{-7}), "-7");
  EXPECT_EQ(ParseEnum<Mood>("playful"), Mood::Playful);
  EXPECT_EQ(ParseEnum<Mood>("-7"), Mood{-7});
  // A number has to make up the whole text, so a leading 7 is not enough.
  EXPECT_EQ(ParseEnum<Mood>("7 up"), std::nullopt);
}

TEST(Template, SetsFieldsOfEveryForm) {
  test::AddAssets("TextAsset notes/Diet: fish");
  const auto root = test::Spawn(R"(
    scale: [2, 3]
    rotation: 90
    Tabby:
      enabled: false
      mood: Sleepy
      coat: "#FF800033"
      size: {y: 4}
      toys: [{name: ball}, [mouse, Basket]]
      meals: {supper: 2, breakfast: 1}
      weight: 1.5
      note: NOTES/diet
      purr: 7
    /Basket:
  )");
  const auto kitten = root->GetComponent<Tabby>();
  EXPECT_EQ(root->name(), "test (copy)");
  // What the text leaves out keeps its default: scale [2, 3] leaves z at 1, and size {y: 4} over
  // kOne gives (1, 4, 1).
  EXPECT_EQ(root->local_scale(), Vec3(2, 3, 1));
  EXPECT_NEAR(root->local_euler().z, 90, 0.01);
  EXPECT_FALSE(kitten->enabled());
  EXPECT_EQ(kitten->age, 1);
  EXPECT_EQ(kitten->mood, Mood::Sleepy);
  EXPECT_EQ(kitten->coat, Color::FromBytes(255, 128, 0, 0x33));
  EXPECT_EQ(kitten->size, Vec3(1, 4, 1));
  EXPECT_EQ(kitten->toys.at(0).name, "ball");
  EXPECT_EQ(kitten->toys.at(1).place, root->Find("Basket"));
  // Entries stay in the order they were written; a sorted map would put breakfast first.
  EXPECT_THAT(kitten->meals, ElementsAre(Pair("supper", 2), Pair("breakfast", 1)));
  EXPECT_EQ(kitten->weight, 1.5f);
  EXPECT_EQ(kitten->note, Assets::Load<TextAsset>("notes/diet"));
  EXPECT_EQ(kitten->note->name(), "Diet");
  EXPECT_EQ(kitten->purr, 1);
}

TEST(Template, RunsNoLifeCycleUntilTheWholeCopyExists) {
  test::AddAssets("pair: {Kitten: {friend: Late}, /Late: {Kitten: {age: 9}}}");
  const auto source = Assets::Require<Template>("pair");
  Frame::Run();
  // A frame has passed, yet the template's own kitten has not had OnCreate and nothing has joined
  // the scene.
  EXPECT_EQ(KittenAt(source->root(), ".")->friend_age_at_create, std::nullopt);
  EXPECT_TRUE(Scene::roots().empty());

  const auto parent = SceneObject::Create("parent");
  parent->set_position({5, 0, 0});
  // The position is a world one: it reads back as (1, 2, 3) although the parent stands at x = 5.
  const auto copy = Instantiate(source, {1, 2, 3}, Quat(), parent);
  EXPECT_EQ(KittenAt(copy, ".")->friend_age_at_create, 9);
  EXPECT_EQ(copy->position(), Vec3(1, 2, 3));
}

TEST(Template, ReferencesMeanTheNearestObjectOfThatName) {
  const auto root = test::Spawn(R"(
    /Home(1..2):
      /Cat: {Kitten: {toys: [[a, Bed], [b, Home1/Bed], [c, ..], [d, /]]}}
      /Bed:
  )");
  // Names are looked up from the cat outwards, so a bare Bed is the one in Home2, while Home1/Bed
  // reaches into the other home.
  const auto& toys = KittenAt(root, "Home2/Cat")->toys;
  EXPECT_EQ(toys[0].place, root->Find("Home2/Bed"));
  EXPECT_EQ(toys[1].place, root->Find("Home1/Bed"));
  EXPECT_EQ(toys[2].place, root->Find("Home2"));
  EXPECT_EQ(toys[3].place, root);
}

TEST(Instantiate, RemapsReferencesInsideALiveCopyAndKeepsThoseOutside) {
  const auto root = test::Spawn(R"(
    Kitten:
    /Cat:
      Kitten: {friend: .., toys: {place: Bed}, on_wake: Say(hello)}
      /Bed: {active: false}
      /Crumb:
  )");
  KittenAt(root, "Cat")->age = 4;
  // Destroy has not been carried out when the copy is made, but the copy already leaves the crumb
  // out and has Bed as its one child.
  root->Find("Cat/Crumb")->Destroy();

  const auto copy = Instantiate(root->Find("Cat"));
  const auto kitten = KittenAt(copy, ".");
  EXPECT_EQ(copy->name(), "Cat (copy)");
  EXPECT_EQ(copy->child_count(), 1);
  EXPECT_FALSE(copy->Find("Bed")->active_self());
  EXPECT_EQ(kitten->age, 4);
  EXPECT_EQ(kitten->toys.at(0).place, copy->Find("Bed"));
  EXPECT_EQ(kitten->friend_, KittenAt(root, "."));
  // The argument stored in the text wins over the one passed by the caller.
  kitten->on_wake("ignored");
  EXPECT_THAT(kitten->said, ElementsAre("hello"));

  copy->AddComponent<Stray>();
  EXPECT_THROW(Instantiate(copy), Exception);
}

TEST(Messages, ReachDisabledComponentsAndUnregisteredSubclassesButNotInactiveObjects) {
  const auto root = test::Spawn("{Kitten: {enabled: false}, /Shown: , /Hidden: {active: false, Kitten: }}");
  const auto stray = root->Find("Shown")->AddComponent<Stray>();
  // The root goes from 1 to 3 here and to 13 with the next call, which turns "10" into a number
  // and stays on the root. The stray gets only the 2 and ends at 3.
  EXPECT_TRUE(BroadcastMessage(*root, "Grow", 2));
  EXPECT_TRUE(SendMessage(*root, "Grow", "10"));
  EXPECT_FALSE(BroadcastMessage(*root, "Bark"));
  EXPECT_EQ(KittenAt(root, ".")->age, 13);
  EXPECT_EQ(stray->age, 3);
  EXPECT_EQ(KittenAt(root, "Hidden")->age, 1);

  CallMethod(*stray, "Nap");
  Frame::Run();
  EXPECT_THAT(stray->said, ElementsAre("yawn", "awake"));
}

TEST(FloatProperty, DrivesChannelsSettersAndGroupsAndSurvivesItsTarget) {
  const auto root = test::Spawn("Kitten:");
  const auto kitten = KittenAt(root, ".");
  const FloatProperty alpha = FloatProperty::Find(*kitten, "coat.a");
  alpha.Set(Vec4(0.25f));
  FloatProperty::Find(*kitten, "purr").Set(Vec4(3));
  FloatProperty::Find(*kitten, "face.smile").Set(Vec4(0.5f));
  FloatProperty::Find(*root, "position.y").Set(Vec4(2));
  EXPECT_EQ(kitten->coat, kWhite.WithAlpha(0.25f));
  EXPECT_EQ(kitten->purr, 1);
  EXPECT_EQ(kitten->face["smile"], 0.5f);
  EXPECT_EQ(root->position(), Vec3(0, 2, 0));
  // None of these ends in one float: an unknown name, a list, a channel that Vec3 lacks, a group
  // without its part, a channel of a plain float.
  for (const char* path : {"tail", "toys", "size.w", "face", "purr.y", ""}) {
    EXPECT_FALSE(FloatProperty::Find(*kitten, path)) << path;
  }

  root->DestroyNow();
  // The local reference still allows the kitten to be read, but a property whose target is
  // destroyed writes nothing.
  alpha.Set(Vec4(1));
  EXPECT_EQ(kitten->coat.a, 0.25f);
}

TEST(Json, OverwritesOnlyTheFieldsItNames) {
  const auto root = test::Spawn("{Kitten: {age: 3, purr: 0.5, toys: {name: '12'}}, /Other: {Kitten: }}");
  const auto kitten = KittenAt(root, ".");
  // A number without a name is kept as a mood, and the unknown key whiskers is passed over.
  OverwriteFromJson(*kitten, R"({"mood": 77, "coat": {"r": 0, "g": 0.5, "b": 1, "a": 1}, "whiskers": 6})");
  EXPECT_EQ(kitten->age, 3);
  EXPECT_EQ(kitten->mood, Mood{77});

  const auto other = KittenAt(root, "Other");
  EXPECT_THAT(FieldsToJson(*kitten), testing::HasSubstr(R"("toys":[{"name":"12"}])"));
  OverwriteFromJson(*other, FieldsToJson(*kitten));
  EXPECT_EQ(other->coat, (Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(other->purr, 0.5f);

  // Broken text, a number too large for int and very deep nesting all have to end in the same
  // exception.
  for (const std::string& bad : {std::string("{"), std::string(R"({"age": 1e30})"), std::string(100'000, '[')}) {
    EXPECT_THROW(OverwriteFromJson(*kitten, bad), ContentError);
  }
}

TEST(Assets, LoadByFolderAndKindAndInTheNextFrame) {
  test::AddAssets("{TextAsset notes/: {b: two, a: one}, TextAsset notes2/c: three, notes/tree: }");
  const auto notes = Assets::LoadAll<TextAsset>("Notes");
  // Case is ignored, but the folder name must match whole, so notes2/c stays out. The result is
  // sorted by name, which puts a before b.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0]->text(), "one");
  EXPECT_FALSE(Assets::Load<Template>("notes/a"));
  EXPECT_THROW(Instantiate("notes/none"), Exception);

  const auto found = Assets::LoadAsync("notes/b");
  const auto missing = Assets::LoadAsync("notes/none");
  EXPECT_FALSE(found->is_done());
  Frame::Run();
  EXPECT_EQ(found->asset<TextAsset>(), notes[1]);
  EXPECT_TRUE(missing->is_done() && !missing->asset());
}

TEST(Assets, UnloadWhatNothingHoldsOnceTheFramesDestructionIsOver) {
  test::AddAssets("{TextAsset a: one, TextAsset b: two, young: {Kitten: {note: b}}}");
  const auto kept = test::Spawn("Kitten: {note: a}");
  // The destroyed kitten was the last holder of young, and young in turn the last holder of b, so
  // both go once the frame has carried out the destruction.
  test::Spawn("Kitten: {litter: young}")->Destroy();
  Frame::Run();
  bool done = false;
  Assets::UnloadUnused([&] { done = true; });
  Frame::Run();
  EXPECT_TRUE(done);
  EXPECT_TRUE(Assets::IsLoaded("a"));
  EXPECT_FALSE(Assets::IsLoaded("young") || Assets::IsLoaded("b"));
  EXPECT_EQ(KittenAt(Instantiate("young"), ".")->note->text(), "two");
}

}  // namespace
}  // namespace engine
