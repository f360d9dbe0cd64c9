#include "sim/common/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orvane::simc {

namespace {

constexpr int kMaxThreads = 32;
// How long a thread keeps checking for the next loop, or for the end of its own, before it
// sleeps: the simulator starts loops in quick succession, and a wake-up from sleep costs more.
constexpr auto kSpin = std::chrono::microseconds(250);

// Waits until ready() holds or the spin time is over; true when ready() held.
template <class Ready>
bool SpinUntil(const Ready& ready) {
  const auto end = std::chrono::steady_clock::now() + kSpin;
  for (int k = 0;; ++k) {
    if (ready()) return true;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
    if ((k & 63) == 63) {
      if (std::chrono::steady_clock::now() > end) return false;
      // Gives way to a thread waiting for this processor (one that holds a job, on a busy
      // machine); on an idle one it returns at once.
      sched_yield();
    }
  }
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

// One parallel loop: indexes are handed out one at a time to whichever thread asks next. It is
// shared by the caller and the workers that took it, so a worker that comes late (all indexes
// gone) touches only the loop, never the caller's job.
struct Loop {
  const std::function<void(int)>* job = nullptr;
  int count = 0;
  int helpers = 0;  // workers 0 .. helpers - 1 take part
  std::atomic<int> next{0};
  std::atomic<int> done{0};  // indexes whose job has returned

  // Runs indexes until none is left; true when this thread finished the last job.
  bool run() {
    int finished = 0;
    for (int i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
      (*job)(i);
      ++finished;
    }
    return finished > 0 && done.fetch_add(finished) + finished == count;
  }
  bool complete() const { return done.load() == count; }
};

// A lock for a few instructions (taking a copy of a pointer): threads that meet at it spin for
// that long instead of sleeping in the kernel, as a mutex would make them.
class SpinLock {
 public:
  void lock() {
    while (held_.exchange(true, std::memory_order_acquire)) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
  }
  void unlock() {
    held_.store(false, std::memory_order_release);
  }

 private:
  std::atomic<bool> held_{false};
};

// Workers started on first use and kept until the program ends. One loop at a time: `busy_` is
// set by the thread whose loop runs (a flag, not a mutex, so a nested call simply finds it set).
// The hand-over of a loop takes no mutex: workers spin on the loop counter for a while and only
// then sleep, and the caller wakes sleepers only when there are any. The caller waits for the
// jobs in progress, not for workers: one that woke late and has taken no index holds nothing up.
class Pool {
 public:
  ~Pool() {
    stop_.store(true);
    { std::lock_guard<std::mutex> lock(mutex_); }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  // Runs the loop on the calling thread and up to threads - 1 workers; false (nothing run) when
  // another loop holds the pool.
  bool run(const std::shared_ptr<Loop>& loop, int threads) {
    bool idle = false;
    if (!busy_.compare_exchange_strong(idle, true, std::memory_order_acquire)) return false;
    loop->helpers = threads - 1;
    while (static_cast<int>(workers_.size()) < loop->helpers) {
      const int id = static_cast<int>(workers_.size());
      workers_.emplace_back([this, id, seen = published_.load()] { work(id, seen); });
    }
    {
      std::lock_guard<SpinLock> hold(loopLock_);
      loop_ = loop;
    }
    published_.fetch_add(1);
    if (sleepers_.load() > 0) {
      // Taken and released so that no sleeper is between its check and its wait.
      { std::lock_guard<std::mutex> lock(mutex_); }
      wake_.notify_all();
    }
    loop->run();
    {
      std::lock_guard<SpinLock> hold(loopLock_);
      loop_.reset();  // late workers no longer take it
    }
    const auto done = [&] { return loop->complete(); };
    if (!SpinUntil(done)) {
      std::unique_lock<std::mutex> lock(mutex_);
      callerWaits_.store(true);
      finished_.wait(lock, done);
      callerWaits_.store(false);
    }
    busy_.store(false, std::memory_order_release);
    return true;
  }

 private:
  void work(int id, std::uint64_t seen) {
    const auto next = [&] { return stop_.load() || published_.load() != seen; };
    for (;;) {
      if (!SpinUntil(next)) {
        std::unique_lock<std::mutex> lock(mutex_);
        sleepers_.fetch_add(1);
        wake_.wait(lock, next);
        sleepers_.fetch_sub(1);
      }
      if (stop_.load()) return;
      seen = published_.load();
      std::shared_ptr<Loop> loop;
      {
        std::lock_guard<SpinLock> hold(loopLock_);
        loop = loop_;
      }
      if (!loop || id >= loop->helpers) continue;
      // The last job's end and the caller's decision to sleep are both sequentially consistent:
      // either the caller sees the loop complete or this thread sees it waiting.
      if (loop->run() && callerWaits_.load()) {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.notify_all();
      }
    }
  }

  std::atomic<bool> busy_{false};
  std::vector<std::thread> workers_;         // changed only by the thread that set busy_
  std::atomic<std::uint64_t> published_{0};  // loops handed over so far
  SpinLock loopLock_;                        // guards loop_
  std::shared_ptr<Loop> loop_;               // the loop being handed over
  std::atomic<int> sleepers_{0};             // workers asleep on wake_
  std::atomic<bool> callerWaits_{false};     // the caller asleep on finished_
  std::atomic<bool> stop_{false};
  std::mutex mutex_;  // for the sleeps only
  std::condition_variable wake_, finished_;
};

Pool& SharedPool() {
  static Pool pool;
  return pool;
}

// The threads of ParallelLanes: one pool hands the lanes to their threads, and each lane's loops
// run on a pool of its own, so that the lanes' loops never wait for one another.
Pool& LaneHandOff() {
  static Pool pool;
  return pool;
}

Pool& LanePool(int lane) {
  static Pool pools[kMaxLanes];
  return pools[lane];
}

// The pool and thread count of the lane the calling thread runs, if any.
thread_local Pool* t_lanePool = nullptr;
thread_local int t_laneThreads = 0;

// Makes the calling thread run a lane for its lifetime.
class LaneScope {
 public:
  LaneScope(Pool* pool, int threads) : pool_(t_lanePool), threads_(t_laneThreads) {
    t_lanePool = pool;
    t_laneThreads = threads;
  }
  ~LaneScope() {
    t_lanePool = pool_;
    t_laneThreads = threads_;
  }
  LaneScope(const LaneScope&) = delete;
  LaneScope& operator=(const LaneScope&) = delete;

 private:
  Pool* pool_;
  int threads_;
};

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
  Pool& pool = t_lanePool ? *t_lanePool : SharedPool();
  const int threads = std::min(t_lanePool ? t_laneThreads : ParallelThreads(), count);
  if (threads > 1) {
    auto loop = std::make_shared<Loop>();
    loop->job = &job;
    loop->count = count;
    if (pool.run(loop, threads)) return;
  }
  for (int i = 0; i < count; ++i) job(i);
}

void ParallelLanes(int lanes, const std::function<void(int)>& job) {
  if (lanes <= 0) return;
  const int threads = ParallelThreads();
  if (t_lanePool) {
    for (int i = 0; i < lanes; ++i) job(i);
    return;
  }
  if (lanes == 1 || lanes > kMaxLanes || threads < 2) {
    // One lane after the other on this thread, each with every thread for its loops.
    for (int i = 0; i < lanes; ++i) {
      LaneScope scope(&LanePool(0), threads);
      job(i);
    }
    return;
  }
  // Each lane its share of the threads; lane 0 also takes what the division leaves.
  const int share = std::max(threads / lanes, 1);
  const int first = std::max(threads - share * (lanes - 1), 1);
  const std::function<void(int)> lane = [&](int i) {
    LaneScope scope(&LanePool(i), i == 0 ? first : share);
    job(i);
  };
  auto loop = std::make_shared<Loop>();
  loop->job = &lane;
  loop->count = lanes;
  if (LaneHandOff().run(loop, lanes)) return;
  for (int i = 0; i < lanes; ++i) {
    LaneScope scope(&LanePool(0), threads);
    job(i);
  }
}

}  // namespace orvane::simc
