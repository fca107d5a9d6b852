/*
 * Looks up a story message by name and turns it into the text to show. PrepareMessage is the way
 * in: it picks the variant for a cat's sex, has the cat names filled in through SetCatMessage, and
 * puts in the player's name last. The order matters, because choosing the variant starts again
 * from the raw text and would drop names already filled in.
 */
#include "quests/messages/messages.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/save/player.h"
#include "pet/model/pet_manager.h"

namespace mochi {
namespace {

constexpr std::string_view kCurrentCat = "%CAT_NAME%";

std::string Filled(std::string text, std::string_view placeholder, const std::string& name) {
  // The search goes on behind the inserted name, so a name that itself contains the placeholder is
  // not replaced again without end.
  for (size_t at = 0; (at = text.find(placeholder, at)) != std::string::npos; at += name.size()) {
    text.replace(at, placeholder.size(), name);
  }
  return text;
}

bool Holds(const ConfMessage& message, std::string_view placeholder) {
  return message.message().find(placeholder) != std::string::npos;
}

// The last cat that the text names decides its sex.
std::string WithNumberedCats(const ConfMessage& message, std::span<const Ref<Pet>> pets) {
  // With two cats, %CAT_NAME_3% stays in the text as it is; with eight, the last two are passed
  // over.
  const size_t count = std::min(pets.size(), Messages::cat_names.size());
  std::string text = message.message();
  if (message.need_set_gender) {
    for (size_t i = 0; i < count; ++i) {
      if (Holds(message, Messages::cat_names[i])) text = MessageExtensions::TrySetGender(message, pets[i]->sex());
    }
  }
  for (size_t i = 0; i < count; ++i) text = Filled(text, Messages::cat_names[i], pets[i]->name());
  return text;
}

}  // namespace

Messages::Messages(const ConfMessages& conf) {
  for (const ConfMessage& message : conf.messages) messages_[message.name] = message;
}

ConfMessage Messages::FindByName(const std::string& name) const {
  if (const auto found = messages_.find(name); found != messages_.end()) return found->second;
  ConfMessage missing;
  missing.set_message("#" + name);
  return missing;
}

std::string MessageExtensions::TrySetGender(const ConfMessage& message, EnumSex sex) {
  return sex == EnumSex::FEMALE ? message.alt_message() : message.message();
}

std::string MessageExtensions::SetCatNameAndGender(const ConfMessage& message, std::string text, const Pet& pet,
                                                   std::string_view placeholder) {
  // The passed text is dropped here, so it has no effect when need_set_gender is set.
  if (message.need_set_gender) text = TrySetGender(message, pet.sex());
  return Filled(std::move(text), placeholder, pet.name());
}

std::string MessageExtensions::SetCatMessage(const ConfMessage& message) {
  const PetManager& pets = *G::engine->pet_manager;
  if (!message.need_set_cat) return TrySetGender(message, pets.pet()->sex());
  // The current cat's placeholder takes precedence: when the main text holds it, numbered ones
  // beside it stay unfilled.
  if (Holds(message, kCurrentCat)) return SetCatNameAndGender(message, message.message(), *pets.pet(), kCurrentCat);
  return WithNumberedCats(message, pets.pets());
}

std::string MessageExtensions::PrepareMessage(const ConfMessage& message) {
  const std::string text = message.need_set_cat || message.need_set_gender ? SetCatMessage(message) : message.message();
  return message.need_set_player ? Filled(text, "%PLAYER_NAME%", G::engine->player->name) : text;
}

}  // namespace mochi
