/*
 * Registers the fields of script references; at bottom each stored one is the pair mod_id and fn.
 */
#include "config/scripts.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_VALUE_RECORD(ConfTQL, mod_id, fn);
DEFINE_VALUE_RECORD(ConfVoidPtr);
DEFINE_VALUE_RECORD(ConfScript, nodes, fct);
DEFINE_RECORD(ConfStandaloneScript, nodes);
DEFINE_RECORD(ProtoScript, script);

}  // namespace mochi
