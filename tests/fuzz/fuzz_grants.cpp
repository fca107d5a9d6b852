// Answers the running game's ask for its grants with arbitrary bytes, where the game takes them in at home: the
// transport reads them, the grants are applied with the server, paid and shown, or the game among them replaces the
// running one through the world's gate. The server confirms each grant that it listed once, as a sound one does.
// Whatever the answer, the game pays what the server confirmed and nothing more, each grant once, into stocks that
// never wrap; no amount stays held back from the counters once the windows are closed; the answer given again pays
// nothing; and the game that it leaves loads again from its save. A game that replaced the running one is the
// player's own, and the next input starts from the running game as it was.
// The stand-in server's reply with grants, and one with a game, make good seeds (tests/fuzz/seeds/fuzz_grants).

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

#include "app/game.h"
#include "app/pendings/pending_stock.h"
#include "app/pendings/pendings.h"
#include "app/rpc/rpc_manager.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "fuzz/running_game.h"

namespace {

using namespace mochi;

constexpr uint64_t kLargest = std::numeric_limits<uint32_t>::max();

// Each stock of the content, with what it holds as an input begins: one of them near the top, so that grants meet it,
// and the lives past their maximum, so that none grows back meanwhile.
const std::map<std::string_view, uint64_t> kStocks = {{"@stock/money", kLargest - 1000},
                                                      {"@stock/diamond", 100},
                                                      {"@stock/lives", 1000},
                                                      {"@stock/paws", 0},
                                                      {"@stock/stars", 7}};

// The grants that a sound server which sent the answer holds: those of a reply with no game in it.
std::vector<DataPending> Listed(std::string_view answer) {
  try {
    MsgPackDataReader reader(server::AsBytes(answer));
    if (server::ReadCode(reader) != RPC_GET_PENDINGS::kCode) return {};
    RPC_RSP_GET_PENDINGS reply;
    if (reply.read(reader) != MetaIoError::SUCCESS) return {};
    if (reply.error != EnumRpcError::SUCCESS || !reply.state.empty()) return {};
    return reply.items;
  } catch (const std::exception&) {
    return {};
  }
}

std::map<uint32_t, uint64_t> Amounts() {
  std::map<uint32_t, uint64_t> amounts;
  for (const auto& [path, _] : kStocks) amounts[Engine::conf().GetIdBy(path)] = StockUtil::GetAmount(path);
  return amounts;
}

// Says which stock went wrong, for the finding's log.
void Compare(const std::map<uint32_t, uint64_t>& amounts, const std::map<uint32_t, uint64_t>& expected) {
  if (amounts == expected) return;
  for (const auto& [proto_id, amount] : amounts) {
    if (amount != expected.at(proto_id))
      std::fprintf(stderr, "The stock %u holds %llu where %llu is expected\n", proto_id,
                   static_cast<unsigned long long>(amount), static_cast<unsigned long long>(expected.at(proto_id)));
  }
  std::abort();
}

size_t Confirmed(const fuzz::RunningGame& game) {
  return std::ranges::count_if(game.confirmations(), [](const auto& answer) { return answer.confirmed; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::RunningGame game;
  const std::string answer = game.WithOwnKey(std::string(reinterpret_cast<const char*>(data), size));
  game.ForgetGrants();
  for (const auto& [path, amount] : kStocks) {
    if (!StockUtil::AddStock(path, static_cast<int64_t>(amount) - StockUtil::GetAmount(path))) std::abort();
  }
  const std::map<uint32_t, uint64_t> before = Amounts();
  const size_t replacements = game.replacements();

  game.Hold(Listed(answer));
  game.AnswerNext(RPC_GET_PENDINGS::kCode, answer);
  G::engine->pendings->Check();
  game.Settle();

  // What the server confirmed, once each grant, is paid; nothing else is.
  std::map<uint32_t, uint64_t> expected = before;
  for (const auto& [id, confirmed] : game.confirmations()) {
    if (!confirmed) continue;
    const DataPending& grant = game.held(id);
    if (!expected.contains(grant.proto_id)) game.Fail("A grant was applied for a stock that the content lacks");
    expected[grant.proto_id] = std::min(expected[grant.proto_id] + grant.amount, kLargest);
  }
  const bool replaced = game.replacements() != replacements;
  if (!replaced) Compare(Amounts(), expected);
  for (const auto& [proto_id, _] : before) {
    if (PendingStockUtil::GetAmount(proto_id) != 0) game.Fail("A grant is held back from the counters for good");
  }

  // The same answer again: the server has marked those grants received.
  const size_t confirmed = Confirmed(game);
  const std::map<uint32_t, uint64_t> paid = Amounts();
  game.AnswerNext(RPC_GET_PENDINGS::kCode, answer);
  G::engine->pendings->Check();
  game.Settle();
  if (Confirmed(game) != confirmed) game.Fail("A grant was confirmed twice");
  if (!replaced) Compare(Amounts(), paid);

  game.CheckTheSaveLoads();
  if (replaced) {
    if (G::engine->player->string_id != game.own_key()) game.Fail("The game of another player came in");
    game.TakeBackTheOwnGame();
  }
  return 0;
}
