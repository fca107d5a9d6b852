// Enumerations of the game's flow that no record holds, but that the game and its scripts share.
#pragma once

#include "engine/reflect/enum_names.h"

namespace mochi {

// The names are part of the dictionaries' file names.
NAMED_ENUM(EnumLanguage, en = 1, ru);
NAMED_ENUM(EnumGameScreen, INITIALIZATION = 1, LOADING, IN_ROOM, MATCH_THREE, SELECT_PET = 7, PHOTO_STUDIO);
NAMED_ENUM(EnumSwitchScreenType, LOGO, HINT, M3_WIN, M3_LOSS, HARD_LEVEL);
NAMED_ENUM(EnumPurchaseCategory, Unknown, Dress, Decor, Booster, Lives, Moves, Food, Clean, CleanSpeedUp, PhotoStudio,
           PremiumPet);
NAMED_ENUM(EnumLimit, dummy, pet_cat, free_cat_feeding);
NAMED_ENUM(EnumQuestTaskUIStatus, INACTIVE, ACTIVE, COMPLETED);
// Saved as numbers, which do not follow the order of play.
NAMED_ENUM(EnumTutorialStep, SET_NAME, FIRST_DAILY, FIRST_M3, SET_CAT_NAME, INFINITE_LIVES, SOFA_UNCOVER, CAGE_UNCOVER,
           SHARE_BUTTON, MOUSE_QUEST, UNLOCK_DRESS, M3_BOMBS, SEND_TO_M3, RAINBOW, PHOTO_STUDIO, READING_CORNER,
           WALL_AND_FLOOR_REPAIR, LAST_STEP, HAMMER_BOOSTER, SPINNING_TOP_BOOSTER, PAW_BOOSTER, HOME_BUTTON);

}  // namespace mochi
