// The small steps that the cat's scripts share.
#pragma once

#include "config/pet_enums.h"
#include "pack/scripts/script_builder.h"

namespace script {

// The values of the animator's parameter "Pose".
enum class Pose { Stand, Sit, Lie, Sleep };

inline Node TakePose(Pose pose) { return Call("SetAnimInteger", "Pose", static_cast<int>(pose)); }
inline Node Pause(double least, double most) { return Call("WaitRandomSeconds", least, most); }
inline Node Chance(double share) { return Call("rand") < share; }
inline Node Here() { return Call("self").Get("GameObject.position"); }
inline Node Perform(Node trigger) { return Call("moves.perform", trigger); }

}  // namespace script
