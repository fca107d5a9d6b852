// A component that a bound function keeps from call to call is the one that a search would find.
#include <gtest/gtest.h>

#include "engine/scene/component.h"
#include "script/bindings/agent_parts.h"

namespace script {
namespace {

struct Part : engine::Component {};
struct Other : engine::Component {};

TEST(AgentPart, IsTheFirstOfItsObjectUntilThatIsDestroyedOrDoomed) {
  const auto agent = engine::SceneObject::Create("agent"), stranger = engine::SceneObject::Create("stranger");
  agent->AddComponent<Other>();
  const auto first = agent->AddComponent<Part>();
  stranger->AddComponent<Part>();
  mochi::bindings::AgentPart<Part> part;
  EXPECT_FALSE(part.Kept(agent));
  part.Keep(agent->GetComponent<Part>());
  // A component added later comes after it.
  const auto second = agent->AddComponent<Part>();
  EXPECT_EQ(part.Kept(agent), first);
  EXPECT_FALSE(part.Kept(stranger));
  EXPECT_FALSE(part.Kept(nullptr));

  first->DestroyComponent();
  EXPECT_FALSE(part.Kept(agent));
  part.Keep(agent->GetComponent<Part>());
  EXPECT_EQ(part.Kept(agent), second);
  second->DestroyComponentNow();
  EXPECT_FALSE(part.Kept(agent));
  EXPECT_FALSE(agent->GetComponent<Part>());

  part.Keep(stranger->GetComponent<Part>());
  stranger->Destroy();
  EXPECT_FALSE(part.Kept(stranger));
  agent->Destroy();
}

}  // namespace
}  // namespace script
