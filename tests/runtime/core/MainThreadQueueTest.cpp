// Hand-off of worker results to the main thread: order, thread, and tasks posted while draining.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "runtime/core/EventLog.h"
#include "runtime/core/MainThreadQueue.h"
#include "runtime/core/WorkerPool.h"

namespace pb::runtime {
namespace {

TEST(MainThreadQueue, RunsWorkerPostsOnTheMainThreadInPostingOrder) {
  MainThreadQueue queue;
  std::vector<int> seen;
  bool allOnMain = true;
  // The tasks write seen and allOnMain without a lock; that holds because the worker only posts
  // them and is joined before this thread drains.
  std::thread worker([&] {
    EXPECT_FALSE(queue.onMainThread());
    for (int i = 0; i < 100; ++i)
      queue.post([&, i] {
        // One task run on another thread leaves the flag false for good, whatever later tasks
        // find.
        allOnMain = allOnMain && queue.onMainThread();
        seen.push_back(i);
      });
  });
  worker.join();
  EXPECT_TRUE(seen.empty());  // nothing runs before the drain
  EXPECT_EQ(queue.drain(), 100u);
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
  EXPECT_TRUE(allOnMain);
}

TEST(MainThreadQueue, TaskPostedWhileDrainingWaitsForTheNextDrain) {
  MainThreadQueue queue;
  int runs = 0;
  // A named std::function, captured by reference, lets the task post itself again. The repost made
  // in the first drain must stay pending, so runs goes 1, then 2, instead of the drain looping
  // forever.
  std::function<void()> again = [&] {
    ++runs;
    queue.post(again);
  };
  queue.post(again);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.pending(), 1u);
  queue.drain();
  EXPECT_EQ(runs, 2);
}

TEST(WorkerPool, WaitIdleReturnsOnceEveryJobRan) {
  // Declared before the pool, so the counter the jobs increment by reference is destroyed after
  // it.
  std::atomic<int> done{0};
  EventLog log;
  WorkerPool pool(log, 2);
  for (int i = 0; i < 20; ++i)
    pool.submit([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++done;
    });
  EXPECT_TRUE(pool.waitIdle(10000));
  EXPECT_EQ(done.load(), 20);
  EXPECT_EQ(pool.busy(), 0u);
}

}  // namespace
}  // namespace pb::runtime
