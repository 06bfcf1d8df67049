#pragma once
// The run's web fetches: one worker thread drives every transfer, and each answer comes back on
// a later turn of the game thread. Nothing here blocks the loop.

#include "platform/core/Object.h"
#include "platform/services/HttpRequest.h"
#include "platform/services/HttpResponse.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace platform {

class Loop;

class HttpClient {
public:
    using Answer = std::function<void(HttpResponse& response)>;

    /// The client of the running platform.
    static HttpClient& current();
    /// Every device kind fetches from the web.
    [[nodiscard]] static bool isSupported() { return true; }
    /// Whether an address is one that may be fetched: http or https with a host.
    [[nodiscard]] static bool fetchable(std::string_view url);

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a fetch; `answer` runs on a later turn unless `owner` has died by then. An address
    /// that may not be fetched fails on the next turn without reaching the network.
    void fetch(HttpRequest request, Object* owner, Answer answer);

    /// A bound on every request's time limit: the longest any fetch of this run may take.
    void setTimeLimitCap(double ms) noexcept { _timeLimitCap = ms; }

private:
    struct Worker;
    void finish(uint64_t slot, HttpResponse& response);

    Loop& _loop;
    double _timeLimitCap = 15000;
    // Answers stay on the game thread: what they hold is counted without locks.
    std::map<uint64_t, Answer> _answers;
    std::unique_ptr<Worker> _worker;
};

} // namespace platform
