/*
 * Registers the geometry types' fields; those declared with VALUE_RECORD, which have no
 * BaseMetaStruct base, need DEFINE_VALUE_RECORD instead.
 */
#include "config/geometry.h"

#include "data/runtime/define_record.h"

namespace mochi {

namespace schema {
DEFINE_RECORD(Vec2, x, y);
}  // namespace schema

DEFINE_RECORD(float2, x, y);
DEFINE_RECORD(Range, min, max);
DEFINE_VALUE_RECORD(ConfRange, min, max);
DEFINE_VALUE_RECORD(ConfPosition, type, x, y, z, sval, val);
DEFINE_VALUE_RECORD(ConfTarget, type, sval, val);

}  // namespace mochi
