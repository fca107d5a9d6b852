// One panel of the level's interface. Its clips run in real time, so also while the game is paused.
#pragma once

#include <string>

#include "core/prelude.h"

namespace engine {
class ClipPlayer;
}

namespace mochi {

class CPanel : public Component {
 public:
  // How many panels are playing. Each new panel sets it to 0, so it may fall below that.
  static inline int uiAnimation = 0;

  static void Describe(Description<CPanel>& d);

  bool isPlaying() const { return is_playing_; }
  void set_isPlaying(bool playing);

  // With `immediate` the clip jumps to its end, and a panel that is hidden so stays active.
  void SetVisible(bool visible, bool immediate);
  void Play(const std::string& clip) { StartRoutine(PlayRoutine(clip)); }
  // Only when it is not playing.
  void PlayClip(const std::string& clip);

  bool freez = false;  // Pages do not hide it. Cleared whenever it is enabled.

 private:
  void OnCreate() override;
  void OnEnable() override { freez = false; }
  Routine PlayRoutine(std::string clip);
  float LengthOf(std::string_view clip) const;
  void Sample(std::string_view clip, float time);

  std::string hide_;  // Either may be empty.
  std::string show_;
  Link<ClipPlayer> anim_;
  bool is_playing_ = false;
};

}  // namespace mochi
