/*
 * Runs checkStatus() from two Loop timers: a single first check after start() and a repeating poll
 * that rearms itself. Both callbacks look at _running before they check.
 */
#include "platform/services/ServiceMonitor.h"

namespace platform {

ServiceMonitor::ServiceMonitor() = default;

ServiceMonitor::~ServiceMonitor()
{
    // The Loop may already be gone at shutdown; while it lives, callbacks holding this pointer
    // must be cancelled.
    if (Loop* loop = Loop::currentOrNull()) {
        loop->cancel(_first);
        loop->cancel(_timer);
    }
}

void ServiceMonitor::start()
{
    if (_running)
        return;
    _running = true;
    // The first check is a turn of its own, so that a new interval set right after leaves it be.
    _first = Loop::current().schedule(0, this, [this] {
        if (_running)
            checkStatus();
    });
    if (_pollInterval > 0)
        schedule(_pollInterval);
}

void ServiceMonitor::stop()
{
    _running = false;
    Loop::current().cancel(_first);
    Loop::current().cancel(_timer);
}

void ServiceMonitor::setPollInterval(double ms)
{
    _pollInterval = ms < 0 ? 0 : ms;
    if (!_running)
        return;
    if (_pollInterval > 0)
        schedule(_pollInterval);
    else
        Loop::current().cancel(_timer);
}

void ServiceMonitor::schedule(double delay)
{
    Loop& loop = Loop::current();
    // Dropping the pending poll first keeps at most one poll timer alive.
    loop.cancel(_timer);
    _timer = loop.schedule(delay, this, [this] { poll(); });
}

void ServiceMonitor::poll()
{
    if (!_running)
        return;
    // Rearmed before the check, so a checkStatus() that stops the monitor or changes the interval
    // has the last word.
    if (_pollInterval > 0)
        schedule(_pollInterval);
    checkStatus();
}

} // namespace platform
