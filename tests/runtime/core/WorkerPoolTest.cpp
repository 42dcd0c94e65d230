// Worker jobs that fail: any exception, running out of memory included, ends only that job;
// its owner hears of it and the pool goes on with the next job.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/EventLog.h"
#include "runtime/core/WorkerPool.h"

namespace pb::runtime {
namespace {

TEST(WorkerPool, AFailingJobReportsToItsOwnerAndThePoolGoesOn) {
  struct Case {
    const char* what;
    std::function<void()> job;
    std::string reported;
  };
  const std::vector<Case> cases = {
      {"a runtime error", [] { throw std::runtime_error("read error"); }, "read error"},
      {"out of memory", [] { throw std::bad_alloc(); }, std::bad_alloc().what()},
      {"not an exception class", [] { throw 42; }, "unknown exception"},
  };
  EventLog log;
  WorkerPool pool(log, 2);
  std::mutex mutex;
  std::vector<std::string> failures;
  std::atomic<int> after{0};
  for (const auto& c : cases) {
    pool.submit(c.job, [&](const std::string& what) {
      std::lock_guard lock(mutex);
      failures.push_back(what);
    });
    pool.submit([&] { ++after; });
  }
  // Without a failure handler the failure is only traced.
  pool.submit([] { throw std::runtime_error("nobody listens"); });
  pool.submit([&] { ++after; });
  ASSERT_TRUE(pool.waitIdle(20000));
  EXPECT_EQ(after, 4);
  ASSERT_EQ(failures.size(), cases.size());
  for (const auto& c : cases) {
    EXPECT_NE(std::find(failures.begin(), failures.end(), c.reported), failures.end()) << c.what;
  }
  EXPECT_EQ(pool.busy(), 0u);
}

}  // namespace
}  // namespace pb::runtime
