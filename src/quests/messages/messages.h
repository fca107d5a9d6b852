// What the story's characters say, by name. It is reached as `G::engine->messages`.
#pragma once

#include "config/texts.h"
#include "core/prelude.h"

namespace mochi {

class Messages : public Object {
 public:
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

}  // namespace MessageExtensions
}  // namespace mochi
