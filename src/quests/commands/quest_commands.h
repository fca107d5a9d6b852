// The steps of a quest task's batch: those that the quest line puts round every task, and those that a task's
// configuration names. Each calls Success before it ends, or the batch stops there.
#pragma once

#include "app/commands/command_batch.h"
#include "config/quests.h"

namespace mochi {

class Location;
class Stuff;
struct Reward;

// Of the decor placed in a room, in their order, the one that `REMOVE_DECOR` takes away: the first of the quest id.
Ref<Stuff> DecorToRemove(const std::vector<Ref<Stuff>>& placed, std::string_view quest_id);
// The one that `APPLY_DECOR_LOOK` dresses: the first of the quest id or, failing that, the first of the decor whose
// config id it is.
Ref<Stuff> DecorToDress(const std::vector<Ref<Stuff>>& placed, std::string_view decor);

// What a step of the story is worth to its room: the experience of the decor that it places there or uncovers, which
// moves the room's stars. Steps that bring no decor are worth nothing.
Reward RoomExperience(EnumQuestCommandType type, std::string_view target, const Location& room);

class ShowQuestWindowCommand : public BatchableCommand {
 public:
  Routine OnExecute() override;
  bool RepeatsHarmlessly() const override { return true; }
};

// Moves to the quest's room, unless the player is in it.
class CheckQuestRoomCommand : public BatchableCommand {
 public:
  explicit CheckQuestRoomCommand(uint32_t target_room_id) : target_room_id(target_room_id) {}
  Routine OnExecute() override;
  bool RepeatsHarmlessly() const override { return true; }

  const uint32_t target_room_id;
};

// Until RestoreInteractionCommand: taps do nothing, the HUD is hidden and the pet follows the decor store's script.
class TurnOffInteractionCommand : public BatchableCommand {
 public:
  Routine OnExecute() override;
  bool RepeatsHarmlessly() const override { return true; }
};

class RestoreInteractionCommand : public BatchableCommand {
 public:
  Routine OnExecute() override;
};

// Grants the reward inside the batch; its windows, and the adoption of a room's kitten, wait on the command queue
// until the batch has ended and the task is saved, so that no save waits for the player.
class GiveTaskRewardCommand : public BatchableCommand {
 public:
  explicit GiveTaskRewardCommand(ConfTaskReward conf_reward) : conf_reward(std::move(conf_reward)) {}
  Routine OnExecute() override;

  const ConfTaskReward conf_reward;
};

class UncoverQuestCommand : public BatchableCommand {
 public:
  explicit UncoverQuestCommand(std::string target) : target(std::move(target)) {}
  Routine OnExecute() override;

  const std::string target;  // The cover's name.
};

// Drops in the decor that the room's prototype places under that name.
class PlaceDecorQuestCommand : public BatchableCommand {
 public:
  explicit PlaceDecorQuestCommand(std::string target) : target(std::move(target)) {}
  Routine OnExecute() override;

  const std::string target;
};

// A second run asks again, and the name given then stands.
class AskCatNameCommand : public BatchableCommand {
 public:
  Routine OnExecute() override;
  bool RepeatsHarmlessly() const override { return true; }
};

// The pet takes an interest in the decor, when there is one of that quest id.
class FocusOnDecorCommand : public BatchableCommand {
 public:
  explicit FocusOnDecorCommand(std::string target) : target(std::move(target)) {}
  Routine OnExecute() override;

  const std::string target;
};

class ShowMessageCommand : public BatchableCommand {
 public:
  explicit ShowMessageCommand(std::string message_id) : message_id(std::move(message_id)) {}
  Routine OnExecute() override;
  bool RepeatsHarmlessly() const override { return true; }

  const std::string message_id;
};

// `decor` is a quest id or, failing that, a decor's config id. A decor that is gone is skipped, so the story goes on.
class ApplyDecorLookCommand : public BatchableCommand {
 public:
  ApplyDecorLookCommand(std::string decor, std::string look) : decor(std::move(decor)), look(std::move(look)) {}
  Routine OnExecute() override;

  const std::string decor;
  const std::string look;
};

class ApplyFloorLookCommand : public BatchableCommand {
 public:
  ApplyFloorLookCommand(std::string look, bool with_fx) : look(std::move(look)), with_fx(with_fx) {}
  Routine OnExecute() override;

  const std::string look;
  const bool with_fx;
};

class ApplyWallLookCommand : public BatchableCommand {
 public:
  ApplyWallLookCommand(std::string look, bool with_fx) : look(std::move(look)), with_fx(with_fx) {}
  Routine OnExecute() override;

  const std::string look;
  const bool with_fx;
};

// Fails for a name that the room's prototype does not list; a listed decor that the player sold is skipped.
class RemoveDecorQuestCommand : public BatchableCommand {
 public:
  explicit RemoveDecorQuestCommand(std::string target) : target(std::move(target)) {}
  Routine OnExecute() override;

  const std::string target;
};

// Gives the pet its own behaviour back.
class ReleaseCatAiCommand : public BatchableCommand {
 public:
  Routine OnExecute() override;
};

// Until the pet is no longer interested in the decor of that quest id.
class WaitForCatLoseInterestQuestCommand : public BatchableCommand {
 public:
  explicit WaitForCatLoseInterestQuestCommand(std::string target) : target(std::move(target)) {}
  Routine OnExecute() override;

  const std::string target;
};

// Marks for the scene's tools. Nothing reads them.
class DecorConfig : public Component {
 public:
  static void Describe(Description<DecorConfig>& d);
  std::string str_id;
};

class RoomConfig : public Component {
 public:
  static void Describe(Description<RoomConfig>& d);
  std::string str_id;
};

}  // namespace mochi
