#pragma once
// What a fetch gave: a body with a 2xx status, or the reason it failed.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct HttpResponse {
    bool ok = false;
    /// The last response's status; 0 when none arrived.
    long status = 0;
    /// Why the fetch failed; empty when it succeeded.
    std::string error;
    std::vector<uint8_t> body;
    /// What the request's `prepare` made of the body.
    std::any prepared;

    [[nodiscard]] std::string text() const { return {body.begin(), body.end()}; }
};

} // namespace platform
