/*
 * Threads share one locked queue: `post` appends a job and wakes a thread, which takes the oldest
 * job and runs it with the lock released, so a slow job does not hold up the others.
 */
#include "platform/assets/WorkerPool.h"

#include <algorithm>

namespace platform {

WorkerPool::WorkerPool(int threads, std::function<void()> atExit) : _atExit(std::move(atExit))
{
    for (int i = 0; i < std::max(1, threads); ++i)
        _threads.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(_mutex);
        _closing = true;
    }
    _wake.notify_all();
    for (auto& t : _threads)
        t.join();
}

void WorkerPool::post(std::function<void()> job)
{
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void WorkerPool::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _closing || !_jobs.empty(); });
            // Closing alone does not end the loop: queued jobs are still taken, and a thread
            // leaves once none remain.
            if (_jobs.empty())
                break;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        job();
    }
    if (_atExit)
        _atExit();
}

} // namespace platform
