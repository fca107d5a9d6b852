// Jobs whose slow half runs on a worker thread, and whose second half runs on the main thread.
#pragma once

#include <memory>

namespace mochi {

class ThreadTask {
 public:
  virtual ~ThreadTask() = default;
  // On a worker. An exception is logged, and the task is then never merged.
  virtual void Exec() {}
  virtual void Merge() {}
};

namespace ThreadPoolHelper {

// Sets the most workers that there may be.
void Init(int workers);
void Queue(std::unique_ptr<ThreadTask> task);
// Merges the finished tasks, the newest first. One that throws is merged again by the next call.
void Merge();

}  // namespace ThreadPoolHelper
}  // namespace mochi
