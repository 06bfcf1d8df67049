#pragma once
// The outcome of a file operation: success, or why it failed, in words fit for the trace.

#include <string>

namespace platform {

struct IoStatus {
    std::string error;

    [[nodiscard]] bool ok() const noexcept { return error.empty(); }
    explicit operator bool() const noexcept { return ok(); }
};

} // namespace platform
