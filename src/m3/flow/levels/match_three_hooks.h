// All that the board asks of the meta game, of whose lives, coins, windows and stocks it knows nothing.
#pragma once

#include "config/stores.h"
#include "core/prelude.h"

namespace mochi {

class LevelTarget;
class MatchThreePlayToken;

// Boosters are named by their string ids.
namespace MatchThreeHooks {

void Win(const Ref<MatchThreePlayToken>& token);
void OnQuit(const Ref<MatchThreePlayToken>& token, const Ref<LevelTarget>& goals, bool has_exit_while_playing);
// Offers to go on. `on_yes` gets the booster that was bought.
void OutOfMoves(Callback<std::string> on_yes, Callback<> on_no);
// The out-of-moves offer that shows the fleas at stake; false when no flea contest has any on this board.
bool TryToShowFleaOutOfMovesWindow(Callback<std::string> on_yes, Callback<> on_no);

// An entry of the store with no currency is a gift: it can be owned and used, but not bought.
inline bool IsForSale(const ConfPurchase& entry) { return entry.money != 0; }
// Offers it, if the store sells it. `callback` follows a purchase.
void BuyBooster(std::string_view booster_item_id, Callback<> callback);
int GetItemAmount(std::string_view item_id);
// Spends one, if there is one.
void BoosterUsed(std::string_view item_id);
Ref<SceneObject> InstantiateBooster(std::string_view booster_id);

std::string GetChargedBoosterId();
const std::vector<ConfPurchase>& GetStartBoosters();
ConfAtlasItem GetBoosterIcon(std::string_view booster_item_id);
ConfAtlasItem GetBoosterLockedIcon(std::string_view booster_item_id);

}  // namespace MatchThreeHooks
}  // namespace mochi
