// Runs built scripts on the cat of a prepared game, with the game's own functions bound.
#pragma once

#include <gmock/gmock.h>

#include "drive/driver.h"
#include "pack/scripts/bundle_writer.h"
#include "script/runtime/agents/ai.h"
#include "script/runtime/symbols/scope.h"

namespace mochi {
class PetView;
class Stuff;
}  // namespace mochi

namespace script {

class Bindings : public testing::Test {
 protected:
  Bindings();
  ~Bindings() override;

  // Replaces the cat's scripts with `body` and gives it its first tick. Further functions may come with it.
  void Start(Nodes body, std::vector<Module> more = {});
  // Runs the script until it ends, at most for that many frames.
  void Finish(int frames = 600);

  // A toy in the room, or else any decor.
  static engine::Ref<mochi::Stuff> SomeDecor();
  // The kinds of the values given to `Seen` since the last call, as their types would name them.
  static std::vector<std::string> TakeSeen();

  // `WaitGoOn` waits until it is set.
  static inline bool go_on = false;
  tql::BHS status = tql::BHS::NONE;
  drive::Driver game{{.prepared = true}};
  engine::Ref<tql::GlobalScope> symbols;
  engine::Ref<mochi::PetView> cat;
  engine::Ref<mochi::Ai> ai;
};

// Test functions bound beside the game's:
//   Seen(any)             notes the kind of the value
//   SomeDecor()           gives a Stuff of the room
//   WaitGoOn()            runs until `go_on` is set
inline Node Seen(Node value) { return Call("Seen", std::move(value)); }
inline Node Vec(double x, double y, double z) { return Call("vec3", x, y, z); }

}  // namespace script
