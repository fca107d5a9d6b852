// Stand-ins for the sign-in, the store and the videos of a phone. No money moves.
#pragma once

#include "engine/services/app_store.h"
#include "engine/services/rewarded_video.h"
#include "engine/services/sign_in.h"

namespace desktop {

// PretendVideo::Show uses these values as indexes into its table of results, so a change of order
// or a new value must be matched there.
enum class PretendOutcome { Succeed, Fail, Cancel };

// Decides how a pretend purchase or video ends.
class PretendPrompt {
 public:
  // The prompt is owned and destroyed through this base type.
  virtual ~PretendPrompt() = default;

  // Calls `on_choice` once, now or later.
  virtual void Ask(std::string title, std::string detail, std::function<void(PretendOutcome)> on_choice) = 0;
};

// Asks nobody.
class FixedPretendPrompt : public PretendPrompt {
 public:
  explicit FixedPretendPrompt(PretendOutcome outcome) : outcome_(outcome) {}
  // Answers before Ask returns, so a caller must have its own state in order before it asks.
  void Ask(std::string, std::string, std::function<void(PretendOutcome)> on_choice) override { on_choice(outcome_); }

 private:
  PretendOutcome outcome_;
};

// A store whose products are those handed to Initialize; before that, each purchase is refused as
// unavailable.
class PretendStore : public engine::AppStore {
 public:
  void Initialize(std::vector<engine::StoreProductDefinition> products, engine::StoreListener listener) override;
  std::optional<engine::StoreProduct> FindProduct(std::string_view id) const override;
  void InitiatePurchase(std::string_view id) override;

 private:
  void Deliver(engine::StoreProduct product);
  void Refuse(engine::StoreProduct product, engine::StoreFailure reason);

  std::vector<engine::StoreProductDefinition> products_;
  engine::StoreListener listener_;
  // Purchases that the game has not finished with. They are offered again at the next Initialize
  // and are lost with this object.
  std::vector<engine::StoreProduct> pending_;
  // Numbers the successful purchases, for their transaction ids.
  int purchases_ = 0;
};

// One video at a time, whatever the placement: each is ready once Initialize has run and no other
// is showing.
class PretendVideo : public engine::RewardedVideo {
 public:
  bool is_supported() const override { return true; }
  void Initialize(std::string_view game_id, bool test_mode) override { initialized_ = true; }
  bool IsReady(std::string_view placement) const override { return initialized_ && !showing_; }
  void Show(std::string_view placement, std::function<void(engine::VideoResult)> on_result) override;

 private:
  bool initialized_ = false;
  // True from Show until just before the game hears the result.
  bool showing_ = false;
};

// Signs in the one account of this data folder.
class LocalSignIn : public engine::SignIn {
 public:
  explicit LocalSignIn(std::string account_id) : account_id_(std::move(account_id)) {}

  // Only allows the sign-in; user() stays empty until Authenticate has posted its answer.
  void Activate() override { active_ = true; }
  void Authenticate(std::function<void(bool success)> on_done) override;
  std::optional<engine::SignedInUser> user() const override { return user_; }

 private:
  // Becomes the id of the signed-in user, so the same id must be passed on each run for the player
  // to stay the same.
  std::string account_id_;
  bool active_ = false;
  std::optional<engine::SignedInUser> user_;
};

}  // namespace desktop
