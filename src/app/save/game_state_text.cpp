#include "app/save/game_state.h"
#include "app/save/state_helper.h"
#include "data/saved/data_game.h"

namespace mochi::GameState {

Decoded Decode(std::string_view text, DataGame& game, size_t* misfit_numbers) {
  try {
    size_t misfits = 0;
    const MetaIoError error = StateHelper::LoadFromString(game, text, misfits);
    if (misfit_numbers) *misfit_numbers = misfits;
    if (error == MetaIoError::SUCCESS) return Decoded::Whole;
    // Without these two the player could neither log in nor enter a room, at this start or any later one.
    Error::Verify(!game.world.player.ext_id.empty() && !game.world.locations.empty(), "The saved game ends early: {0}",
                  error);
    Log::Errorf("The saved game was read only in part: {0}", error);
    return Decoded::InPart;
  } catch (const std::exception& failure) {
    const auto* traced = dynamic_cast<const Exception*>(&failure);
    Log::Errorf("GameData Init() error: \n{0}\n{1}", failure.what(), traced ? traced->trace().ToString() : "");
    game.reset();
    return Decoded::Nothing;
  }
}

}  // namespace mochi::GameState
