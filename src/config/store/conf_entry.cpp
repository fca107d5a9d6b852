/*
 * Looks up the registered record type behind an entry's class id.
 */
#include "config/store/conf_entry.h"

#include "data/runtime/autogen_bundle.h"

namespace mochi {

const RecordType* ConfEntry::class_type() const { return AutogenBundle::id2type(class_id); }

}  // namespace mochi
