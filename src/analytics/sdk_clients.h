// The game's whole contact with the attribution, tracker and social services. Each is started once.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
struct StoreProduct;
}

namespace mochi {

namespace AttributionClient {

void Init();
void SendEvent(std::string_view event_name);
void SendPayment(uint32_t cost, std::string_view currency, std::string_view billing_id);

}  // namespace AttributionClient

namespace TrackerClient {

void Init();
void SendEvent(std::string_view event_name);
void Purchase(const engine::StoreProduct& product);
inline bool NeedSendEvents() { return true; }

}  // namespace TrackerClient

namespace SocialClient {

// From then on, time stands still while the network's own screens cover the game.
void Init();

}  // namespace SocialClient
}  // namespace mochi
