// What nearly every file of the game needs: the log, the checks, and the basics of the engine without `engine::`.
#pragma once

#include "core/error.h"
#include "core/log.h"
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
