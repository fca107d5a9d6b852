// Reads arbitrary text as the saved game. An odd first byte has the rest encoded first, so that it gets past Base64.

#include <cstdlib>

#include "app/save/game_state.h"
#include "app/save/state_helper.h"
#include "core/text/base64.h"
#include "data/saved/data_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mochi;
  if (size == 0) return 0;
  const std::string text =
      data[0] % 2 ? Base64::Encode(ByteView(data + 1, size - 1)) : std::string(data + 1, data + size);
  DataGame game;
  if (GameState::Decode(text, game) == GameState::Decoded::Nothing) return 0;

  // Whatever the game goes on with, it must be able to save and read back whole.
  std::string saved;
  if (StateHelper::SaveToString(game, saved) != MetaIoError::SUCCESS) std::abort();
  if (GameState::Decode(saved, game) != GameState::Decoded::Whole) std::abort();
  return 0;
}
