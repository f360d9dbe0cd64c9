// The parallel loop: every index runs exactly once whatever the thread count, nested loops run
// on their own thread, concurrent loops share the threads, and results kept per index do not
// depend on the threads.
#include "sim/common/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace orvane::simc {
namespace {

struct ThreadsSetting {
  explicit ThreadsSetting(int n) { SetParallelThreads(n); }
  ~ThreadsSetting() { SetParallelThreads(0); }
};

TEST(ParallelFor, EveryIndexOnceForAnyThreadCount) {
  for (int threads : {1, 2, 3, 8}) {
    ThreadsSetting setting(threads);
    EXPECT_EQ(ParallelThreads(), threads);
    for (int count : {0, 1, 2, 7, 100, 1000}) {
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      ParallelFor(count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1)
            << "threads " << threads << " count " << count << " index " << i;
      }
    }
  }
  EXPECT_GE(ParallelThreads(), 1);  // the default: the processors this process may use
}

// A loop of one index, or one on a single thread, does not pay for another thread: it runs on the
// caller's, one index after the other.
TEST(ParallelFor, TooSmallALoopRunsOnTheCallingThread) {
  const struct { int threads, count; } cases[] = {{8, 1}, {1, 50}, {2, 1}};
  for (const auto& c : cases) {
    ThreadsSetting setting(c.threads);
    std::vector<int> order;
    std::vector<std::thread::id> who;
    ParallelFor(c.count, [&](int i) {
      order.push_back(i);  // unsynchronised on purpose: one thread only
      who.push_back(std::this_thread::get_id());
    });
    ASSERT_EQ(static_cast<int>(order.size()), c.count) << c.threads;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(order[static_cast<std::size_t>(i)], i) << c.threads;
      EXPECT_EQ(who[static_cast<std::size_t>(i)], std::this_thread::get_id()) << c.threads;
    }
  }
}

TEST(ParallelFor, UsesSeveralThreadsAndWaitsForAll) {
  ThreadsSetting setting(4);
  std::vector<std::thread::id> who(64);
  std::vector<double> out(64, 0.0);
  ParallelFor(64, [&](int i) {
    who[static_cast<std::size_t>(i)] = std::this_thread::get_id();
    double s = 0;
    for (int k = 1; k <= 20000; ++k) s += 1.0 / (k + i);  // enough work to share
    out[static_cast<std::size_t>(i)] = s;
  });
  for (int i = 0; i < 64; ++i) {
    double s = 0;
    for (int k = 1; k <= 20000; ++k) s += 1.0 / (k + i);
    EXPECT_EQ(out[static_cast<std::size_t>(i)], s) << i;  // same operations, same bits
    EXPECT_NE(who[static_cast<std::size_t>(i)], std::thread::id()) << i;
  }
}

TEST(ParallelFor, NestedLoopsOnTheirOwnThreadConcurrentLoopsShare) {
  ThreadsSetting setting(4);
  std::vector<std::atomic<int>> inner(16 * 8);
  ParallelFor(16, [&](int i) {
    const std::thread::id self = std::this_thread::get_id();
    ParallelFor(8, [&](int j) {
      EXPECT_EQ(std::this_thread::get_id(), self);
      inner[static_cast<std::size_t>(i * 8 + j)].fetch_add(1);
    });
  });
  for (const auto& n : inner) EXPECT_EQ(n.load(), 1);

  // Two threads starting loops at once: each loop still runs every index once.
  std::vector<std::atomic<int>> a(500), b(500);
  std::thread other([&] {
    for (int r = 0; r < 20; ++r) ParallelFor(25, [&](int i) { b[r * 25 + i].fetch_add(1); });
  });
  for (int r = 0; r < 20; ++r) ParallelFor(25, [&](int i) { a[r * 25 + i].fetch_add(1); });
  other.join();
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(a[i].load(), 1);
    EXPECT_EQ(b[i].load(), 1);
  }
}

// Each lane runs once, on no more threads than allowed; the loops and lanes a lane starts run on
// its own thread.
TEST(ParallelLanes, EachLaneOnceWithLoopsOnItsThread) {
  for (int threads : {1, 2, 3, 8}) {
    ThreadsSetting setting(threads);
    for (int maxThreads : {2, 5}) {
      for (int lanes : {1, 2, 3, 7}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(lanes));
        std::vector<std::atomic<int>> inner(static_cast<std::size_t>(lanes) * 40);
        std::vector<std::atomic<int>> nested(static_cast<std::size_t>(lanes) * 2);
        std::vector<std::thread::id> who(static_cast<std::size_t>(lanes));
        ParallelLanes(lanes, maxThreads, [&](int lane) {
          runs[static_cast<std::size_t>(lane)].fetch_add(1);
          const std::thread::id self = std::this_thread::get_id();
          who[static_cast<std::size_t>(lane)] = self;
          for (int r = 0; r < 10; ++r) {
            ParallelFor(4, [&](int i) {
              EXPECT_EQ(std::this_thread::get_id(), self);
              inner[static_cast<std::size_t>(lane * 40 + r * 4 + i)]++;
            });
          }
          ParallelLanes(2, 2, [&](int k) {
            EXPECT_EQ(std::this_thread::get_id(), self);
            nested[static_cast<std::size_t>(lane * 2 + k)].fetch_add(1);
          });
        });
        const std::string c = std::to_string(threads) + " " + std::to_string(maxThreads) + " " +
                              std::to_string(lanes);
        for (const auto& n : runs) EXPECT_EQ(n.load(), 1) << c;
        for (const auto& n : inner) EXPECT_EQ(n.load(), 1) << c;
        for (const auto& n : nested) EXPECT_EQ(n.load(), 1) << c;
        std::sort(who.begin(), who.end());
        const auto used = std::unique(who.begin(), who.end()) - who.begin();
        EXPECT_LE(used, std::min({threads, lanes, maxThreads})) << c;
      }
    }
  }
}

}  // namespace
}  // namespace orvane::simc
