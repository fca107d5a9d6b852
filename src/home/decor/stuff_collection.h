// All the player's decor, in all rooms, reached as `G::engine->stuff`.
#pragma once

#include <vector>

#include "data/saved/home_rows.h"
#include "home/decor/stuff.h"

namespace mochi {

class IConfigReader;

class StuffCollection : public Object {
 public:
  explicit StuffCollection(Ref<IConfigReader> configs) : configs_(std::move(configs)) {}

  void Load(const std::vector<DataStuff>& rows, bool additive);
  void Save(std::vector<DataStuff>& rows);

  // These do not mark the game for saving, and Delete does.
  Ref<Stuff> CreateNew(uint32_t proto_id, std::string quest_id, Vec3 pos, uint32_t location_id, bool accepted);
  Ref<Stuff> CreateNew(uint32_t proto_id, std::string quest_id, Vec3 pos, float rot, uint32_t location_id,
                       bool accepted);
  void Delete(const Ref<Stuff>& stuff);
  void DeleteInLocation(uint32_t location_id);
  // False once it is deleted.
  bool Contains(const Ref<Stuff>& stuff) const;

  std::vector<Ref<Stuff>> GetStuffInLocation(uint32_t location_id) const;
  bool IsStuffExistInLocation(uint32_t location_id, uint32_t proto_id) const;

 private:
  Ref<IConfigReader> configs_;
  // Ids are not used twice in a run until one reaches the largest there is; then the least that none has is taken.
  uint32_t NextId();

  uint32_t last_id_ = 0;
  std::vector<Ref<Stuff>> list_;
  std::vector<DataStuff> unknown_rows_;  // Their configs may come back with the next download.
};

}  // namespace mochi
