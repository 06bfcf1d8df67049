#pragma once
// The debug trace: quiet unless switched on (`--trace`), and always kept for tests.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// Writes one line to the debug trace.
void trace(std::string_view line);

/// Where trace lines go: stderr when enabled, and to a test's sink when one is set.
void setTraceToStderr(bool on);
void setTraceSink(std::function<void(std::string_view)> sink);

} // namespace platform
