// The gameplay events that progress is tracked by. Configs and saved games hold the numbers, and scripts the names.
#pragma once

#include "engine/reflect/enum_names.h"

namespace mochi {

NAMED_ENUM(EnumEventType, M3_WIN = 1, CAT_FEED, CAT_CARESS, BUY_DECOR, SELL_DECOR, UNCOVER_DECOR, BUY_DRESS, GET_PAWS,
           RAINBOW_CREATE, BOMB_1_CREATE, BOMB_2_CREATE, BOMB_3_CREATE, SIMPLE_CHIP_DESTROY, BOMB_EXPLODE, MAKE_PHOTO,
           MAX_FEED, RED_CHIP_DESTROY, GREEN_CHIP_DESTROY, LIGHT_BLUE_CHIP_DESTROY, YELLOW_CHIP_DESTROY,
           BLUE_CHIP_DESTROY, ORANGE_CHIP_DESTROY, WHITE_CHIP_DESTROY, PINK_CHIP_DESTROY, CHIP_1_PACK_DESTROY,
           CHIP_2_PACK_DESTROY, CHIP_3_PACK_DESTROY, CHIP_4_PACK_DESTROY, DIZEZOVER_PHOTO);

}  // namespace mochi
