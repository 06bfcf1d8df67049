/*
 * Checks an address against a short list of schemes, records it, and hands it to `xdg-open` as a
 * separate process when the run's clock is real. `open` goes through `openable` first, so neither
 * the record nor the launcher sees a refused address.
 */
#include "platform/services/LinkOpener.h"

#include "platform/core/Loop.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Platform.h"
#include "platform/services/HttpClient.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// The stores' own schemes, which their applications open.
constexpr std::array<std::string_view, 3> STORE_SCHEMES{"market://", "itms-apps://", "amzn://"};

bool plainText(std::string_view url)
{
    // Spaces, control characters and bytes from 0x7F up fail, so a non-ASCII address must arrive
    // percent-encoded. An empty one passes here and falls to the scheme checks.
    return std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

void launch(const std::string& url)
{
    std::string program = "xdg-open";
    std::array<char*, 3> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        trace("Warning: cannot open a browser for " + url);
        return;
    }
    // A finished child stays a zombie until it is waited for; the detached thread does that
    // without blocking the caller.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

} // namespace

LinkOpener& LinkOpener::current() { return Platform::current().state<LinkOpener>(); }

LinkOpener::LinkOpener() : _launches(Loop::current().clock().isReal()) {}

bool LinkOpener::openable(std::string_view url)
{
    if (!plainText(url))
        return false;
    if (HttpClient::fetchable(url))
        return true;
    return std::any_of(STORE_SCHEMES.begin(), STORE_SCHEMES.end(),
                       [&](std::string_view s) { return url.size() > s.size() && url.starts_with(s); });
}

bool LinkOpener::open(std::string_view url, std::string_view window)
{
    if (!openable(url)) {
        trace("Warning: refused to open a link that is no web or store address: " + std::string(url));
        return false;
    }
    _opened.emplace_back(url);
    trace("Opening link (" + std::string(window) + "): " + std::string(url));
    if (_launches)
        launch(_opened.back());
    return true;
}

} // namespace platform
