// The hooks through which records reach the registry, the translations and the log. The game sets them at start-up.
#pragma once

#include <functional>
#include <memory>

#include "data/runtime/record.h"

namespace mochi {

struct MetaHelper {
  using Texts = std::vector<std::string>;
  using LogCb = std::function<void(const std::string& text)>;

  static std::function<std::unique_ptr<IMetaStruct>(uint32_t class_id)> CreateById;

  // Until these two are set, texts stay in English.
  static std::function<std::string(const std::string& text)> L_T;
  static std::function<std::string(const Texts& list)> L_FromList;
  // While these two are unset, no list counts as plural.
  static std::function<std::string(const Texts& list, double force_n)> L_Pluralize;
  static std::function<bool(const Texts& list, const std::string& plural_mark)> L_IsPlural;

  // Until they are set, LogError throws and the others do nothing.
  static LogCb LogWarn;
  static LogCb LogError;
  static LogCb LogDebug;

  // A record whose class the reader cannot know: [class id, fields...].
  static MetaIoError writeGeneric(IDataWriter& writer, const IMetaStruct& record);
  static std::unique_ptr<IMetaStruct> readGeneric(IDataReader& reader, MetaIoError& error);
};

}  // namespace mochi
