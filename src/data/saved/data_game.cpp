/*
 * Defines the records of the saved game: DataGame holds the login and the world, and the world
 * holds the player and the lists of rows. In DataWorld everything from covered_decor on is
 * Optional.
 */
#include "data/saved/data_game.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(DataWorld, player, stocks, stuffs, match_three_results, pets, locations, limits, pmemory,
              Optional(covered_decor), Optional(new_items), Optional(pets_dress), Optional(special_offer),
              Optional(contests), Optional(session_ticket), Optional(quest), Optional(daily_quests),
              Optional(daily_quest_stages), Optional(daily_quest_tasks), Optional(daily_quest_rewards),
              Optional(tutorial), Optional(paid_grants));
DEFINE_VALUE_RECORD(DataLogin, ext_id);
DEFINE_RECORD(DataGame, client_version, version, login, world);

}  // namespace mochi
