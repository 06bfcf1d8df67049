/*
 * Sends each trace line to stderr, to a sink, to both or to neither, as the two settings say.
 */
#include "platform/core/Trace.h"

#include <cstdio>

namespace platform {

namespace {
bool s_stderr = false;
std::function<void(std::string_view)>& sink()
{
    static std::function<void(std::string_view)> s;
    return s;
}
} // namespace

void trace(std::string_view line)
{
    // A view need not end in a null character, so its length is passed along.
    if (s_stderr)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (sink())
        sink()(line);
}

void setTraceToStderr(bool on) { s_stderr = on; }
// An empty function removes the sink.
void setTraceSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

} // namespace platform
