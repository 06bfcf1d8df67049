#pragma once
// One fetch: what to ask for and the bounds it must keep. Only http and https are fetched,
// redirects included.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct HttpRequest {
    enum class Method : uint8_t { Get, Head };

    std::string url;
    Method method = Method::Get;
    /// A longer body fails the fetch; the feed's servers are not trusted.
    std::size_t maxBytes = std::size_t(1) << 20;
    /// The whole fetch, redirects and body included.
    double timeLimitMs = 10000;
    /// Runs on the worker once the body has arrived (decoding, say); a throw fails the fetch.
    /// It is destroyed on the worker too, so it must hold nothing reference-counted.
    std::function<std::any(const std::vector<uint8_t>& body)> prepare;
};

} // namespace platform
