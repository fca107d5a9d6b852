// The base of the care games that the pet windows host.
#pragma once

#include "ui/view.h"

namespace mochi {

class PetGame : public View {};

}  // namespace mochi
