#include "sim/common/parallel.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>

#if defined(ORVANE_TSAN_ANNOTATIONS) || defined(__SANITIZE_THREAD__)
#define ORVANE_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVANE_TSAN 1
#endif
#endif

#ifdef ORVANE_TSAN
// The runtime's library is not built with the thread sanitizer (and this file is built without
// it, see CMakeLists.txt), so the order the runtime puts between handing out a job and running
// it, and between the end of a job and the end of the loop, is told to the sanitizer here.
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace orvane::simc {

namespace {

constexpr int kMaxThreads = 32;

void HandOver([[maybe_unused]] void* sync) {
#ifdef ORVANE_TSAN
  __tsan_release(sync);
#endif
}

void TakeOver([[maybe_unused]] void* sync) {
#ifdef ORVANE_TSAN
  __tsan_acquire(sync);
#endif
}

std::atomic<int> g_threads{0};

int AffinityThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  int n = 0;
  if (sched_getaffinity(0, sizeof set, &set) == 0) n = CPU_COUNT(&set);
  if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(n, 1, kMaxThreads);
}

// Set while this thread runs a job of a parallel loop or a lane: the loops and lanes it starts
// run on this thread.
thread_local bool t_inParallel = false;

// Marks the calling thread as running a job or a lane for its lifetime.
class JobScope {
 public:
  JobScope() : outer_(t_inParallel) { t_inParallel = true; }
  ~JobScope() { t_inParallel = outer_; }
  JobScope(const JobScope&) = delete;
  JobScope& operator=(const JobScope&) = delete;

 private:
  bool outer_;
};

// The runtime's arena of each thread count, made on first use and kept. A loop runs in the arena
// of its own thread count, so that it calls on no more workers than it can use: the runtime's
// workers spin a while before they sleep, and every worker an arena calls on spins after each of
// its loops. Loops of one count share their arena (and the workers); all arenas together share
// the runtime's workers, as many as the processors.
tbb::task_arena& ArenaOf(int threads) {
  static std::mutex mutex;
  static std::array<std::unique_ptr<tbb::task_arena>, kMaxThreads + 1> arenas;
  std::lock_guard<std::mutex> hold(mutex);
  std::unique_ptr<tbb::task_arena>& arena = arenas[static_cast<std::size_t>(threads)];
  if (!arena) {
    arena = std::make_unique<tbb::task_arena>(threads);
    arena->initialize();
  }
  return *arena;
}

// Runs job(0) .. job(count - 1) on up to `threads` threads of the runtime, the calling one
// included. Each thread that takes part takes the next index in order, so the caller's order
// (the costliest jobs first) is the order in which they start. The waiting caller runs only jobs
// of this loop, never another loop's.
void RunJobs(int count, int threads, const std::function<void(int)>& job) {
  std::atomic<int> next{0};
  int sync = 0;  // for the thread sanitizer only
  const auto take = [&](const tbb::blocked_range<int>&) {
    TakeOver(&sync);
    for (int i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
      JobScope scope;
      job(i);
    }
    HandOver(&sync);
  };
  HandOver(&sync);
  ArenaOf(threads).execute([&] {
    tbb::this_task_arena::isolate([&] {
      tbb::parallel_for(tbb::blocked_range<int>(0, std::min(threads, count), 1), take,
                        tbb::simple_partitioner());
    });
  });
  TakeOver(&sync);
}

}  // namespace

int ParallelThreads() {
  const int set = g_threads.load(std::memory_order_relaxed);
  if (set > 0) return std::min(set, kMaxThreads);
  static const int affinity = AffinityThreads();
  return affinity;
}

void SetParallelThreads(int threads) {
  g_threads.store(std::max(threads, 0), std::memory_order_relaxed);
}

void ParallelFor(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  const int threads = std::min(ParallelThreads(), count);
  if (threads > 1 && !t_inParallel) {
    RunJobs(count, threads, job);
    return;
  }
  for (int i = 0; i < count; ++i) job(i);
}

void ParallelLanes(int lanes, int maxThreads, const std::function<void(int)>& job) {
  if (lanes <= 0) return;
  const int threads = std::min(ParallelThreads(), maxThreads);
  if (threads > 1 && lanes > 1 && !t_inParallel) {
    // The arena of `threads` whatever the lanes: calls with fewer lanes between calls with more
    // keep the same workers, which move between arenas only at a cost.
    RunJobs(lanes, threads, job);
    return;
  }
  JobScope scope;
  for (int i = 0; i < lanes; ++i) job(i);
}

}  // namespace orvane::simc
