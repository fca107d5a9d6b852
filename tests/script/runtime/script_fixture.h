// Runs scripts on agents, with a few bound functions that show what they do.
#pragma once

#include <gmock/gmock.h>

#include "pack/scripts/bundle_writer.h"
#include "script/runtime/agents/ai.h"
#include "script/runtime/symbols/scope.h"

namespace script {

// Binds:
//   Note(value)                    adds the value to the notes
//   Sleep(ticks = 1)               runs for that many more ticks
//   Slowly(value, ticks)           gives the value back after that many ticks
//   NoteTemp(name)                 notes "+name", and "-name" when its scope ends
//   Pair()                         gives 1 and 2
//   Hook()                         calls `hook`
//   Throw()                        throws "boom"
class ScriptTest : public testing::Test {
 protected:
  using BHS = tql::BHS;

  ScriptTest();

  void Load(const std::vector<Module>& modules, tql::ModuleFormat format = tql::ModuleFormat::Lz4);
  static engine::Ref<mochi::Ai> NewAgent(const std::string& name = "agent");
  // Notes `label`, ":" and the script's last status.
  static mochi::Brain::OnCompleteCb NoteEnd(const std::string& label);

  // The notes since the last call, with blanks between.
  static std::string TakeNotes();
  // Runs "main.main" to its end. Gives its notes, with "|" between ticks and "FAILURE" after them if it fails.
  std::string Play(Module main);
  std::string Play(Nodes body);

  static bool StacksAreEmpty();
  // The deepest n, below 300, at which `Note(down(n))` runs beside these functions, the next one failing as a script
  // stack runs full and leaving the stacks empty.
  int DeepestDown(const Module& functions);

  static inline std::function<void()> hook;
  engine::Ref<tql::GlobalScope> symbols;
};

inline Node Note(Node value) { return Call("Note", value); }
inline Node Sleep(int ticks = 1) { return Call("Sleep", ticks); }

inline auto ThrowsText(const std::string& text) {
  return testing::ThrowsMessage<std::exception>(testing::HasSubstr(text));
}

}  // namespace script
