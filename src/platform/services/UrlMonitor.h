#pragma once
// Whether a web address answers: each check asks for its head, and a success status (200, 202,
// 204, 205, 206) makes it available. Anything else, a failure or no answer in time, does not.

#include "platform/services/HttpRequest.h"
#include "platform/services/ServiceMonitor.h"

namespace platform {

class UrlMonitor : public ServiceMonitor {
public:
    explicit UrlMonitor(HttpRequest request);

    [[nodiscard]] const HttpRequest& urlRequest() const noexcept { return _request; }

protected:
    void checkStatus() override;

private:
    HttpRequest _request;
    bool _asking = false;
};

} // namespace platform
