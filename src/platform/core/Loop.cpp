/*
 * Runs deferred work as single turns on one thread, choosing between the earliest timer and the
 * frame tick. Workers never touch the timer queue: they post under a mutex, and the loop's thread
 * turns each post into a timer that is due at once. `runDue`, `settle` and `advance` all drive
 * `runOne` and differ in how they treat the time limit. Errors derived from `std::exception` are
 * recorded, except a `FatalError`, which leaves the loop.
 */
#include "platform/core/Loop.h"

#include "platform/core/FatalError.h"
#include "platform/core/Trace.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace platform {

namespace {
Loop* s_current = nullptr;
}

// Loops nest: the newest becomes current, and its destructor puts the previous one back.
Loop::Loop(Clock& clock) : _clock(clock), _previous(s_current) { s_current = this; }

Loop::~Loop()
{
    if (s_current == this)
        s_current = _previous;
}

Loop& Loop::current()
{
    if (!s_current)
        throw std::logic_error("no platform is running");
    return *s_current;
}

Loop* Loop::currentOrNull() noexcept { return s_current; }

Loop::TimerId Loop::schedule(double delayMs, Object* owner, Task task)
{
    uint64_t seq = ++_seq;
    // A negative delay counts as zero.
    double due = now() + (delayMs > 0 ? delayMs : 0);
    queueAt(due, seq, Weak<Object>(owner), owner != nullptr, std::move(task));
    return seq;
}

void Loop::queueAt(double due, uint64_t seq, Weak<Object> owner, bool hasOwner, Task task)
{
    // The sequence number breaks ties in due time and keeps keys unique; `_byId` leads from an id
    // back to this key, so both maps must change together.
    _timers.emplace(std::pair{due, seq}, Timer{seq, std::move(owner), hasOwner, std::move(task)});
    _byId.emplace(seq, std::pair{due, seq});
}

void Loop::cancel(TimerId id)
{
    if (auto it = _byId.find(id); it != _byId.end()) {
        _timers.erase(it->second);
        _byId.erase(it);
    }
}

bool Loop::pending(TimerId id) const { return _byId.contains(id); }

Loop::TimerId Loop::expectFromWorker(Object* owner)
{
    std::lock_guard lock(_postMutex);
    TimerId id = ++_seq;
    _expected.emplace(id, std::pair{Weak<Object>(owner), owner != nullptr});
    ++_outstanding;
    return id;
}

void Loop::deliverFromWorker(TimerId slot, Task task)
{
    {
        std::lock_guard lock(_postMutex);
        _posted.emplace_back(slot, std::move(task));
        // Lowered under the same lock as the push, so whoever sees zero outstanding also finds
        // every task in `_posted`.
        --_outstanding;
    }
    _postArrived.notify_all();
    if (_wake)
        _wake();
}

void Loop::waitForWorkers()
{
    std::unique_lock lock(_postMutex);
    // Returns after 30 seconds even if deliveries are still outstanding.
    _postArrived.wait_for(lock, std::chrono::seconds(30), [&] { return _outstanding == 0; });
}

void Loop::drainWorkerPosts()
{
    std::deque<std::pair<TimerId, Task>> arrived;
    {
        std::lock_guard lock(_postMutex);
        arrived.swap(_posted);
    }
    for (auto& [slot, task] : arrived) {
        Weak<Object> owner;
        bool hasOwner = false;
        {
            std::lock_guard lock(_postMutex);
            if (auto it = _expected.find(slot); it != _expected.end()) {
                owner = it->second.first;
                hasOwner = it->second.second;
                _expected.erase(it);
            }
        }
        // A fresh sequence number puts the work behind timers already due at this moment and keeps
        // posts in order of arrival.
        queueAt(now(), ++_seq, std::move(owner), hasOwner, std::move(task));
    }
}

void Loop::setFrameHandler(std::function<void()> handler, std::function<bool()> wantsFrames)
{
    _frameHandler = std::move(handler);
    _wantsFrames = std::move(wantsFrames);
}

