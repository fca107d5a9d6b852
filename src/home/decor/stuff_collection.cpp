/*
 * Keeps the player's decor as one list and turns it into saved rows and back. Rows that cannot
 * become decor are set aside unchanged and written out again by Save, so they outlast a run that
 * lacks their config. New ids come from NextId, which relies on Load having seen the id of each
 * row. Queries by room filter the whole list and keep its order.
 */
#include "home/decor/stuff_collection.h"

#include "app/save/game_state.h"
#include "app/save/unshown_rows.h"
#include "config/decor.h"
#include "config/store/config_reader.h"
#include "core/free_ids.h"

namespace mochi {

void StuffCollection::Load(const std::vector<DataStuff>& rows, bool additive) {
  // last_id_ is not reset, so a reload does not hand out ids that were used earlier in the run.
  if (!additive) {
    list_.clear();
    unknown_rows_.clear();
  }
  UnshownRows unshown("decor");
  for (const DataStuff& row : rows) {
    // Done before the row is tried, so that the ids of rows set aside are counted too: after rows
    // 4 and 9, with 9 unknown, the next new decor gets 10.
    last_id_ = std::max(last_id_, row.id);
    try {
      if (const ConfRef<ProtoDecor> proto = configs_->Find<ProtoDecor>(row.proto_id)) {
        list_.push_back(New<Stuff>(proto, row, /*accepted=*/true));
        continue;
      }
      unshown.Note(row.id, Format("the content has no decor {0}", row.proto_id));
      unknown_rows_.push_back(row);
    } catch (const Exception& failure) {
      unshown.Note(row.id, failure.what());
      unknown_rows_.push_back(row);
    }
  }
}

void StuffCollection::Save(std::vector<DataStuff>& rows) {
  rows.clear();
  for (const Ref<Stuff>& stuff : list_) {
    // An id of 0 stands for none yet. It is replaced in the object itself, so the next save writes
    // the same id; this is why Save is not const.
    if (stuff->id == 0) stuff->id = NextId();
    if (stuff->accepted) rows.push_back(stuff->Save());
  }
  // The rows set aside go last, so 1, 2, 3 with 2 unknown is saved as 1, 3, 2.
  rows.insert(rows.end(), unknown_rows_.begin(), unknown_rows_.end());
}

Ref<Stuff> StuffCollection::CreateNew(uint32_t proto_id, std::string quest_id, Vec3 pos, uint32_t location_id,
                                      bool accepted) {
  return CreateNew(proto_id, std::move(quest_id), pos, /*rot=*/0, location_id, accepted);
}

Ref<Stuff> StuffCollection::CreateNew(uint32_t proto_id, std::string quest_id, Vec3 pos, float rot,
                                      uint32_t location_id, bool accepted) {
  const auto proto = configs_->Get<ProtoDecor>(proto_id);
  const DataStuff row{.id = NextId(),
                      .location_id = location_id,
                      .x = pos.x,
                      .y = pos.y,
                      .z = pos.z,
                      .rotation = rot,
                      .quest_id = std::move(quest_id)};
  // The decor joins the list at once, accepted or not, so room queries return it even while Save
  // leaves it out.
  return list_.emplace_back(New<Stuff>(proto, row, accepted));
}

uint32_t StuffCollection::NextId() {
  // One more step from the largest value would wrap to 0, which means no id. From then on last_id_
  // stays put, and each call searches for a free id among the decor and the rows set aside.
  if (last_id_ < UINT32_MAX) return ++last_id_;
  std::vector<uint32_t> taken;
  for (const Ref<Stuff>& stuff : list_) taken.push_back(stuff->id);
  for (const DataStuff& row : unknown_rows_) taken.push_back(row.id);
  return NextFreeId(std::move(taken));
}

void StuffCollection::Delete(const Ref<Stuff>& stuff) {
  // The argument may be a reference to the list's own element, which the erase overwrites or
  // destroys. This copy keeps the decor alive for the comparison and the log.
  const Ref<Stuff> leaving = stuff;
  if (std::erase(list_, leaving) > 0) return GameState::MarkNeedSave();
  Log::Error("Attempt to remove stuff that is not in collection " + leaving->proto->strid);
}

void StuffCollection::DeleteInLocation(uint32_t location_id) {
  if (std::erase_if(list_, [&](const Ref<Stuff>& stuff) { return stuff->location_id == location_id; }) > 0) {
    GameState::MarkNeedSave();
  }
}

bool StuffCollection::Contains(const Ref<Stuff>& stuff) const { return std::ranges::count(list_, stuff) > 0; }

std::vector<Ref<Stuff>> StuffCollection::GetStuffInLocation(uint32_t location_id) const {
  // Callers get their own list, so they can delete decor from the collection while going through
  // it.
  std::vector<Ref<Stuff>> found = list_;
  std::erase_if(found, [&](const Ref<Stuff>& stuff) { return stuff->location_id != location_id; });
  return found;
}

bool StuffCollection::IsStuffExistInLocation(uint32_t location_id, uint32_t proto_id) const {
  return std::ranges::any_of(list_, [&](const Ref<Stuff>& stuff) {
    return stuff->location_id == location_id && stuff->proto_id() == proto_id;
  });
}

}  // namespace mochi
