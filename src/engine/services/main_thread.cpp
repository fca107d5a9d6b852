/*
 * Posted answers wait in a locked mailbox until the frame's callback stage runs them, and only
 * then are the HTTP transfers polled.
 */
#include "engine/services/main_thread.h"

#include <mutex>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/scene/frame.h"
#include "engine/services/http.h"
#include "engine/services/service.h"

namespace engine {
namespace {

struct Mailbox {
  std::vector<std::function<void()>> TakeAll() {
    std::scoped_lock lock(mutex);
    // Emptying the list under the lock lets answers run without it, so one may post another, which
    // waits for the next frame.
    return std::exchange(answers, {});
  }

  std::mutex mutex;
  std::vector<std::function<void()>> answers;
};

void DeliverAnswers() {
  for (const auto& answer : Immortal<Mailbox>().TakeAll()) Guarded(answer);
  if (Http* http = FindService<Http>()) http->Poll();
}

const FrameSystem kAnswers(Stage::Callbacks, DeliverAnswers);

}  // namespace

void PostToMainThread(std::function<void()> answer) {
  Mailbox& mailbox = Immortal<Mailbox>();
  std::scoped_lock lock(mailbox.mutex);
  mailbox.answers.push_back(std::move(answer));
}

void DropPostedAnswers() { Immortal<Mailbox>().TakeAll(); }

}  // namespace engine
