#pragma once
// The one thread's queue of turns: timers in order of due time and then of scheduling,
// frame ticks at 60 a second while anything wants frames, and work posted back by workers.
// Everything deferred has an owner and is dropped once that owner has died.

#include "platform/core/Clock.h"
#include "platform/core/Object.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Loop {
public:
    using Task = std::function<void()>;
    using TimerId = uint64_t;
    static constexpr double FRAME_MS = 1000.0 / 60.0;

    explicit Loop(Clock& clock);
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    /// The loop of the running platform; throws when none runs.
    static Loop& current();
    static Loop* currentOrNull() noexcept;

    [[nodiscard]] double now() const { return _clock.now(); }
    [[nodiscard]] Clock& clock() const noexcept { return _clock; }

    /// Runs `task` after `delayMs` (0: on the next turn) unless `owner` has died by then.
    TimerId schedule(double delayMs, Object* owner, Task task);
    void cancel(TimerId id);
    [[nodiscard]] bool pending(TimerId id) const;

    /// On the game thread: a slot for work that a worker will hand back for `owner`.
    [[nodiscard]] TimerId expectFromWorker(Object* owner);
    /// On any thread: the work for that slot. It runs on a later turn of the game thread.
    void deliverFromWorker(TimerId slot, Task task);
    /// Called from a worker's delivery so that a sleeping loop wakes up.
    void setWakeup(std::function<void()> wake) { _wake = std::move(wake); }
    /// Blocks until every expected delivery has arrived (virtual time treats loads as instant).
    void waitForWorkers();

    /// The frame tick: what each frame does (timelines, "enterFrame", drawing).
    void setFrameHandler(std::function<void()> handler, std::function<bool()> wantsFrames);
    /// Asks for at least one more frame even when nothing animates (a changed picture to draw).
    void requestFrame() noexcept { _frameRequested = true; }
    [[nodiscard]] uint64_t frameCount() const noexcept { return _frames; }

    /// When the next turn is due, or a negative number when nothing is waiting.
    [[nodiscard]] double nextDue() const;
    /// Runs every turn due by now, one after another. Returns how many ran.
    int runDue();
    /// With a virtual clock: moves time forward, running each turn at its own moment.
    void advance(double ms);
    /// Runs turns until nothing more is due at this moment (zero-delay chains included).
    void settle();

    /// Work that arrives from outside the queue (input) runs as a turn of its own, errors caught.
    void runExternal(const Task& task);

    /// Told of every turn: when it started and how long it took on the loop's clock, and whether
    /// it was a frame. For measuring; one observer at a time, none by default.
    using TurnObserver = std::function<void(double startMs, double ms, bool frame)>;
    void setTurnObserver(TurnObserver observer) { _turnObserver = std::move(observer); }

    /// An error that escaped a turn: traced, and kept for tests that fail on it.
    void reportUncaught(const std::string& what);
    [[nodiscard]] const std::vector<std::string>& uncaughtErrors() const noexcept { return _uncaught; }
    void clearUncaught() { _uncaught.clear(); }
    /// Under test an uncaught error throws out of the loop instead of being swallowed.
    void setRethrow(bool on) noexcept { _rethrow = on; }

private:
    /// Its due time is the key it is filed under.
    struct Timer {
        uint64_t seq;
        Weak<Object> owner;
        bool hasOwner;
        Task task;
    };
    bool runOne(double limit);
    void runGuarded(const Task& t);
    void runTimed(const Task& t, bool frame);
    [[nodiscard]] bool framesWanted() const;
    void drainWorkerPosts();
    void queueAt(double due, uint64_t seq, Weak<Object> owner, bool hasOwner, Task task);

    Clock& _clock;
    Loop* _previous;
    std::map<std::pair<double, uint64_t>, Timer> _timers;
    std::map<TimerId, std::pair<double, uint64_t>> _byId;
    uint64_t _seq = 0;
    std::function<void()> _frameHandler;
    std::function<bool()> _wantsFrames;
    bool _frameRequested = false;
    double _nextFrame = -1;
    uint64_t _frames = 0;
    std::mutex _postMutex;
    std::condition_variable _postArrived;
    std::map<TimerId, std::pair<Weak<Object>, bool>> _expected;
    std::size_t _outstanding = 0;
    std::deque<std::pair<TimerId, Task>> _posted;
    std::function<void()> _wake;
    TurnObserver _turnObserver;
    std::vector<std::string> _uncaught;
    bool _rethrow = false;
};

} // namespace platform
