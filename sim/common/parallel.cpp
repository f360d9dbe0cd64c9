#include "sim/common/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace orvane::simc {

namespace {

constexpr int kMaxThreads = 32;

std::atomic<int> g_threads{0};

int AffinityThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  int n = 0;
  if (sched_getaffinity(0, sizeof set, &set) == 0) n = CPU_COUNT(&set);
  if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(n, 1, kMaxThreads);
}

// One parallel loop: indexes are handed out one at a time to whichever thread asks next.
struct Loop {
  const std::function<void(int)>* job = nullptr;
  int count = 0;
  std::atomic<int> next{0};
  int joined = 0;  // workers inside run(); guarded by the pool's mutex

  void run() {
    for (int i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) (*job)(i);
  }
};

// Workers started on first use and kept until the program ends. One loop at a time: `busy_` is
// set by the thread whose loop runs (a flag, not a mutex, so a nested call simply finds it set).
class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  // Runs the loop on the calling thread and up to threads - 1 workers; false (nothing run) when
  // another loop holds the pool.
  bool run(Loop& loop, int threads) {
    bool idle = false;
    if (!busy_.compare_exchange_strong(idle, true, std::memory_order_acquire)) return false;
    const int helpers = threads - 1;
    while (static_cast<int>(workers_.size()) < helpers) {
      const int id = static_cast<int>(workers_.size());
      workers_.emplace_back([this, id, seen = generation_] { work(id, seen); });
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      loop_ = &loop;
      helpers_ = helpers;
      ++generation_;
    }
    wake_.notify_all();
    loop.run();
    std::unique_lock<std::mutex> lock(mutex_);
    loop_ = nullptr;  // late workers no longer join
    finished_.wait(lock, [&] { return loop.joined == 0; });
    busy_.store(false, std::memory_order_release);
    return true;
  }

 private:
  void work(int id, std::uint64_t seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      Loop* loop = loop_;
      if (!loop || id >= helpers_) continue;
      ++loop->joined;
      lock.unlock();
      loop->run();
      lock.lock();
      if (--loop->joined == 0) finished_.notify_all();
    }
  }

  std::atomic<bool> busy_{false};
  std::vector<std::thread> workers_;  // changed only by the thread that set busy_
  std::mutex mutex_;                  // guards what follows
  std::condition_variable wake_, finished_;
  std::uint64_t generation_ = 0;
  Loop* loop_ = nullptr;
  int helpers_ = 0;
  bool stop_ = false;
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

void ParallelFor(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  const int threads = std::min(ParallelThreads(), count);
  Loop loop;
  loop.job = &job;
  loop.count = count;
  if (threads > 1 && SharedPool().run(loop, threads)) return;
  for (int i = 0; i < count; ++i) job(i);
}

}  // namespace orvane::simc
