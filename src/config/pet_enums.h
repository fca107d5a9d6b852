// The pet's enumerations that the game and its scripts share. Scripts find them by name: the spelling has to stay.
#pragma once

#include "engine/reflect/enum_names.h"

namespace mochi {

NAMED_ENUM(EnumScriptState, NONE, NORMAL, OVERRIDE, TO_OVERRIDE_SOFT = 7, TO_OVERRIDE_HARD);
NAMED_ENUM(EnumPetAction, NONE, SLEEP, DECOR_INTERACTION, DECOR_ENJOY, DECOR_OWN, FLOOR_MOVEMENT, IDLE, PLAY_TOY,
           INTERESTING_STUFF);
NAMED_ENUM(EnumPetUIState, HIDDEN, MENU, FEED, PET, DRESS);
NAMED_ENUM(EnumEmotion, Normal, Fear, ShreckPussInButs, Upset, Angry, Treacherous, Slippy, Happy, Alert, Sad, Normal1,
           Normal2, Happy2);
NAMED_ENUM(EnumMouseLookMode, NO_MOUSE_LOOK, EYES_ONLY, HEAD, HEAD_PLUS, FULL_MINUS, FULL);
NAMED_ENUM(EnumPetViewQuality, UNSPECIFIED, LOW, NORMAL, HIGH, DRESS_PREVIEW);

}  // namespace mochi
