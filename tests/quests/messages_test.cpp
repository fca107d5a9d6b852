// What the story's characters say, with the names of the player and the cats filled in.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/save/player.h"
#include "config/store/configs.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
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
