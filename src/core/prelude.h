// What nearly every file of the game needs of the engine, usable without `engine::`.
#pragma once

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/base/event.h"
#include "engine/base/exception.h"
#include "engine/base/immortal.h"
#include "engine/base/object.h"
#include "engine/base/scope_exit.h"
#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/math/shapes.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"

namespace mochi {
using namespace engine;
}