bool Loop::framesWanted() const { return _frameHandler && (_frameRequested || (_wantsFrames && _wantsFrames())); }

double Loop::nextDue() const
{
    double due = -1;
    if (!_timers.empty())
        due = _timers.begin()->first.first;
    if (framesWanted()) {
        double frame = _nextFrame < 0 ? now() : _nextFrame;
        if (due < 0 || frame < due)
            due = frame;
    }
    return due;
}

bool Loop::runOne(double limit)
{
    drainWorkerPosts();
    double timerDue = _timers.empty() ? -1 : _timers.begin()->first.first;
    bool frame = framesWanted();
    // A real clock may have moved past `limit` since the caller read it; without the clamp a first
    // frame would be held back.
    double frameDue = frame ? (_nextFrame < 0 ? std::min(now(), limit) : _nextFrame) : -1;
    if (!frame)
        _nextFrame = -1; // a still screen: the next frame starts the count afresh
    // On a tie the timer goes first.
    bool takeFrame = frame && frameDue <= limit && (timerDue < 0 || frameDue < timerDue);
    if (takeFrame) {
        // Cleared before the handler runs, so a request made during the frame survives for the
        // next one.
        _frameRequested = false;
        ++_frames;
        runTimed(_frameHandler, true);
        // A frame that took longer than its tick drops the ticks it missed: catching up on them
        // one by one would keep every timer and every tap waiting behind them.
        _nextFrame = std::max(frameDue + FRAME_MS, now());
        return true;
    }
    if (timerDue < 0 || timerDue > limit)
        return false;
    // Taken out of both maps before it runs, so the task may schedule or cancel freely, its own id
    // included.
    auto node = _timers.extract(_timers.begin());
    _byId.erase(node.mapped().seq);
    Timer& t = node.mapped();
    RefPtr<Object> owner = t.owner.strong(); // pinned while its work runs
    if (t.hasOwner && !owner)
        return true; // its owner is gone: the work is dropped
    runTimed(t.task, false);
    return true;
}

void Loop::runTimed(const Task& t, bool frame)
{
    if (!_turnObserver) {
        runGuarded(t);
        return;
    }
    double start = now();
    runGuarded(t);
    _turnObserver(start, now() - start, frame);
}

void Loop::runExternal(const Task& task) { runTimed(task, false); }

void Loop::runGuarded(const Task& t)
{
    try {
        t();
    } catch (const FatalError&) {
        throw;
    } catch (const std::exception& e) {
        reportUncaught(e.what());
    }
}

void Loop::reportUncaught(const std::string& what)
{
    trace("Error: uncaught: " + what);
    _uncaught.push_back(what);
    if (_rethrow)
        throw std::runtime_error("uncaught error in a turn: " + what);
}

int Loop::runDue()
{
    int ran = 0;
    // Read once: on a real clock, work that falls due during the run waits for the next call,
    // while on a virtual clock that stands still zero-delay chains run to their end.
    double limit = now();
    while (runOne(limit))
        ++ran;
    return ran;
}

void Loop::settle()
{
    waitForWorkers();
    while (runOne(now()))
        waitForWorkers();
}

void Loop::advance(double ms)
{
    auto* clock = dynamic_cast<VirtualClock*>(&_clock);
    if (!clock)
        throw std::logic_error("advance needs a virtual clock");
    double target = clock->now() + ms;
    for (;;) {
        waitForWorkers();
        drainWorkerPosts();
        double due = nextDue();
        if (due < 0 || due > target)
            break;
        // Each turn sees its own due time: from 0, `advance(20)` with a timer at 5 runs it at 5
        // and ends at 20. An overdue turn runs at the present time instead of setting the clock
        // back.
        if (due > clock->now())
            clock->set(due);
        runOne(clock->now());
    }
    clock->set(target);
}

} // namespace platform
