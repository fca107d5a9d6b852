/*
 * Keeps the ids of new decors and new clothes in two lists, and turns both into saved rows and
 * back. Unlock picks the list by the type of an id's config record. A mark that is really added or
 * removed fires the callback that both lists were given, which asks for the game to be saved;
 * loading goes round it. NewItems works on the ShopNovelties it was given and owns no marks
 * itself.
 */
#include "economy/shop/shop.h"

#include "app/g.h"
#include "app/save/game_state.h"
#include "config/decor.h"
#include "config/store/config_reader.h"
#include "config/wardrobe.h"
#include "core/containers/collections.h"
#include "data/saved/home_rows.h"

namespace mochi {

bool NoveltyCollection::Has(uint32_t proto_id) const { return Contains(novelties_, proto_id); }

bool NoveltyCollection::Add(uint32_t proto_id) {
  if (Has(proto_id)) return false;
  novelties_.push_back(proto_id);
  on_change_();
  return true;
}

void NoveltyCollection::Remove(uint32_t proto_id) {
  // The count of erased ids tells a real removal from an id that was never marked, which must not
  // ask for a save.
  if (std::erase(novelties_, proto_id) > 0) on_change_();
}

void NoveltyCollection::Load(const std::vector<uint32_t>& ids) {
  novelties_.clear();
  for (const uint32_t id : ids) ListExtensions::AddOnce(novelties_, id);
}

ShopNovelties::ShopNovelties(Ref<IConfigReader> config_reader, const Callback<>& on_change)
    : config_reader_(std::move(config_reader)), decors_(on_change), clothes_(on_change) {}

// Marks each id as soon as it has been checked, so those before a failing one stay marked: of a
// decor, a dress and a room, the first two are added and the third throws.
void ShopNovelties::Unlock(const std::vector<uint32_t>& proto_ids) {
  for (const uint32_t id : proto_ids) {
    const ConfRef<ConfBase> proto = config_reader_->Get<ConfBase>(id);
    const ConfBase& record = *proto;
    const bool is_dress = proto.Is<ProtoDressable>();
    Error::Verify(is_dress || proto.Is<ProtoDecor>(), "Unsupported type of unlocked item. proto #{0} type={1}", id,
                  ShortTypeName(typeid(record)));
    (is_dress ? clothes_ : decors_).Add(id);
  }
}

void ShopNovelties::Save(std::vector<uint32_t>& new_ids, std::vector<uint32_t>& new_clothes_ids) const {
  decors_.Save(new_ids);
  clothes_.Save(new_clothes_ids);
}

void ShopNovelties::Load(const std::vector<uint32_t>& new_ids, const std::vector<uint32_t>& new_clothes_ids) {
  decors_.Load(new_ids);
  clothes_.Load(new_clothes_ids);
}

Shop::Shop(Ref<IConfigReader> config_reader)
    : novelties(New<ShopNovelties>(std::move(config_reader), Callback<>(NoOwner(), GameState::MarkNeedSave))) {}

void NewItems::Save(std::vector<DataNewItem>& rows) const {
  using enum EnumNewItemCategory;
  std::map<EnumNewItemCategory, std::vector<uint32_t>> ids;
  // Indexing creates both lists, and a std::map keeps references valid while other keys go in, so
  // the two can be filled in one call.
  novelties_->Save(ids[SHOP_NEW_IDS], ids[SHOP_NEW_CLOTHES_IDS]);
  rows.clear();
  for (const auto& [category, list] : ids) {
    for (const uint32_t id : list) {
      DataNewItem& row = rows.emplace_back();
      row.player_id = G::PLAYER_ID();
      row.proto_id = id;
      row.category = category;
    }
  }
}

void NewItems::Load(const std::vector<DataNewItem>& rows) {
  using enum EnumNewItemCategory;
  std::map<EnumNewItemCategory, std::vector<uint32_t>> ids;
  // Rows of any other category end up in a list that is not read. A category without rows gives an
  // empty list, which clears its marks.
  for (const DataNewItem& row : rows) ids[row.category].push_back(row.proto_id);
  novelties_->Load(ids[SHOP_NEW_IDS], ids[SHOP_NEW_CLOTHES_IDS]);
}

}  // namespace mochi
