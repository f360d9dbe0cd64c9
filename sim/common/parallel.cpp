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

// Set while this thread runs a job of a parallel loop (loops it starts run on this thread) or a
// lane (lanes it starts run on this thread, its loops on the pool).
thread_local bool t_inJob = false;
thread_local bool t_inLane = false;

// Marks the calling thread as running a job or a lane for its lifetime.
class JobScope {
 public:
  JobScope(bool job, bool lane) : job_(t_inJob), lane_(t_inLane) {
    t_inJob = job;
    t_inLane = lane;
  }
  ~JobScope() {
    t_inJob = job_;
    t_inLane = lane_;
  }
  JobScope(const JobScope&) = delete;
  JobScope& operator=(const JobScope&) = delete;

 private:
  bool job_, lane_;
};

// One parallel loop: indexes are handed out one at a time to whichever thread asks next. It is
// shared by the caller and the workers that took it, so a worker that comes late (all indexes
// gone) touches only the loop, never the caller's job.
struct Loop {
  const std::function<void(int)>* job = nullptr;
  int count = 0;
  int helpers = 0;     // workers that may take part
  bool lanes = false;  // the jobs are lanes: loops they start go to the pool
  std::atomic<int> joined{0};
  std::atomic<int> next{0};
  std::atomic<int> done{0};              // indexes whose job has returned
  std::atomic<bool> callerWaits{false};  // the caller sleeps until the last job is done

  // Runs indexes until none is left; true when this thread finished the last job.
  bool run() {
    int finished = 0;
    for (int i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
      {
        JobScope scope(!lanes, lanes || t_inLane);
        (*job)(i);
      }
      ++finished;
    }
    return finished > 0 && done.fetch_add(finished) + finished == count;
  }
  bool open() const { return next.load(std::memory_order_relaxed) < count; }
  bool complete() const { return done.load() == count; }
};

// A lock for a few instructions (looking through the open loops): threads that meet at it spin
// for that long instead of sleeping in the kernel, as a mutex would make them.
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

// Workers started on first use and kept until the program ends. Several loops may be open at
// once (those of concurrent callers, the lanes and the loops the lanes start): every worker takes
// part in whichever open loop still has indexes and room for it, so no thread idles while another
// loop has work. The hand-over of a loop takes no mutex: workers spin on the count of loops
// handed over for a while and only then sleep, and a caller wakes sleepers only when there are
// any. A caller waits for the jobs of its loop in progress, not for workers.
class Pool {
 public:
  ~Pool() {
    stop_.store(true);
    { std::lock_guard<std::mutex> lock(mutex_); }
    wake_.notify_all();
    std::lock_guard<std::mutex> hold(spawn_);
    for (std::thread& t : workers_) t.join();
  }

  // Runs the loop on the calling thread and up to threads - 1 workers; false (nothing run) when
  // too many loops are open.
  bool run(const std::shared_ptr<Loop>& loop, int threads) {
    loop->helpers = threads - 1;
    if (spawned_.load() < loop->helpers) Spawn(loop->helpers);
    int slot = -1;
    {
      std::lock_guard<SpinLock> hold(slotsLock_);
      for (int k = 0; k < kMaxLoops && slot < 0; ++k) {
        if (!slots_[k]) slot = k;
      }
      if (slot < 0) return false;
      slots_[slot] = loop;
    }
    published_.fetch_add(1);
    if (sleepers_.load() > 0) {
      // Taken and released so that no sleeper is between its check and its wait.
      { std::lock_guard<std::mutex> lock(mutex_); }
      wake_.notify_all();
    }
    loop->run();
    {
      std::lock_guard<SpinLock> hold(slotsLock_);
      slots_[slot].reset();  // late workers no longer take it
    }
    const auto done = [&] { return loop->complete(); };
    if (!SpinUntil(done)) {
      std::unique_lock<std::mutex> lock(mutex_);
      loop->callerWaits.store(true);
      finished_.wait(lock, done);
    }
    return true;
  }

 private:
  static constexpr int kMaxLoops = 16;

  void Spawn(int count) {
    std::lock_guard<std::mutex> hold(spawn_);
    while (static_cast<int>(workers_.size()) < count) {
      const int id = static_cast<int>(workers_.size());
      workers_.emplace_back([this, id] { work(id); });
    }
    spawned_.store(static_cast<int>(workers_.size()));
  }

  // An open loop with room for one more worker, looked for from the worker's own slot on.
  std::shared_ptr<Loop> Take(int id) {
    std::lock_guard<SpinLock> hold(slotsLock_);
    for (int k = 0; k < kMaxLoops; ++k) {
      const std::shared_ptr<Loop>& loop = slots_[(id + k) % kMaxLoops];
      if (loop && loop->open() && loop->joined.fetch_add(1) < loop->helpers) return loop;
    }
    return nullptr;
  }

  void work(int id) {
    for (;;) {
      const std::uint64_t seen = published_.load();
      if (stop_.load()) return;
      if (std::shared_ptr<Loop> loop = Take(id)) {
        // The last job's end and the caller's decision to sleep are both sequentially
        // consistent: either the caller sees the loop complete or this thread sees it waiting.
        if (loop->run() && loop->callerWaits.load()) {
          std::lock_guard<std::mutex> lock(mutex_);
          finished_.notify_all();
        }
        continue;
      }
      const auto next = [&] { return stop_.load() || published_.load() != seen; };
      if (!SpinUntil(next)) {
        std::unique_lock<std::mutex> lock(mutex_);
        sleepers_.fetch_add(1);
        wake_.wait(lock, next);
        sleepers_.fetch_sub(1);
      }
    }
  }

  std::mutex spawn_;  // guards workers_
  std::vector<std::thread> workers_;
  std::atomic<int> spawned_{0};
  SpinLock slotsLock_;                       // guards slots_
  std::shared_ptr<Loop> slots_[kMaxLoops];   // the open loops
  std::atomic<std::uint64_t> published_{0};  // loops handed over so far
  std::atomic<int> sleepers_{0};             // workers asleep on wake_
  std::atomic<bool> stop_{false};
  std::mutex mutex_;  // for the sleeps only
  std::condition_variable wake_, finished_;
};

Pool& SharedPool() {
  static Pool pool;
  return pool;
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

namespace {

// Runs the jobs as one loop of the pool; false (nothing run) when the pool has no room for it.
bool RunOnPool(int count, const std::function<void(int)>& job, int threads, bool lanes) {
  auto loop = std::make_shared<Loop>();
  loop->job = &job;
  loop->count = count;
  loop->lanes = lanes;
  return SharedPool().run(loop, threads);
}

}  // namespace

void ParallelFor(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  const int threads = std::min(ParallelThreads(), count);
  if (threads > 1 && !t_inJob && RunOnPool(count, job, threads, false)) return;
  for (int i = 0; i < count; ++i) job(i);
}

void ParallelLanes(int lanes, const std::function<void(int)>& job) {
  if (lanes <= 0) return;
  const int threads = std::min(ParallelThreads(), lanes);
  if (threads > 1 && !t_inJob && !t_inLane && RunOnPool(lanes, job, threads, true)) return;
  JobScope scope(t_inJob, true);
  for (int i = 0; i < lanes; ++i) job(i);
}

}  // namespace orvane::simc
