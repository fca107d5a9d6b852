// The player's account with the device's game service.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

struct SignedInUser {
  std::string id;
  std::string name;
  std::string state;
};

class SignIn {
 public:
  virtual ~SignIn() = default;

  // Makes this the service that the game's players sign in with.
  virtual void Activate() = 0;
  virtual void Authenticate(std::function<void(bool success)> on_done) = 0;
  // Empty while nobody is signed in.
  virtual std::optional<SignedInUser> user() const = 0;
};

}  // namespace engine
