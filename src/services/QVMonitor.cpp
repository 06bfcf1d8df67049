/*
 * Keeps one connectivity monitor in the platform's state and forwards the static calls to it. The
 * constructor settles where the answer comes from, and checkStatus copies that source's latest
 * answer into the availability that isConnected reads.
 */
#include "services/QVMonitor.h"

#include "platform/runtime/Platform.h"
#include "platform/services/NetworkInfo.h"
#include "platform/services/UrlMonitor.h"

#include <stdexcept>

namespace com::quorvane::utils {

namespace {

struct MonitorState {
    platform::RefPtr<QVMonitor> service;
};

QVMonitor& service()
{
    MonitorState* s = platform::Platform::current().stateIfAny<MonitorState>();
    // Missing state and state without a monitor both mean that init has not run.
    if (!s || !s->service)
        throw std::logic_error("Service not initialized");
    return *s->service;
}

} // namespace

void QVMonitor::init(std::string_view url, bool)
{
    MonitorState& s = platform::Platform::current().state<MonitorState>();
    if (s.service)
        return;
    s.service = platform::make<QVMonitor>(url);
    s.service->ServiceMonitor::start();
    s.service->setPollInterval(ONE_SECOND);
}

// The qualifier reaches the base class's start; without it this static function would call itself
// without end.
void QVMonitor::start() { service().ServiceMonitor::start(); }

void QVMonitor::stop() { service().ServiceMonitor::stop(); }

bool QVMonitor::isConnected() { return service().available(); }

bool QVMonitor::initialized()
{
    MonitorState* s = platform::Platform::current().stateIfAny<MonitorState>();
    return s && s->service;
}

QVMonitor::QVMonitor(std::string_view url)
{
    // Leaving _monitor null tells checkStatus to ask the device.
    if (platform::NetworkInfo::isSupported())
        return;
    platform::HttpRequest request;
    request.url = std::string(url);
    // An answer slower than the poll would only overlap the next one.
    request.timeLimitMs = INTERVAL;
    _monitor = platform::make<platform::UrlMonitor>(std::move(request));
    _monitor->start();
    _monitor->setPollInterval(INTERVAL);
}

QVMonitor::~QVMonitor() = default;

void QVMonitor::checkStatus()
{
    // This check runs each second but the probe every five, so several checks in a row can repeat
    // one probe answer.
    setAvailable(_monitor ? _monitor->available() : platform::NetworkInfo::networkInfo().isConnected());
}

} // namespace com::quorvane::utils
