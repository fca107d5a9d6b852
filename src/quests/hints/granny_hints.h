// The speech bubbles over the room. HintManager makes them.
#pragma once

#include "config/texts.h"
#include "core/prelude.h"

namespace engine {
class Animator;
class Label;
}  // namespace engine

namespace mochi {

class LoadableImage;

// Its animator has the parameter "show", and the states "stay" and "hidden".
class GrannyHint : public Component {
 public:
  static void Describe(Description<GrannyHint>& d);

  bool IsHidden() const;
  // Shown whole, and no longer moving in.
  bool IsSettled() const;

 protected:
  void SetShown(bool show);

  Link<Label> label;
  Link<LoadableImage> icon;
};

// Shows a task and its price in paws for a while, and then removes itself. Set it up before its first frame. It speaks
// of the room, so it waits for the windows over the room to go, and leaves when one opens over it or the room goes.
class QuestGrannyHint : public GrannyHint {
 public:
  static void Describe(Description<QuestGrannyHint>& d);

  void SetText(std::string text);
  void SetIcon(std::string_view path);
  void SetPaws(uint32_t paws) { paws_ = paws; }
  // The count then starts one higher, and drops as the paw that was just won flies in.
  void SetProgressMode() { progress_mode_ = true; }
  void AllowToSkip() { allow_to_skip_ = true; }
  void ClickHandler();
  void Close();

  Event<> on_destroy;

 private:
  void OnStart() override { StartRoutine(Stay()); }
  void OnStep() override;

  Routine Stay();
  Routine Leave();
  void ShowCount(uint32_t paws);

  Link<Label> paw_counter_;
  Link<SceneObject> paw_icon_;
  Ref<Template> pf_get_paw_;
  float duration_sec_ = 3;
  uint32_t paws_ = 0;
  bool progress_mode_ = false;
  bool allow_to_skip_ = false;
  bool is_shown_ = false;
  bool is_closing_ = false;
};

// Shows who speaks and what they say, until it is closed. It is reused for every message.
class TutorialGrannyHint : public GrannyHint {
 public:
  // Without a duration, only a tap sets `is_timeout`.
  void Show(std::string message, float duration, EnumMessageType message_type);
  // Once; further calls do nothing until the next Show.
  void Close() {
    if (!std::exchange(is_closing_, true)) SetShown(false);
  }

  bool is_timeout = false;  // The player has read it.

 private:
  void OnStep() override;
  Routine TimeOut(float duration);

  bool is_closing_ = false;
  RoutineHandle previous_timeout_;  // Of the message shown last, while it runs.
};

}  // namespace mochi
