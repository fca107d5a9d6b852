// The short source forms of the small records, and the checks of values that the game could not survive.

#include "config/billing.h"
#include "config/daily_quests.h"
#include "config/homes.h"
#include "config/outreach.h"
#include "config/scripts.h"
#include "config/stocks.h"
#include "core/hash.h"
#include "data/saved/home_rows.h"
#include "data/saved/player_rows.h"
#include "pack/configs/record_reader.h"
#include "script/runtime/agents/node_spec.h"

namespace pack {
namespace {

using engine::Value;
using namespace mochi;

// ReadAmount fills this by position, so the amount must stay first. Amount{} is zero in both.
struct Amount {
  uint32_t amount;
  uint32_t proto_id;
};

// "100 stock/money", or "food/fish" for one.
Amount ReadAmount(const Value& source, RecordReader& reader) {
  const std::string& text = source.AsText();
  // Only the first space divides, so "100 stock/money" gives "100" and "stock/money".
  const size_t space = text.find(' ');
  if (space == std::string::npos) return {1, reader.ReadId<ProtoStock>(source)};
  // The pieces carry the place of the whole text, so that a failure in either still points into
  // the source. The range is that of uint32_t, which the cast below relies on.
  const int64_t amount = Value::Scalar(text.substr(0, space), source.where()).AsInteger(0, UINT32_MAX);
  return {static_cast<uint32_t>(amount),
          reader.ReadId<ProtoStock>(Value::Text(text.substr(space + 1), source.where()))};
}

template <class T>
void ReadAmountOfStock(T& record, const Value& source, RecordReader& reader) {
  if (!source.is_scalar()) return reader.ReadPlain(record, source);
  // "0" has to be caught here. ReadAmount would find no space in it and return an amount of one
  // with the id 0.
  const auto [amount, proto_id] = source.AsText() == "0" ? Amount{} : ReadAmount(source, reader);
  record.amount = amount;
  record.proto_id = proto_id;
}

// The class in each declaration picks the instance of ReadAmountOfStock, which needs the fields
// `amount` and `proto_id`.
const RecordShorthand<ConfPrice> kPrice(ReadAmountOfStock);
const RecordShorthand<ConfCountable> kCountable(ReadAmountOfStock);
const RecordShorthand<ItemAmount> kItemAmount(ReadAmountOfStock);
const RecordShorthand<DataStock> kStockRow(ReadAmountOfStock);

// "3 food/fish for 100 stock/money"
const RecordShorthand<ConfPurchase> kPurchase([](ConfPurchase& purchase, const Value& source, RecordReader& reader) {
  if (!source.is_scalar()) return reader.ReadPlain(purchase, source);
  // The spaces belong to the separator. If the cost kept its leading one, ReadAmount would divide
  // there and see an empty number.
  constexpr std::string_view kFor = " for ";
  const std::string& text = source.AsText();
  const size_t middle = text.find(kFor);
  if (middle == std::string::npos) source.FailExpected("a purchase such as '3 food/fish for 100 stock/money'");
  const Amount goods = ReadAmount(Value::Text(text.substr(0, middle), source.where()), reader);
  // In the example " for " is found at 11, so the goods are the first 11 characters and the cost
  // starts at 16. Either side may leave out its number and then counts as one.
  const Amount cost = ReadAmount(Value::Text(text.substr(middle + kFor.size()), source.where()), reader);
  purchase.proto_id = goods.proto_id;
  purchase.amount = goods.amount;
  purchase.money = cost.proto_id;
  purchase.price = cost.amount;
});

// A room's id.
const RecordShorthand<DataLocation> kRoomRow([](DataLocation& row, const Value& source, RecordReader& reader) {
  if (!source.is_scalar()) return reader.ReadPlain(row, source);
  // Only the id is set, and the row's other fields keep what they held.
  row.proto_id = reader.ReadId<ProtoRoom>(source);
});

// "module.function"
const RecordShorthand<ConfTQL> kFunction([](ConfTQL& function, const Value& source, RecordReader& reader) {
  if (!source.is_scalar()) return reader.ReadPlain(function, source);
  if (source.AsText().find('.') == std::string::npos) source.FailExpected("a script function as 'module.function'");
  function = ScriptNamed(source.AsText()).nodes;
  // Noted once the function has been looked up, for the check of scripts when all has been read.
  reader.mentions.scripts.push_back(source);
});

const RecordShorthand<ConfEventChain> kChain([](ConfEventChain& chain, const Value& source, RecordReader& reader) {
  reader.ReadPlain(chain, source);
  // Looks at the chain after reading, so a source without events passes when the record already
  // had some.
  if (chain.events.empty()) source.Fail("a chain needs at least one event");
});

// The daily quests draw by these weights, and a negative one can hold a draw for millions of rounds.
template <class T>
void ReadDailyQuestElement(T& element, const Value& source, RecordReader& reader) {
  reader.ReadPlain(element, source);
  // Written as a negation so that NaN fails too, which `chance < 0` would let through.
  if (!(element.chance >= 0)) source.Fail("chance must not be negative");
}

const RecordShorthand<ConfDailyQuestTask> kDailyTask(ReadDailyQuestElement<ConfDailyQuestTask>);
const RecordShorthand<ConfDailyQuestReward> kDailyReward(ReadDailyQuestElement<ConfDailyQuestReward>);

const RecordShorthand<ConfFeatureForTest> kTest([](ConfFeatureForTest& test, const Value& source,
                                                   RecordReader& reader) {
  reader.ReadPlain(test, source);
  // Checked on the result, so leaving the field out also fails if the record still holds zero.
  if (test.number_of_groups == 0) source.Fail("number_of_groups must be at least 1");
});

}  // namespace
}  // namespace pack
