// What the story's characters say, with the names of the player and the cats filled in.
#include <gmock/gmock.h>

#include <set>

#include "app/engine.h"
#include "app/g.h"
#include "app/save/player.h"
#include "config/store/configs.h"
#include "config/store/extensible_configs.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "quests/messages/messages.h"

namespace mochi {
namespace {

ConfMessage Message(std::string text, bool set_cat, bool set_gender = false, bool set_player = false) {
  ConfMessage message;
  message.set_message(std::move(text));
  message._alt_message = "alt";
  message.need_set_cat = set_cat;
  message.need_set_gender = set_gender;
  message.need_set_player = set_player;
  return message;
}

// The word stands alone in the text: no letter of Cyrillic is next to it.
bool HoldsWord(std::string_view text, std::string_view word) {
  const auto cyrillic = [](unsigned char lead) { return lead == 0xD0 || lead == 0xD1; };
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool after = at + word.size() < text.size() && cyrillic(text[at + word.size()]);
    const bool before = at >= 2 && cyrillic(text[at - 2]);
    if (!before && !after) return true;
  }
  return false;
}

TEST(Messages, FillInTheCatsAndThePlayerAsTheirFlagsSay) {
  drive::Driver game{{.prepared = true, .levels_won = 13}};  // Before the flat brings a kitten of its own.
  drive::WaitForHome(game);
  PetManager& pets = *G::engine->pet_manager;
  // The prepared male "Mochi" comes first, and the female "Luna" is the current pet.
  pets.SaveChosenPet(Configs::ID("@pets/silver"), EnumSex::FEMALE, 0);
  pets.pet()->SetupName("Luna");

  const std::pair<ConfMessage, std::string> cases[] = {
      {Message("main", false, true), "alt"},
      {Message("%CAT_NAME% and %CAT_NAME%", true), "Luna and Luna"},
      {Message("%CAT_NAME_2% before %CAT_NAME_1%", true), "Luna before Mochi"},
      {Message("%CAT_NAME_2% is a girl", true, true), "alt"},
      {Message("%CAT_NAME_1% is a boy", true, true), "Mochi is a boy"},
      {Message("%CAT_NAME_3% is not here", true), "%CAT_NAME_3% is not here"},
      {Message("no cat at all", true, true), "no cat at all"},
      {Message("%PLAYER_NAME% and %PLAYER_NAME%", false, false, true), "Alex and Alex"},
      {Message("%PLAYER_NAME%", false), "%PLAYER_NAME%"},
  };
  for (const auto& [message, text] : cases) {
    EXPECT_EQ(MessageExtensions::PrepareMessage(message), text) << message.message();
  }
}

// Russian speaks of a girl in other words than of a boy. Each message about the cat reads as its sex says, and no
// message of the content calls a girl by a boy's word.
TEST(Messages, InRussianCallAGirlHerAndABoyHim) {
  drive::Driver game{{.language = "ru", .prepared = true, .levels_won = 13}};
  drive::WaitForHome(game);
  const Ref<Pet> pet = G::engine->pet_manager->pet();
  pet->SetupName("Луна");
  const auto said = [&](const std::string& name, EnumSex sex) {
    pet->SetSex(sex);
    return MessageExtensions::PrepareMessage(G::engine->messages->FindByName(name));
  };

  const struct {
    std::string name, boy, girl;
  } cases[] = {
      {"tutorial_first_daily_1", "его навестить", "её навестить"},
      {"tutorial_first_daily_2", "Это его желания", "Это её желания"},
      {"tutorial_first_daily_2", "дайте ему рыбку", "дайте ей рыбку"},
      {"granny_first_paw", "назовём малыша", "назовём малышку"},
      {"granny_sofa_done", "Луна уже нашёл", "Луна уже нашла"},
      {"granny_cat_bed", "как король", "как королева"},
      {"alice_hello", "о питомце по имени Луна", "о питомице по имени Луна"},
  };
  for (const auto& [name, boy, girl] : cases) {
    EXPECT_THAT(said(name, EnumSex::MALE), testing::HasSubstr(boy)) << name;
    EXPECT_THAT(said(name, EnumSex::FEMALE), testing::HasSubstr(girl)) << name;
  }

  // Words that speak of the cat as a boy; a message may hold one only where it speaks of something else.
  const std::string boys_words[] = {"его", "малыша", "нашёл", "питомце", "король", "друзья", "ему"};
  const std::set<std::string> about_something_else = {
      "task_name",                  // "выберем его": the name.
      "tutorial_hammer_booster_1",  // "взять его": the hammer.
  };
  for (const ConfMessage& message : Engine::conf().Get<ConfMessages>("@game/messages")->messages) {
    if (message.need_set_gender) {
      EXPECT_FALSE(message.alt_message().empty()) << message.name << " has no words for a girl";
      EXPECT_NE(message.alt_message(), message.message()) << message.name;
    }
    if (about_something_else.contains(message.name)) continue;
    const std::string text = said(message.name, EnumSex::FEMALE);
    for (const std::string& word : boys_words) {
      EXPECT_FALSE(HoldsWord(text, word)) << message.name << " calls a girl a boy: " << text;
    }
  }
}

TEST(Messages, AreFoundByNameAndTheLaterOfTwoCounts) {
  ConfMessages conf;
  for (const char* text : {"first", "second"}) {
    conf.messages.push_back(Message(text, false));
    conf.messages.back().name = "twice";
  }
  const auto messages = New<Messages>(conf);
  EXPECT_EQ(messages->FindByName("twice").message(), "second");
  const ConfMessage missing = messages->FindByName("unwritten");
  EXPECT_EQ(missing.message(), "#unwritten");
  EXPECT_EQ(missing.duration, 15);
  EXPECT_EQ(missing.message_type, EnumMessageType::GRANNY);
}

}  // namespace
}  // namespace mochi
