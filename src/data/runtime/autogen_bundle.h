// The class registry: turns the class id in stored data back into a record. DEFINE_RECORD fills it.
#pragma once

#include "data/runtime/record.h"

namespace mochi::AutogenBundle {

// These give null for a class that is not registered.
std::unique_ptr<IMetaStruct> createById(uint32_t class_id);
const RecordType* id2type(uint32_t class_id);
const RecordType* FindByName(std::string_view name);

// By class id.
std::vector<const RecordType*> AllTypes();

bool Register(const RecordType& type);

}  // namespace mochi::AutogenBundle
