// What services know of the config store: typed look-up by string id ("@game/settings") or by numeric id.
#pragma once

#include <string_view>

#include "config/conf_base.h"
#include "engine/base/object.h"

namespace mochi {

// Every look-up throws when there is no such entry, or when it is not a T.
class IConfigReader : public engine::Object {
 public:
  template <class T>
  ConfRef<T> Get(uint32_t id) {
    return GetRecord(T::Type(), id).template As<T>();
  }
  template <class T>
  ConfRef<T> Get(std::string_view strid) {
    return GetRecord(T::Type(), strid).template As<T>();
  }
  virtual uint32_t GetIdBy(std::string_view strid) = 0;
  // Null when there is no such entry, where Get throws; an entry of another type throws all the same. For ids that
  // come from outside, such as a saved world's, of which many may be missing at once, and a throw for each would cost
  // more than the rest of the load.
  template <class T>
  ConfRef<T> Find(uint32_t id) {
    return FindById(T::Type(), id).template As<T>();
  }

 protected:
  virtual ConfRef<ConfBase> FindById(const RecordType& type, uint32_t id) = 0;
  virtual ConfRef<ConfBase> GetRecord(const RecordType& type, uint32_t id) = 0;
  virtual ConfRef<ConfBase> GetRecord(const RecordType& type, std::string_view strid) = 0;
};

}  // namespace mochi
