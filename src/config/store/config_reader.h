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

 protected:
  virtual ConfRef<ConfBase> GetRecord(const RecordType& type, uint32_t id) = 0;
  virtual ConfRef<ConfBase> GetRecord(const RecordType& type, std::string_view strid) = 0;
};

}  // namespace mochi
