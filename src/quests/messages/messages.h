// What the story's characters say, by name. It is reached as `G::engine->messages`.
#pragma once

#include <array>

#include "config/texts.h"
#include "core/prelude.h"
#include "data/saved/pet_rows.h"

namespace mochi {

class Pet;

class Messages : public Object {
 public:
  // The k-th stands for the k-th of the player's cats; cats after the sixth have none.
  static constexpr std::array<std::string_view, 6> cat_names{"%CAT_NAME_1%", "%CAT_NAME_2%", "%CAT_NAME_3%",
                                                             "%CAT_NAME_4%", "%CAT_NAME_5%", "%CAT_NAME_6%"};

  // Of two with one name, the later counts.
  explicit Messages(const ConfMessages& conf);

  // A missing one shows on the screen as "#" and its name.
  ConfMessage FindByName(const std::string& name) const;

 private:
  std::unordered_map<std::string, ConfMessage> messages_;
};

namespace MessageExtensions {

// The text for the cat's sex, with the names of the player and the cats filled in.
std::string PrepareMessage(const ConfMessage& message);
// The text with the names of the current cat, or of the numbered cats, and for the sex of the cat it names.
std::string SetCatMessage(const ConfMessage& message);
// The alternative text for a female cat, else the main text.
std::string TrySetGender(const ConfMessage& message, EnumSex sex);
// When the message depends on the sex, its text for the pet's; every placeholder in it becomes the pet's name.
std::string SetCatNameAndGender(const ConfMessage& message, std::string text, const Pet& pet,
                                std::string_view placeholder);

}  // namespace MessageExtensions
}  // namespace mochi
