/*
 * Queues three batches of two steps each, whose first step fails, throws or succeeds, and checks
 * that the queue gets through them in the order of their adding. Steps and batch handlers write
 * into one shared diary, so its order is the order of events.
 */
#include <gmock/gmock.h>

#include "app/commands/command_batch.h"
#include "app/commands/command_queue.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

using testing::ElementsAre;
using Diary = std::shared_ptr<std::vector<std::string>>;

enum class Outcome { Succeeds, Fails, Throws };

class Step : public BatchableCommand {
 public:
  Step(Diary diary, std::string name, Outcome outcome) : diary_(diary), name_(name), outcome_(outcome) {}

  Routine OnExecute() override {
    diary_->push_back(name_);
    co_await WaitSeconds(0.1f);
    // A step that fails throws nothing: it ends without calling Success(), and that alone
    // interrupts its batch.
    if (outcome_ == Outcome::Throws) Error::Throw("broken step");
    if (outcome_ == Outcome::Succeeds) Success();
  }

 private:
  Diary diary_;
  std::string name_;
  Outcome outcome_;
};

TEST(CommandQueue, RunsBatchesInTurnWhateverBecomesOfThem) {
  const Diary diary = std::make_shared<Diary::element_type>();
  const Ref<CommandQueue> queue = SceneObject::Create("cmd")->AddComponent<CommandQueue>();
  const auto add = [&](std::string name, Outcome first) {
    const auto batch = New<CommandBatch>(std::vector<Ref<BatchableCommand>>{
        New<Step>(diary, name + "1", first), New<Step>(diary, name + "2", Outcome::Succeeds)});
    batch->on_complete.Subscribe(queue, [=] { diary->push_back(name + " complete"); });
    batch->on_interrupt.Subscribe(queue, [=] { diary->push_back(name + " interrupted"); });
    queue->Add(batch);
  };
  add("a", Outcome::Fails);
  add("b", Outcome::Throws);
  add("c", Outcome::Succeeds);
  // A step writes its name before it waits, so an empty diary means that adding has started none.
  EXPECT_TRUE(diary->empty());

  test::LogCapture log;
  ASSERT_TRUE(test::RunUntil([&] { return queue->IsEmpty(); }));
  // A throw, unlike a failure, brings neither of the two events, yet c still runs.
  EXPECT_THAT(*diary, ElementsAre("a1", "a interrupted", "b1", "c1", "c2", "c complete"));
  EXPECT_THAT(log.exceptions, ElementsAre(testing::HasSubstr("broken step")));
}

}  // namespace
}  // namespace mochi
