// What pieces of every kind ask of the game round them.
#pragma once

#include "core/event_type.h"
#include "core/prelude.h"

namespace engine {
class ClipPlayer;
class Sprite;
}  // namespace engine

namespace mochi {

class IChipActionsHandler;

namespace PieceUtils {

void Shot(std::string_view sound);
void FireEvent(EnumEventType event);

// 0 and unset when no session is running.
int EventCount();
Ref<IChipActionsHandler> ChipHandler();

// A content item at a place in the world. It goes with the board. Unset, and logged, when there is none.
Ref<SceneObject> MakeItem(const std::string& name, Vec3 position);
Ref<SceneObject> MakeCopy(const Ref<Template>& source, Vec3 position);

// From a list with the lowest level first. Unset, and logged, for a level that it lacks.
Ref<Sprite> SpriteOfLevel(const std::vector<Ref<Sprite>>& sprites, int level);

// Ends when the player plays nothing any more.
Routine PlayToEnd(Ref<ClipPlayer> anim, std::string clip);

}  // namespace PieceUtils
}  // namespace mochi
