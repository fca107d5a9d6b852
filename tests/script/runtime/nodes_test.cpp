#include <gtest/gtest.h>

#include "script/runtime/nodes/sequence_nodes.h"

namespace script {
namespace {

using namespace tql;

// Answers each status of its list in turn, once a tick.
struct Answers : BehaviorTreeTerminalNode {
  explicit Answers(std::vector<BHS> answers) : answers(std::move(answers)) {}
  BHS execute() override { return answers[next++]; }
  std::vector<BHS> answers;
  size_t next = 0;
};

// A statement that answers NONE has not begun, so the monitors wait a tick and start their pass again from the first.
TEST(ScriptNodes, MonitorsWaitOnAStatementThatHasNotBegun) {
  using enum BHS;
  const auto tick = [](BehaviorTreeInternalNode& monitor, std::vector<BHS> first, std::vector<BHS> second) {
    const auto a = New<Answers>(std::move(first));
    const auto b = New<Answers>(std::move(second));
    monitor.addChild(a);
    monitor.addChild(b);
    std::vector<BHS> results;
    for (size_t i = 0; i < a->answers.size() && a->next == i; ++i) results.push_back(monitor.run());
    return std::pair{results, b->next};
  };
  MonitorSuccessNode until_success;
  EXPECT_EQ(tick(until_success, {SUCCESS, SUCCESS}, {NONE, SUCCESS}), std::pair(std::vector{RUNNING, SUCCESS}, 2ul));
  MonitorFailureNode until_failure;
  EXPECT_EQ(tick(until_failure, {SUCCESS, SUCCESS}, {NONE, FAILURE}), std::pair(std::vector{RUNNING, SUCCESS}, 2ul));
}

}  // namespace
}  // namespace script
