// Loops whose iterations are independent, on the threads of an established parallel runtime
// (its workers sleep while no loop has work): each index is run exactly once, by the calling
// thread or a worker, and the call returns when all are done. The
// caller keeps results in per-index slots and combines them in index order afterwards, so what it
// computes does not depend on the number of threads or on which thread ran an index.
#pragma once

#include <functional>

namespace orvane::simc {

// Threads a parallel loop uses: the processors this process may run on (its affinity mask, at
// most 32), or the count set by SetParallelThreads. At least 1.
int ParallelThreads();

// Sets the threads of later parallel loops (1 runs every loop on the calling thread); 0 or less
// restores the default. Tests use it to compare one thread with several.
void SetParallelThreads(int threads);

// Runs job(0) .. job(count - 1) spread over ParallelThreads() threads, the calling one included.
// The jobs must not touch each other's data and must not throw. A call from within a job or a
// lane runs its loop on its own thread; concurrent calls share the threads.
void ParallelFor(int count, const std::function<void(int)>& job);

// Runs job(0) .. job(lanes - 1) on up to maxThreads threads (and ParallelThreads()), the calling
// one included, each thread taking the next lane as it gets free, and returns when all are done.
// Calls with the same maxThreads (and ParallelThreads()) use the same threads, however many
// lanes they have.
// Parallel loops a lane starts run on the lane's thread. One after the other on the calling
// thread when there is a single thread or the call comes from within a job or a lane. The jobs
// must not touch each other's data and must not throw.
void ParallelLanes(int lanes, int maxThreads, const std::function<void(int)>& job);

}  // namespace orvane::simc
