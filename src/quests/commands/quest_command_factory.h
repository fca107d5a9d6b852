// Makes a task's own commands from its configuration.
#pragma once

#include <vector>

#include "app/commands/command_batch.h"
#include "config/quests.h"

namespace mochi::QuestCommandFactory {

// In configuration order.
std::vector<Ref<BatchableCommand>> create(const ConfQuestTask& task);
// Throws for a type that it does not know.
Ref<BatchableCommand> CreateCommand(const ConfQuestCommand& command);

}  // namespace mochi::QuestCommandFactory
