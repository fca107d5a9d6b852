/*
 * Plays the store, the videos and the sign-in of a phone, with PretendPrompt deciding how a
 * purchase or a video ends. Results reach the game through PostToMainThread, whether they come
 * from a choice or from an early refusal. A purchase goes from InitiatePurchase through the prompt
 * to Deliver or Refuse. One that the game leaves pending waits in memory for the next Initialize.
 */
#include "desktop/services/pretend_services.h"

#include "engine/services/main_thread.h"
#include "engine/services/service.h"
#include "ui/text/l.h"

// The titles and details are in the game's language, as a phone's own sheets are in the phone's.
// The callbacks here hold `this`: DesktopServices drops the prompt and the posted answers together with the services.

namespace desktop {

using namespace engine;

void PretendStore::Initialize(std::vector<StoreProductDefinition> products, StoreListener listener) {
  products_ = std::move(products);
  listener_ = std::move(listener);
  PostToMainThread([this] {
    if (listener_.on_initialized) listener_.on_initialized();
  });
  // Emptying pending_ first keeps a product that is answered with Pending again from being listed
  // twice.
  for (StoreProduct& product : std::exchange(pending_, {})) Deliver(std::move(product));
}

std::optional<StoreProduct> PretendStore::FindProduct(std::string_view id) const {
  const auto found = std::ranges::find(products_, id, &StoreProductDefinition::id);
  if (found == products_.end()) return std::nullopt;
  return StoreProduct{found->id, found->suggested_price.empty() ? "$0.99" : found->suggested_price};
}

// An unknown id is refused without a prompt. The name shown is the definition's title, or the id
// when there is no title or an empty one.
void PretendStore::InitiatePurchase(std::string_view id) {
  const std::optional<StoreProduct> found = FindProduct(id);
  if (!found) return Refuse({.id = std::string(id)}, StoreFailure::ProductUnavailable);
  const StoreProductDefinition& definition = *std::ranges::find(products_, id, &StoreProductDefinition::id);
  std::string name = definition.title ? definition.title() : "";
  if (name.empty()) name = id;
  // The prompt may answer after this call has returned, so the product is copied into the
  // callback. Only a success raises the counter: a cancelled purchase followed by a completed one
  // gives "pretend-1".
  const auto on_choice = [this, product = *found](PretendOutcome outcome) {
    switch (outcome) {
      case PretendOutcome::Fail: return Refuse(product, StoreFailure::PaymentDeclined);
      case PretendOutcome::Cancel: return Refuse(product, StoreFailure::UserCancelled);
      case PretendOutcome::Succeed:
        return Deliver({product.id, product.localized_price, fmt::format("pretend-{}", ++purchases_)});
    }
  };
  Service<PretendPrompt>().Ask(mochi::L::T("Pretend purchase"),
                               mochi::L::T("{0} for {1}\nNo money is spent.", name, found->localized_price), on_choice);
}

// A product stays in pending_ when the game answers Pending or has given no process_purchase to
// take it.
void PretendStore::Deliver(StoreProduct product) {
  PostToMainThread([this, product = std::move(product)] {
    if (!listener_.process_purchase || listener_.process_purchase(product) == PurchaseProcessing::Pending) {
      pending_.push_back(product);
    }
  });
}

void PretendStore::Refuse(StoreProduct product, StoreFailure reason) {
  PostToMainThread([this, product = std::move(product), reason] {
    if (listener_.on_purchase_failed) listener_.on_purchase_failed(product, reason);
  });
}

void PretendVideo::Show(std::string_view placement, std::function<void(VideoResult)> on_result) {
  if (!IsReady(placement)) return PostToMainThread([on_result] { on_result(VideoResult::Failed); });
  // Set before Ask, because a prompt may answer within that very call. IsReady then stays false
  // until the posted result clears it.
  showing_ = true;
  const auto on_choice = [this, on_result](PretendOutcome outcome) {
    // Indexed by PretendOutcome, so the order must match that enum: Cancel is 2 and gives Skipped.
    constexpr VideoResult kResults[] = {VideoResult::Finished, VideoResult::Failed, VideoResult::Skipped};
    PostToMainThread([this, on_result, result = kResults[static_cast<int>(outcome)]] {
      // Cleared before the callback, so that the game can show the next video from inside it.
      showing_ = false;
      on_result(result);
    });
  };
  Service<PretendPrompt>().Ask(mochi::L::T("Pretend video"),
                               mochi::L::T("A phone would show an advert here.\nChoose how it ends."), on_choice);
}

void LocalSignIn::Authenticate(std::function<void(bool success)> on_done) {
  PostToMainThread([this, on_done = std::move(on_done)] {
    // active_ is read when the posted call runs, so an Activate that comes after Authenticate but
    // before the answer still counts. Until a sign-in succeeds, user_ stays empty.
    if (active_) user_ = {.id = account_id_, .name = "Local player", .state = "Online"};
    on_done(active_);
  });
}

}  // namespace desktop
