// Reads syntax-tree records from MessagePack.
#pragma once

#include "data/runtime/data_io.h"
#include "script/runtime/ast/ast.h"

namespace tql {

using mochi::MetaIoError;

namespace AutogenBundle {

// The hash of the class's name.
uint32_t ClassId(const BaseMetaStruct& record);
// Null for an unknown id.
Ref<BaseMetaStruct> createById(uint32_t id);

}  // namespace AutogenBundle

struct MetaHelper {
  // Fills a new record from the array of its fields, which has no class id. After a failure it holds what was read.
  // Fields after the known ones are skipped. Data that can be no tree at all throws.
  static MetaIoError read(mochi::ByteView bytes, BaseMetaStruct& record);

  // Is told why a read failed. The saved game's and the configs' reader has a hook of its own.
  static inline std::function<void(const std::string& text)> LogWarn = [](const std::string&) {};
};

}  // namespace tql
