// The root of the meta game, reached as `G::game`: the player's rooms, the input mode and the changes of screen.
#pragma once

#include <vector>

#include "app/control_mode.h"

namespace mochi {

class RoomLevel;
class ScreenSwitching;
struct DataLocation;
enum class EnumGameScreen : int32_t;
enum class EnumSwitchScreenType : int32_t;

class Game : public Object {
 public:
  static constexpr bool StartFromEditorM3 = false;

  Game();

  // Opens the first screen, once the sign-in step has set `is_ready_to_start`.
  Routine Start();
  // Loads the board's template ahead of the first level.
  Routine Initialize();
  void Update() { control_mode_->Update(); }

  const Ref<IGameControlMode>& control_mode() const { return control_mode_; }
  // No mode stands for one that ignores all input.
  void SetControlMode(Ref<IGameControlMode> new_mode);
  // A window's mode for as long as it shows. The newest hold still kept is in force, and once none is the player
  // looks round the room again; so a window that closes under another leaves the mode of the one above.
  ControlModeHold HoldControlMode(Ref<IGameControlMode> mode);

  const std::vector<Ref<RoomLevel>>& rooms() const { return rooms_; }
  const Ref<RoomLevel>& selected_room() const { return selected_room_; }
  // Unset when the player has no such room.
  Ref<RoomLevel> GetRoom(uint32_t location_id) const;
  void SelectRoom(int i);
  void SelectRoomByProtoId(uint32_t proto_id);
  bool IsSelectedRoomIs(std::string_view proto_strid) const;
  static bool LocationChosen();

  static bool IsHome();
  static bool IsM3Screen();
  static uint32_t GetMoney();
  static uint32_t GetStars();

  void Save(std::vector<DataLocation>& locations) const;
  void Load(const std::vector<DataLocation>& locations);

  // These queue a command and return at once.
  void StartToGoHome(EnumSwitchScreenType type);
  bool GoToRoom(uint32_t room_id);
  void ReloadCurrentRoom();
  void GoToPhotoStudio();

  Routine GoHomeCommand(EnumSwitchScreenType type);
  Routine GoHomeCommand(Ref<ScreenSwitching> shown_curtain);
  Routine StartToGoHomeWithReadyScreen(Ref<ScreenSwitching> shown_curtain);
  Routine GoAnotherRoomCommand(uint32_t room_id);
  Routine GoToPhotoStudioCommand();

  // The two halves of every change of screen, behind a curtain that is up. The second takes it down.
  static Routine LeaveScreen();
  static Routine EnterScreen(EnumGameScreen screen, Ref<ScreenSwitching> shown_curtain);

  // Between the initial state and the first screen of a first run, so that tools can fast-forward it.
  [[clang::no_destroy]] static inline Event<> on_new_game;

  bool is_ready_to_start = false;

 private:
  void ApplyInitState();
  void AddInitialRoom(DataLocation row);
  void OpenFirstScreen();
  friend class ControlModeHold;
  void ReleaseControlMode(uint64_t id);

  struct HeldMode {
    uint64_t id;
    Ref<IGameControlMode> mode;
  };

  std::vector<Ref<RoomLevel>> rooms_;
  Ref<RoomLevel> selected_room_;
  Ref<IGameControlMode> control_mode_;
  std::vector<HeldMode> held_modes_;
  uint64_t last_hold_ = 0;
};

}  // namespace mochi
