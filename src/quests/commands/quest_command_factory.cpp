#include "quests/commands/quest_command_factory.h"

#include "quests/commands/quest_commands.h"

namespace mochi::QuestCommandFactory {

std::vector<Ref<BatchableCommand>> create(const ConfQuestTask& task) {
  std::vector<Ref<BatchableCommand>> commands;
  commands.reserve(task.commands.size());
  for (const ConfQuestCommand& command : task.commands) commands.push_back(CreateCommand(command));
  return commands;
}

Ref<BatchableCommand> CreateCommand(const ConfQuestCommand& command) {
  using enum EnumQuestCommandType;
  switch (command.type) {
    case UNCOVER_DECOR: return New<UncoverQuestCommand>(command.target);
    case PLACE_DECOR: return New<PlaceDecorQuestCommand>(command.target);
    case ASK_CAT_NAME: return New<AskCatNameCommand>();
    case FOCUS_ON_DECOR: return New<FocusOnDecorCommand>(command.target);
    case SHOW_MESSAGE: return New<ShowMessageCommand>(command.target);
    case APPLY_DECOR_LOOK: return New<ApplyDecorLookCommand>(command.target, command.value);
    case APPLY_FLOOR_LOOK: return New<ApplyFloorLookCommand>(command.target, /*with_fx=*/true);
    case APPLY_WALL_LOOK: return New<ApplyWallLookCommand>(command.target, /*with_fx=*/true);
    case REMOVE_DECOR: return New<RemoveDecorQuestCommand>(command.target);
    case RELEASE_CAT_AI: return New<ReleaseCatAiCommand>();
    case WAIT_FOR_CAT_LOSE_INTEREST: return New<WaitForCatLoseInterestQuestCommand>(command.target);
  }
  Error::Throw(
      Format("Argument out of range: type = {0}, unsupported command type", static_cast<int32_t>(command.type)));
}

}  // namespace mochi::QuestCommandFactory
