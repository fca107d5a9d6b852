#include "core/thread_pool.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/engine_log.h"

namespace mochi::ThreadPoolHelper {
namespace {

struct Pool {
  void Work(std::stop_token stop) {
    // A stop ends the wait only once nothing is queued.
    for (std::unique_lock lock(mutex); wake.wait(lock, stop, [&] { return !queued.empty(); }); lock.lock()) {
      std::unique_ptr<ThreadTask> task = std::move(queued.front());
      queued.pop_front();
      lock.unlock();
      engine::Guarded([&] {
        task->Exec();
        const std::scoped_lock finishing(fin_lock);
        finalized.push_back(std::move(task));
      });
    }
  }

  std::mutex mutex;
  std::condition_variable_any wake;
  std::deque<std::unique_ptr<ThreadTask>> queued;
  std::mutex fin_lock;
  std::vector<std::unique_ptr<ThreadTask>> finalized;
  size_t max_workers = 4;
  std::vector<std::jthread> workers;  // Last, so that they are joined before the rest goes.
};

// Not immortal: a write that is under way must finish before the process ends.
Pool& pool() {
  static Pool pool;
  return pool;
}

}  // namespace

void Init(int workers) { pool().max_workers = std::max(workers, 1); }

void Queue(std::unique_ptr<ThreadTask> task) {
  Pool& self = pool();
  const std::scoped_lock lock(self.mutex);
  self.queued.push_back(std::move(task));
  if (self.workers.size() < self.max_workers) self.workers.emplace_back(std::bind_front(&Pool::Work, &self));
  self.wake.notify_one();
}

void Merge() {
  Pool& self = pool();
  const std::scoped_lock lock(self.fin_lock);
  for (; !self.finalized.empty(); self.finalized.pop_back()) self.finalized.back()->Merge();
}

}  // namespace mochi::ThreadPoolHelper
