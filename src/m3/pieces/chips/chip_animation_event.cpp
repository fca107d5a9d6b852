/*
 * Lets animation clips start another clip, play a sound or remove their object, through methods
 * registered by name.
 */
#include "engine/animation/clip_player.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

// What the events in a piece's clips can ask for.
class ChipAnimationEvent : public Component {
 public:
  static void Describe(Description<ChipAnimationEvent>& d) {
    // Clip events refer to these names, so a renamed entry must be changed in the clips too.
    d.Method("PlayAnimation", &ChipAnimationEvent::PlayAnimation);
    d.Method("DestroySelf", &ChipAnimationEvent::DestroySelf);
    d.Method("SoundShot", &ChipAnimationEvent::SoundShot);
  }

 private:
  void PlayAnimation(const std::string& name) { GetComponent<ClipPlayer>()->CrossFade(name, 0.2f); }
  // Removes the object directly, without going through Chip::DestroyChip.
  void DestroySelf() { owner().Destroy(); }
  void SoundShot(const std::string& name) { PieceUtils::Shot(name); }
};

REGISTER_COMPONENT(ChipAnimationEvent);

}  // namespace mochi
