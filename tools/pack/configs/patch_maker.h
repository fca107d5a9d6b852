// Makes the patches that mochi::BinaryPatch applies.
#pragma once

#include "data/runtime/data_io.h"

namespace pack {

mochi::Bytes MakePatch(mochi::ByteView base, mochi::ByteView target);

}  // namespace pack
