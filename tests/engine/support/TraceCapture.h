/*
 * Routes the platform's trace output into a vector for as long as the object lives, so tests can
 * count lines by prefix.
 */
#pragma once
// Keeps every trace line written while it lives.

#include "platform/core/Trace.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace enginetest {

class TraceCapture {
public:
    TraceCapture()
    {
        platform::setTraceSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // Sets an empty sink rather than the previous one, so ending one capture also stops another
    // still alive.
    ~TraceCapture() { platform::setTraceSink({}); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    [[nodiscard]] long count(std::string_view prefix) const
    {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    }

    std::vector<std::string> lines;
};

} // namespace enginetest
