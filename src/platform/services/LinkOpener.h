#pragma once
// Opens outside links in the system's browser (or, for a store's own address, its store
// application), never through a shell. Only web and store addresses are opened. A headless run
// shows nobody a browser, so there every link is only recorded.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LinkOpener {
public:
    static constexpr std::string_view BLANK = "_blank";

    /// The opener of the running platform.
    static LinkOpener& current();
    /// Every device kind has a browser: the desktop's own, and the phones' (the same one here).
    [[nodiscard]] static bool isSupported() { return true; }
    /// Web addresses (http, https) and the phone stores' own addresses.
    [[nodiscard]] static bool openable(std::string_view url);

    LinkOpener();

    /// Opens the address in a new browser window named `window`; answers whether it was handed
    /// on. Any address that is not openable is refused and traced.
    bool open(std::string_view url, std::string_view window = BLANK);

    /// Every address handed on in this run, in order.
    [[nodiscard]] const std::vector<std::string>& opened() const noexcept { return _opened; }
    /// Whether links reach the system's browser, or are only recorded.
    [[nodiscard]] bool launches() const noexcept { return _launches; }

private:
    std::vector<std::string> _opened;
    const bool _launches;
};

} // namespace platform
