// Answers the running game's confirmations of its grants with arbitrary bytes, where the game takes them in at home:
// the server lists grants as a sound one does, though one of them twice and another twice with other contents, and
// the input's replies, apart at each byte 0xC1 (which no MessagePack value holds), answer the game's asks to confirm
// them in turn, the later asks being answered soundly. Whatever the replies, each grant is paid at most once, into
// stocks that never wrap; no amount stays held back from the counters once the windows are closed; replies left over
// pay nothing when the server lists no grant; and the game loads again from its save.
// The stand-in server's replies make good seeds (tests/fuzz/seeds/fuzz_grant_confirmation).

#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "app/pendings/pending_stock.h"
#include "app/pendings/pendings.h"
#include "app/rpc/rpc_manager.h"
#include "app/stocks/stock_util.h"
#include "fuzz/running_game.h"

namespace {

using namespace mochi;

constexpr uint64_t kLargest = std::numeric_limits<uint32_t>::max();
constexpr char kApart = '\xC1';

struct Grant {
  uint32_t id;
  std::string_view stock;
  uint32_t amount;
};
// In the order that the server lists them.
constexpr Grant kListed[] = {{11, "@stock/diamond", 3}, {12, "@stock/paws", 50}, {11, "@stock/diamond", 3},
                             {13, "@stock/money", 500}, {14, "@stock/stars", 7}, {14, "@stock/stars", 9}};
// What each stock holds as an input begins: money near the top, so that its grant meets it.
const std::map<std::string_view, uint64_t> kStocks = {
    {"@stock/money", kLargest - 100}, {"@stock/diamond", 100}, {"@stock/paws", 0}, {"@stock/stars", 7}};

std::map<std::string_view, uint64_t> Amounts() {
  std::map<std::string_view, uint64_t> amounts;
  for (const auto& [path, _] : kStocks) amounts[path] = StockUtil::GetAmount(path);
  return amounts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::RunningGame game;
  game.ForgetGrants();
  for (const auto& [path, amount] : kStocks) {
    if (!StockUtil::AddStock(path, static_cast<int64_t>(amount) - StockUtil::GetAmount(path))) std::abort();
  }
  const std::map<std::string_view, uint64_t> before = Amounts();

  RPC_RSP_GET_PENDINGS listing;
  for (const Grant& grant : kListed) {
    listing.items.push_back({.id = grant.id, .proto_id = Engine::conf().GetIdBy(grant.stock), .amount = grant.amount});
  }
  game.Hold(listing.items);
  game.AnswerNext(RPC_GET_PENDINGS::kCode, server::Frame(RPC_GET_PENDINGS::kCode, listing));
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (size_t from = 0;;) {
    const size_t to = std::min(input.find(kApart, from), input.size());
    game.AnswerNext(RPC_APPLY_PENDING::kCode, std::string(input.substr(from, to - from)));
    if (to == input.size()) break;
    from = to + 1;
  }
  G::engine->pendings->Check();
  game.Settle();

  // Each stock grew by one of the grants listed for it, or not at all.
  const std::map<std::string_view, uint64_t> paid = Amounts();
  for (const auto& [path, amount] : paid) {
    std::set<uint64_t> may = {before.at(path)};
    for (const Grant& grant : kListed) {
      if (grant.stock == path) may.insert(std::min(before.at(path) + grant.amount, kLargest));
    }
    if (!may.contains(amount)) {
      std::fprintf(stderr, "%.*s holds %llu after %llu\n", static_cast<int>(path.size()), path.data(),
                   static_cast<unsigned long long>(amount), static_cast<unsigned long long>(before.at(path)));
      game.Fail("A grant was paid twice, or one not listed");
    }
    if (PendingStockUtil::GetAmount(Engine::conf().GetIdBy(path)) != 0)
      game.Fail("A grant is held back from the counters for good");
  }

  // The server lists nothing now: what replies are left pay nothing.
  G::engine->pendings->Check();
  game.Settle();
  if (Amounts() != paid) game.Fail("A grant was paid that the server did not list");
  game.ForgetAnswers();
  game.CheckTheSaveLoads();
  return 0;
}
