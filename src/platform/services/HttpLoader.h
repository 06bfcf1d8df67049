#pragma once
// Loads a text document from a web address: "complete" with the text, or "ioError" with the
// reason. Each load replaces the one before, whose answer is then dropped.

#include "platform/core/EventDispatcher.h"
#include "platform/services/HttpRequest.h"

#include <string>
#include <string_view>

namespace platform {

class HttpLoader : public EventDispatcher {
public:
    static constexpr std::string_view IO_ERROR = "ioError";

    void load(HttpRequest request);
    /// Whether a load has been started and not yet answered.
    [[nodiscard]] bool loading() const noexcept { return _loading; }
    /// The text of the last completed load.
    [[nodiscard]] const std::string& data() const noexcept { return _data; }
    /// Why the last load failed.
    [[nodiscard]] const std::string& error() const noexcept { return _error; }

private:
    uint64_t _generation = 0;
    bool _loading = false;
    std::string _data;
    std::string _error;
};

} // namespace platform
