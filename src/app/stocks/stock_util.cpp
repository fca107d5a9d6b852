/*
 * Wraps the engine's stock service in free functions that take an id or a config path. Every
 * change ends in AddStock by id, which checks the balance, applies the delta and then refreshes
 * the item counters. Stock::Add stops at 0 instead of refusing, so without this check a price
 * could be paid only in part.
 */
#include "app/stocks/stock_util.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stocks.h"
#include "config/store/extensible_configs.h"
#include "engine/render/sprite.h"
#include "m3/flow/hud/item_counter.h"
#include "ui/object_templates.h"
#include "ui/ui.h"

namespace mochi::StockUtil {

uint32_t GetAmount(uint32_t proto_id) { return G::engine->stocks->GetAmount(proto_id); }
uint32_t GetAmount(const ProtoStock& proto) { return GetAmount(proto.id); }
uint32_t GetAmount(std::string_view proto_id) { return G::engine->stocks->GetAmount(proto_id); }
bool HaveAny(uint32_t proto_id) { return GetAmount(proto_id) != 0; }
// The amount is widened before the minus, because negating a uint32_t would wrap. With 5 owned, -5
// passes and -6 does not.
bool CanAdd(uint32_t proto_id, int64_t delta) { return delta >= -int64_t{GetAmount(proto_id)}; }

bool AddStock(uint32_t proto_id, int64_t delta) {
  if (!CanAdd(proto_id, delta)) return false;
  G::engine->stocks->Add(proto_id, delta);
  ItemCounter::RefreshAll();
  return true;
}

bool AddStock(std::string_view path, int64_t delta) { return AddStock(Engine::conf().GetIdBy(path), delta); }

// Works by difference: with 7 owned and a target of 3, AddStock gets -4.
bool SetStock(uint32_t id, int32_t amount) { return amount >= 0 && AddStock(id, int64_t{amount} - GetAmount(id)); }

bool SetStock(std::string_view path, int32_t amount) { return SetStock(Engine::conf().GetIdBy(path), amount); }

void DrawIcon(const Ref<Image>& at, uint32_t proto_id) {
  if (const Ref<Sprite> preview = GetPreview(proto_id)) return UI::SetIcon(at, preview);
  UI::SetIcon(at, proto_id);
}

Ref<Sprite> GetPreview(uint32_t proto_id) {
  return ObjectTemplates::LoadSilent<Sprite>(Format("pictures/{0}", proto_id));
}

Ref<Sprite> GetRewardIcon(const ProtoStock& stock) {
  const std::string& path = stock.reward_icons.icon.atlas;
  // Without a reward icon of its own, the stock's ordinary icon is used.
  return ObjectTemplates::LoadSilent<Sprite>(path.empty() ? stock.icon.atlas : path);
}

}  // namespace mochi::StockUtil
