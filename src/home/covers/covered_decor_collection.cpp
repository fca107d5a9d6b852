/*
 * Keeps the states of the covered decors and turns them into saved rows and back. Rows that cannot
 * be turned into a state are held aside and written out again unchanged, so that a load followed
 * by a save does not lose them. Add and Remove mark the game for saving; a change made directly to
 * a state does not do so here.
 */
#include "home/covers/covered_decor_collection.h"

#include "app/g.h"
#include "app/save/game_state.h"
#include "app/save/unshown_rows.h"
#include "config/decor.h"
#include "config/store/config_reader.h"
#include "core/containers/collections.h"
#include "core/free_ids.h"

namespace mochi {

// The row's proto is not read here: the state got it when it was constructed.
void CoveredDecorState::Load(const DataCoveredDecor& row) {
  id = row.id;
  location_id = row.location_id;
  position = {row.x, row.y, row.z};
  scale = {row.scale_x, row.scale_y, row.scale_z};
  rotation = {row.rotate_x, row.rotate_y, row.rotate_z};
  unlock_timestamp = row.unlock_timestamp;
}

DataCoveredDecor CoveredDecorState::Save() const {
  return {.player_id = G::PLAYER_ID(),
          .id = id,
          .proto_id = proto->id,
          .location_id = location_id,
          .x = position.x,
          .y = position.y,
          .z = position.z,
          .scale_x = scale.x,
          .scale_y = scale.y,
          .scale_z = scale.z,
          .rotate_x = rotation.x,
          .rotate_y = rotation.y,
          .rotate_z = rotation.z,
          .unlock_timestamp = unlock_timestamp};
}

CoveredDecorStates CoveredDecorCollection::GetDataList(uint32_t location_id) const {
  // The list is a copy, so a caller may remove items while going through it, but the states in it
  // are shared with the collection.
  CoveredDecorStates states = data_list_;
  std::erase_if(states, [&](const auto& state) { return state->location_id != location_id; });
  return states;
}

void CoveredDecorCollection::Add(const Ref<CoveredDecorState>& item) {
  // Adding the same state twice changes nothing and asks for no save.
  if (Contains(data_list_, item)) return;
  // The 0 marks an item without an id, so it counts as taken.
  std::vector<uint32_t> ids = {0};
  for (const Ref<CoveredDecorState>& state : data_list_) ids.push_back(state->id);
  // Rows held aside are saved beside the others, so their ids are taken too: with states 1 and 2
  // and such a row 3, a new item must not get 3.
  for (const DataCoveredDecor& row : unknown_rows_) ids.push_back(row.id);
  if (item->id == 0) item->id = NextFreeId(ids);
  Error::Verify(!Contains(ids, item->id), "Attempt to add covered decor duplicate #{0}", item->id);
  data_list_.push_back(item);
  GameState::MarkNeedSave();
}

void CoveredDecorCollection::Remove(const Ref<CoveredDecorState>& item) {
  // Compares references: an equal state that is another object is not found, and is only logged.
  if (std::erase(data_list_, item) > 0) return GameState::MarkNeedSave();
  Log::Errorf("Attempt to remove covered item that is not registered in collection id={0}, proto={1}, location={2}",
              item->id, item->proto->strid, item->location_id);
}

void CoveredDecorCollection::Load(const std::vector<DataCoveredDecor>& rows) {
  data_list_.clear();
  unknown_rows_.clear();
  UnshownRows unshown("covered decor");
  for (const DataCoveredDecor& row : rows) {
    // Caught for each row, so that one failing row does not stop the rest from loading.
    try {
      if (const ConfRef<ProtoCoveredDecor> proto = configs_->Find<ProtoCoveredDecor>(row.proto_id)) {
        data_list_.emplace_back(New<CoveredDecorState>(proto))->Load(row);
        continue;
      }
      unshown.Note(row.id, Format("the content has no covered decor {0}", row.proto_id));
      unknown_rows_.push_back(row);
    } catch (const Exception& failure) {
      unshown.Note(row.id, failure.what());
      unknown_rows_.push_back(row);
    }
  }
}

void CoveredDecorCollection::Save(std::vector<DataCoveredDecor>& rows) const {
  rows.clear();
  for (const Ref<CoveredDecorState>& state : data_list_) rows.push_back(state->Save());
  // The rows held aside go last, so their order among the others may change: unknown row 2 of
  // three comes out third.
  rows.insert(rows.end(), unknown_rows_.begin(), unknown_rows_.end());
}

}  // namespace mochi
