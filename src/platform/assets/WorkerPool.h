#pragma once
// A few threads that run jobs in the order they were posted.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class WorkerPool {
public:
    /// `atExit` runs on each thread as it ends, to free what libraries kept for that thread.
    explicit WorkerPool(int threads, std::function<void()> atExit = {});
    /// Runs the jobs already posted, then joins the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Jobs must not throw: nothing is there to catch it.
    void post(std::function<void()> job);

private:
    void work();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _closing = false;
    std::function<void()> _atExit;
    std::vector<std::thread> _threads;
};

} // namespace platform
