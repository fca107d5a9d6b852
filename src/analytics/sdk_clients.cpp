/*
 * Passes the game's start, events and purchases on to three SDKs, each fetched as a service at the
 * time of the call. Nothing is queued here, and the only state kept is the time scale to restore
 * after a social screen closes.
 */
#include "analytics/sdk_clients.h"

#include "analytics/nstats.h"
#include "app/settings.h"
#include "core/prelude.h"
#include "engine/services/measurement.h"
#include "engine/services/service.h"
#include "engine/services/social_sdk.h"

namespace mochi {
namespace {

void OnSocialInitialized() {
  SocialSdk& sdk = Service<SocialSdk>();
  sdk.is_initialized() ? sdk.ActivateApp() : Log::Error("Failed to initialize the social service");
}

void OnHideGame(bool is_game_shown) {
  static std::optional<float> old_time_scale;
  if (!is_game_shown) {
    // A second hide in a row must not save the 0 set by the first. From scale 1, two hides still
    // keep 1, and the next show restores it.
    old_time_scale = old_time_scale.value_or(Time::scale());
    Time::set_scale(0);
  } else if (old_time_scale) {
    // Emptying the saved value makes a repeated show do nothing, so it cannot overwrite a scale
    // set since.
    Time::set_scale(*std::exchange(old_time_scale, std::nullopt));
  }
}

}  // namespace

void AttributionClient::Init() {
  AttributionSdk& sdk = Service<AttributionSdk>();
  // The id is read once, here, so the player must exist by now. It and the key are set before the
  // start.
  sdk.SetCustomerUserId(NStats::GetInstallId());
  sdk.SetDeveloperKey(Settings::ATTRIBUTION_DEV_KEY);
  sdk.Start(Settings::ATTRIBUTION_DEV_KEY);
}

void AttributionClient::SendEvent(std::string_view event_name) {
  Service<AttributionSdk>().TrackRichEvent(event_name, {});
}

void AttributionClient::SendPayment(uint32_t cost, std::string_view currency, std::string_view billing_id) {
  Service<AttributionSdk>().TrackRichEvent("af_purchase", {{"af_content_id", std::string(billing_id)},
                                                           {"af_revenue", std::to_string(cost)},
                                                           {"af_currency", std::string(currency)}});
}

void TrackerClient::Init() {
  Service<TrackerSdk>().Create(Settings::TRACKER_SDK_KEY);
  Service<TrackerSdk>().Initialize();
}

void TrackerClient::SendEvent(std::string_view event_name) {
  Service<TrackerSdk>().TrackEvent(event_name);
  Service<TrackerSdk>().Flush();
}

void TrackerClient::Purchase(const StoreProduct& product) {
  Service<TrackerSdk>().TrackPurchase(product);
  Service<TrackerSdk>().Flush();
}

void SocialClient::Init() {
  SocialSdk& sdk = Service<SocialSdk>();
  // On a first start, activation waits for the callback, which checks again because initialization
  // may have failed.
  sdk.is_initialized() ? sdk.ActivateApp() : sdk.Initialize(OnSocialInitialized, OnHideGame);
}

}  // namespace mochi
