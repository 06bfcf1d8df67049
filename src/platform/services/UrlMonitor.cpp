#include "platform/services/UrlMonitor.h"

#include "platform/services/HttpClient.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr std::array<long, 5> ACCEPTED = {200, 202, 204, 205, 206};
// A probe needs no body; an answer that sends one anyway is not read far.
constexpr std::size_t PROBE_BYTES = 64 * 1024;

} // namespace

UrlMonitor::UrlMonitor(HttpRequest request) : _request(std::move(request))
{
    _request.method = HttpRequest::Method::Head;
    _request.maxBytes = std::min(_request.maxBytes, PROBE_BYTES);
}

void UrlMonitor::checkStatus()
{
    // A check that is still waiting answers for this one too.
    if (_asking)
        return;
    _asking = true;
    HttpClient::current().fetch(_request, this, [this](HttpResponse& response) {
        _asking = false;
        setAvailable(response.ok && std::ranges::find(ACCEPTED, response.status) != ACCEPTED.end());
    });
}

} // namespace platform
