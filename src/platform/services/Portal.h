#pragma once
// The web portal around the game, if any: its page and the API object that the page offers.
// No code is ever loaded from a page: the API object is this platform's own. On the phones and
// the desktop the game is a local file on no portal; a host (or a test) can put it on a page.
// Every call made to a portal service is traced and kept, in order.

#include "platform/core/Ref.h"
#include "platform/services/PortalCall.h"
#include "platform/services/PortalPage.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PortalApi;

class Portal {
public:
    /// The portal of the running platform.
    static Portal& current();
    /// No device kind is a web page: the game finds itself on one only when a host says so.
    [[nodiscard]] static bool isSupported() { return false; }

    Portal();
    ~Portal();
    Portal(const Portal&) = delete;
    Portal& operator=(const Portal&) = delete;

    [[nodiscard]] const PortalPage& page() const noexcept { return _page; }
    void setPage(PortalPage page) { _page = std::move(page); }
    /// The API object that the page offers; null where the page offers none.
    [[nodiscard]] PortalApi* pageApi() const noexcept { return _api.get(); }
    void setPageApi(RefPtr<PortalApi> api);
    /// Whether the portal's community service answers a connection.
    [[nodiscard]] bool communityReachable() const noexcept { return _communityReachable; }
    void setCommunityReachable(bool on) noexcept { _communityReachable = on; }

    /// Calls a function of the page's script bridge; nothing answers on a page that has none.
    void callPage(std::string_view function);

    void record(PortalCall call);
    [[nodiscard]] const std::vector<PortalCall>& calls() const noexcept { return _calls; }

private:
    PortalPage _page;
    RefPtr<PortalApi> _api;
    bool _communityReachable = false;
    std::vector<PortalCall> _calls;
};

} // namespace platform
