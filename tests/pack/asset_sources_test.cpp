/*
 * Turns YAML asset sources into live objects or a packed store and compares the result with short
 * expected strings. Three small components and a counting baker are registered for the whole
 * program, and sources name them like the engine's own. Most tests first add the templates in
 * kKit, since their one-line sources extend or refer to them, then spawn an object or expect an
 * exception. The last two work in temporary folders: one compiles, writes and mounts a store, the
 * other runs the whole packer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/resource_store.h"
#include "engine/assets/text_asset.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/messages.h"
#include "pack/asset_baker.h"
#include "pack/assets/asset_compiler.h"
#include "pack/files.h"
#include "pack/yaml.h"
#include "support/temp_dir.h"
#include "support/test_assets.h"

namespace pack {
namespace {

using namespace engine;
using testing::HasSubstr;

// The main subject of the tests, with one field for each kind of value a source can give: text, a
// small number, a colour, a link to another object, assets and a method name. The shorthand lets
// "Sign: OK" stand for "Sign: {text: OK}".
struct Sign : Component {
  static void Describe(Description<Sign>& d) {
    d.Field("text", &Sign::text);
    d.Field("height", &Sign::height);
    d.Field("ink", &Sign::ink);
    d.Field("next", &Sign::next);
    d.Field("note", &Sign::note);
    d.Field("spare", &Sign::spare);
    d.Field("on_read", &Sign::on_read);
    d.Shorthand("text");
    // Runs once the fields are read. What it throws reaches the caller with the place put in
    // front, so height 13 is reported as "inline:3: unlucky height".
    d.AfterRead([](Sign& sign) {
      if (sign.height == 13) throw Exception("unlucky height");
    });
  }
  std::string text;
  // The type sets the range that the reader accepts: 255 fits, and 256 is refused with "from 0 to
  // 255".
  uint8_t height = 0;
  Color ink;
  Link<Sign> next;
  Ref<TextAsset> note;
  Ref<Template> spare;
  MethodCall on_read;
};
// Differs from Sign in type alone, which lets a test put it in the place of an inherited Sign.
struct NeonSign : Sign {};

// Its required field makes a bare "Nail:" an error. Being written on the object, the field stands
// among the object's own properties: "nail_depth: 2" is enough to add a Nail of depth 2.
struct Nail : Component {
  static void Describe(Description<Nail>& d) {
    d.Field("nail_depth", &Nail::depth).Required();
    d.WrittenOnObject();
  }
  int depth = 0;
};

REGISTER_COMPONENT(Sign);
REGISTER_COMPONENT(NeonSign);
REGISTER_COMPONENT(Nail);

// Tells a fresh bake from a result taken out of the cache, which leaves the count as it was.
int bakes = 0;
// Makes a TextAsset of as many zero bytes as the source says, so "Zeros: 3" gives a text of length
// 3. A text cut at its first zero byte would come out empty and fail the comparisons.
const AssetBaker kZeros("Zeros", "TextAsset", [](const Value& source) {
  ++bakes;
  Value fields = Value::Map();
  fields.Set("text", Value::Text(std::string(source.AsInteger(), '\0')));
  return fields;
});

// "name=text[children]"
std::string Outline(const SceneObject& object) {
  // Several signs on one object follow each other, as in "=a=b". Children are outlined by
  // recursion, with a bracket before the first and a space before the others, and the closing
  // bracket is added only if there was a child.
  std::string outline = object.name();
  for (const auto& sign : object.GetComponents<Sign>()) outline += "=" + sign->text;
  for (int i = 0; i < object.child_count(); ++i) outline += (i == 0 ? "[" : " ") + Outline(*object.child(i));
  return outline + (object.child_count() > 0 ? "]" : "");
}

// A template gives its parameters defaults, and whoever extends it may set them anew: Close
// extends the button with $text x, so its Caption reads x and not OK. The badge has no value for
// $count; it is abstract, and the template that extends it supplies one.
constexpr std::string_view kKit = R"(
$brand: Mochi
kit/:
  button: {$text: OK, /Caption: {Sign: $text}}
  window:
    $title: Untitled
    Sign: {text: frame, height: 3}
    /Panel:
      /Title: {Sign: $title}
      /Close: {extends: kit/button, $text: x}
  badge: {abstract: true, /Badge: {Sign: $count}}
)";

// In the second case $brand is replaced, $$ becomes a single dollar sign and $6 stays as written,
// which gives "Mochi: $5 or $6". A single slash names a direct child, while a double one finds a
// descendant further down, as //Close does inside Panel.
TEST(AssetSources, ExtendIncludeAndOverride) {
  test::AddAssets(kKit);
  const std::pair<const char*, const char*> cases[] = {
      {"kit/window", "=frame[Panel[Title=Untitled Close[Caption=x]]]"},
      {"{extends: kit/window, $title: '$brand: $$5 or $6'}", "=frame[Panel[Title=Mochi: $5 or $6 Close[Caption=x]]]"},
      {"{extends: kit/window, //Close: {$text: $title}}", "=frame[Panel[Title=Untitled Close[Caption=Untitled]]]"},
      {"{extends: kit/window, remove: [Sign, //Close], /Panel/Title: {Sign: Hi}}", "[Panel[Title=Hi]]"},
      {"{extends: kit/window, remove: //Close, //Panel/Back: {before: Title}}", "=frame[Panel[Back Title=Untitled]]"},
      {"{$text: outer, /A: kit/button, /B: {extends: kit/button, $text: $text}}", "[A[Caption=OK] B[Caption=outer]]"},
      {"{extends: [kit/button, kit/badge], $count: 3}", "[Caption=OK Badge=3]"},
      {"/Star(1..2): {Sign: '${i}st'}", "[Star1=1st Star2=2st]"},
      {"{Sign: a, Sign#2: b, /Twin: , /Twin#2: }", "=a=b[Twin Twin]"},
  };
  for (const auto& [source, outline] : cases) {
    // The spawned object is a copy of an asset called test, hence the prefix before each expected
    // outline.
    EXPECT_EQ(Outline(*test::Spawn(source)), std::string("test (copy)") + outline) << source;
  }
  // The abstract badge could be extended above, yet it is no asset that can be asked for by name.
  EXPECT_FALSE(Assets::Exists("kit/badge"));
}

TEST(AssetSources, ASubclassTakesOverTheInheritedComponent) {
  test::AddAssets(kKit);
  const auto root = test::Spawn("{extends: kit/window, NeonSign: open, nail_depth: 2}");
  // Asking for Sign finds subclasses too, so a count of 1 shows that NeonSign replaced the
  // inherited sign and does not stand beside it. It keeps the inherited height 3 and changes the
  // text alone.
  ASSERT_EQ(root->GetComponents<Sign>().size(), 1u);
  EXPECT_EQ(root->GetComponent<NeonSign>()->text, "open");
  EXPECT_EQ(root->GetComponent<NeonSign>()->height, 3);
  EXPECT_EQ(root->GetComponent<Nail>()->depth, 2);
}

TEST(AssetSources, AssetsCanBeWrittenInPlace) {
  test::AddAssets(kKit);
  test::AddAssets("TextAsset card: {$age: 1, json: {name: Tom, age: $age, code: '7'}}");
  // A field that takes an asset may hold its name or its source. The three notes are written as
  // plain fields, as an extension of a named asset and as the input of a baker.
  const auto signs = test::Spawn(R"(
    Sign: {note: {text: plain}, spare: {extends: kit/button, $text: Spare}}
    Sign#2: {note: {extends: card, $age: 4}}
    Sign#3: {note: {Zeros: 3}}
  )")
                         ->GetComponents<Sign>();
  EXPECT_EQ(signs[0]->note->text(), "plain");
  EXPECT_EQ(Outline(*signs[0]->spare->root()), "spare[Caption=Spare]");
  // The parameter keeps its type, so age is the number 4, while the quoted '7' stays a string.
  EXPECT_EQ(signs[1]->note->text(), R"({"name":"Tom","age":4,"code":"7"})");
  EXPECT_EQ(signs[2]->note->text(), std::string(3, '\0'));
}

TEST(AssetSources, MistakesNameTheFileTheLineAndWhatWasExpected) {
  test::AddAssets(kKit);
  const std::pair<const char*, const char*> cases[] = {
      {"Sign: {txet: a}", "unknown Sign field 'txet'; did you mean 'text'? Known: enabled, height, ink, next, note"},
      {"Sing:", "unknown component 'Sing'; did you mean 'Sign'?"},
      {"postion: 1", "unknown object property 'postion'; did you mean 'position'?"},
      {"Sign: {height: 256}", "height: expected a whole number from 0 to 255, found '256'"},
      {"Sign: {height: 13}", "unlucky height"},
      {"Sign: {ink: red}", "ink: expected a colour"},
      {"Sign: {ink: #FF0000}", "a colour needs quotes"},
      {"Sign: {note: nowhere}", "unknown TextAsset 'nowhere'"},
      {"Sign: {note: kit/button}", "'kit/button' is a Template, and a TextAsset is expected"},
      {"Sign: {next: Nobody}", "unknown object 'Nobody'"},
      {"/A: {Sign: {next: ..}}", "bad has no Sign"},
      {"/A: {Sign: {next: Caption}, /B: kit/button, /C: kit/button}", "'Caption' could be bad/A/B/Caption or bad/A/C"},
      {"Sign: {on_read: Blink}", "unknown method 'Blink'"},
      {"Sign: $brnad", "unknown parameter '$brnad'; did you mean '$brand'?"},
      {"/A: {$a: $b, $b: $a, Sign: $a}", "$a is defined by itself"},
      {"/A: {extends: kit/button, $txt: a}", "nothing uses this unknown parameter '$txt'; did you mean '$text'?"},
      {"/A: {extends: kit/window, /Pane/B: }", "unknown child '/Pane'; did you mean '/Panel'?"},
      {"/A: {extends: kit/window, //Tilte: }", "unknown descendant '/Tilte'"},
      {"/A: kit/buton", "unknown asset 'kit/buton'; did you mean 'kit/button'?"},
      {"/A: bad", "'bad' would contain itself"},
      {"Nail:", "Nail needs its field 'nail_depth'"},
      {"tag: again", "'tag' is given twice"},
      {"Sign: ]", ""},
  };
  // Each case becomes the third line of its source, after "bad:" and a tag, so the message has to
  // begin with "inline:3:". That first tag is also what makes "tag: again" a duplicate. The last
  // case expects the place alone.
  for (const auto& [line, message] : cases) {
    EXPECT_THAT([&] { test::AddAssets(std::string("bad:\n  tag: first\n  ") + line); },
                testing::ThrowsMessage<Exception>(HasSubstr(std::string("inline:3: ") + message)))
        << line;
  }
}

TEST(AssetSources, BakedAssetsAreCachedByTheirSourceAndSurviveTheStore) {
  const test::TempDir folder;
  const auto pack = [&](std::string_view yaml) {
    // Each call makes a new context over the same cache folder, so a bake can pass from one pack
    // to the next only through the disk.
    PackContext context({.cache = folder / "cache"});
    const Value file = ParseYaml(yaml, "sounds.yaml");
    WriteFile(folder / ResourceStore::kFileName, ResourceStore::Encode(CompileAssets(context, {&file, 1})));
    EXPECT_THAT(context.errors(), testing::IsEmpty());
  };
  pack("{Zeros a: 2, Zeros b: 3}");
  pack("\n{Zeros b: 3, Zeros a: 70000}");
  // The first pack bakes a and b. The second bakes a again, as its source went from 2 to 70000,
  // but takes b from the cache although its line and order changed: 2 + 1 = 3.
  EXPECT_EQ(bakes, 3);

  ResourceStore::Mount(folder.path());
  // Mounting loads no asset by itself; Require does so on demand.
  EXPECT_FALSE(Assets::IsLoaded("a"));
  EXPECT_EQ(Assets::Require<TextAsset>("a")->text(), std::string(70000, '\0'));

  // Cuts the store to its first 100 bytes, which mounting must refuse.
  WriteFile(folder / ResourceStore::kFileName, ReadFile(folder / ResourceStore::kFileName)->substr(0, 100));
  EXPECT_THAT([&] { ResourceStore::Mount(folder.path()); }, testing::ThrowsMessage<Exception>(HasSubstr("damaged")));
  // Assets are read from the store when they are loaded: from the one mounted, though another has replaced it since.
  EXPECT_FALSE(Assets::IsLoaded("b"));
  EXPECT_EQ(Assets::Require<TextAsset>("b")->text(), std::string(3, '\0'));
}

TEST(Packer, ReportsEveryMistakeAndWritesNothing) {
  const test::TempDir folder;
  // The first and third lines are wrong. The second refers to the broken a, and exactly two errors
  // are expected, so a mistake must not cause another report where it is used.
  WriteFile(folder / "templates/signs.yaml", "a: {Sign: {hieght: 1}}\nb: a\nc: {Sign: {height: tall}}");
  PackContext context({.source = folder.path(), .code = folder.path(), .out = folder / "out"});
  Pack(context);
  EXPECT_THAT(context.errors(), testing::ElementsAre(HasSubstr("signs.yaml:1: unknown Sign field 'hieght'"),
                                                     HasSubstr("signs.yaml:3: height: expected a whole number")));
  EXPECT_FALSE(std::filesystem::exists(folder / "out"));
}

}  // namespace
}  // namespace pack
