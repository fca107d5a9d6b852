// An action that must not overlap with others, and the ready-made kinds of one.
#pragma once

#include <functional>

#include "core/prelude.h"

namespace mochi {

class Command : public Object {
 public:
  // Inside the call that queues it.
  virtual void OnAdd() {}
  // When its turn comes.
  virtual Routine OnExecute() = 0;
};

class ICommandQueue {
 public:
  virtual ~ICommandQueue() = default;
  virtual void Add(Ref<Command> cmd) = 0;
};

// `onExecute` is called only when the command's turn comes, so what it reads is read then.
class CustomCommand : public Command {
 public:
  explicit CustomCommand(std::function<Routine()> onExecute, Callback<> onAdd = nullptr)
      : on_execute_(std::move(onExecute)), on_add_(std::move(onAdd)) {}

  void OnAdd() override { on_add_(); }
  Routine OnExecute() override { return on_execute_(); }

 private:
  std::function<Routine()> on_execute_;
  Callback<> on_add_;
};

enum class EnumSwitchScreenType : int32_t;

class SwitchScreenCommand : public CustomCommand {
 public:
  SwitchScreenCommand(std::function<Routine(EnumSwitchScreenType)> onExecute, EnumSwitchScreenType switch_screen_type,
                      Callback<> onAdd = nullptr)
      : CustomCommand(std::bind_front(std::move(onExecute), switch_screen_type), std::move(onAdd)) {}
};

class CloseSwitchScreenCommand : public CustomCommand {
 public:
  using CustomCommand::CustomCommand;
};

}  // namespace mochi
