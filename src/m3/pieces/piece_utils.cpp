/*
 * Gives pieces short ways to the sounds, events, session and templates of the game. What needs a
 * session falls back to 0 or null without one, so callers test the handler before awaiting it. New
 * objects pass through PutOnBoard, which places them under the board's folder.
 */
#include "m3/pieces/piece_utils.h"

#include "app/engine.h"
#include "app/g.h"
#include "core/event_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/render/sprite.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/content/content_assistant.h"
#include "m3/pieces/cells/slot.h"
#include "ui/object_templates.h"
#include "ui/sound/audio_assistant.h"

namespace mochi::PieceUtils {
namespace {

Ref<SceneObject> PutOnBoard(const Ref<SceneObject>& object) {
  // With no folder the object stays where it was made, and a null one is passed through.
  if (object && Slot::folder) object->SetParent(Slot::folder);
  return object;
}

}  // namespace

void Shot(std::string_view sound) { AudioAssistant::TryShot(sound); }

void FireEvent(EnumEventType event) { G::engine->event_manager->FireEvent(event); }

int EventCount() { return SessionAssistant::main ? SessionAssistant::main->eventCount : 0; }

Ref<IChipActionsHandler> ChipHandler() {
  if (!SessionAssistant::main) return nullptr;
  return SessionAssistant::main->chip_handler;
}

Ref<SceneObject> MakeItem(const std::string& name, Vec3 position) {
  return PutOnBoard(ContentAssistant::main->GetItem(name, position));
}

Ref<SceneObject> MakeCopy(const Ref<Template>& source, Vec3 position) {
  return PutOnBoard(ObjectTemplates::New(source, position));
}

Ref<Sprite> SpriteOfLevel(const std::vector<Ref<Sprite>>& sprites, int level) {
  // Levels count from 1 and the list from 0: level 3 of three sprites is sprites[2], while 0 and 4
  // are logged.
  if (level >= 1 && level <= std::ssize(sprites)) return sprites[level - 1];
  Log::Errorf("Invalid level value {0} when {1} sprites only accepted", level, sprites.size());
  return nullptr;
}

// The arguments are taken by value, since the routine outlives the call that starts it.
Routine PlayToEnd(Ref<ClipPlayer> anim, std::string clip) {
  anim->Play(clip);
  co_await WaitWhile([&] { return anim->is_playing(); });
}

}  // namespace mochi::PieceUtils
