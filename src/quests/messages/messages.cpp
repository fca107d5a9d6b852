#include "quests/messages/messages.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/save/player.h"
#include "pet/model/pet_manager.h"

namespace mochi {
namespace {

constexpr std::string_view kCurrentCat = "%CAT_NAME%";
constexpr size_t kNumberedCats = 6;

std::string Filled(std::string text, std::string_view placeholder, const std::string& name) {
  for (size_t at = 0; (at = text.find(placeholder, at)) != std::string::npos; at += name.size()) {
    text.replace(at, placeholder.size(), name);
  }
  return text;
}

std::string TextFor(const ConfMessage& message, const Pet& pet) {
  return message.need_set_gender && pet.sex() == EnumSex::FEMALE ? message.alt_message() : message.message();
}

// The last cat that the text names decides its gender.
std::string WithNumberedCats(const ConfMessage& message, std::span<const Ref<Pet>> pets) {
  const auto placeholder = [](size_t index) { return ::fmt::format("%CAT_NAME_{}%", index + 1); };
  const size_t count = std::min(pets.size(), kNumberedCats);
  std::string text = message.message();
  for (size_t i = 0; i < count; ++i) {
    if (message.message().find(placeholder(i)) != std::string::npos) text = TextFor(message, *pets[i]);
  }
  for (size_t i = 0; i < count; ++i) text = Filled(text, placeholder(i), pets[i]->name());
  return text;
}

std::string SetCatMessage(const ConfMessage& message) {
  const PetManager& pets = *G::engine->pet_manager;
  if (!message.need_set_cat) return TextFor(message, *pets.pet());
  if (message.message().find(kCurrentCat) == std::string::npos) return WithNumberedCats(message, pets.pets());
  return Filled(TextFor(message, *pets.pet()), kCurrentCat, pets.pet()->name());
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

std::string MessageExtensions::PrepareMessage(const ConfMessage& message) {
  const std::string text = message.need_set_cat || message.need_set_gender ? SetCatMessage(message) : message.message();
  return message.need_set_player ? Filled(text, "%PLAYER_NAME%", G::engine->player->name) : text;
}

}  // namespace mochi
