// Turns what happens in the game into statistics records. Outside Init and Destroy it reports nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mochi {

struct ConfBillingItem;

namespace NStats {

void Init();
void OnPause();
void OnResume();
// Ends the client's threads. It must come before the HTTP service ends.
void Destroy();

// Stands for the player in every record: a digest of the player's string id, which is the login key. Empty while
// there is no player.
const std::string& GetInstallId();

void Event(std::string name, int64_t amount);
// "<name>/06-10", for a player on level 7.
void SendEventWithCurLevel(std::string_view event_str, int64_t amount);
std::string GetRangeLevelsByLevel(uint32_t level);

// One event with the sums of the resources logged in between. What is spent is also reported on its own, before it.
void EventBegin(std::string name);
void LogResource(uint32_t id, int64_t amount);
void LogResourceExplicit(const std::string& resource_key, int64_t amount);
void EventCommit();
void EventCommitIfHasResources();
void EventDiscard();

void Payment(const ConfBillingItem& bi, std::string_view transaction_id);
void UpdatePlayerInfo();

}  // namespace NStats
}  // namespace mochi
