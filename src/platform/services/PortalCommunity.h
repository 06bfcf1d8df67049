#pragma once
// A portal's community API: a connection answered by "movieConnected", custom events, the
// portal's own named links, and medals.

#include "platform/core/EventDispatcher.h"

#include <string>
#include <string_view>

namespace platform {

class DisplayObject;
class Sprite;

class PortalCommunity : public EventDispatcher {
public:
    static constexpr std::string_view MOVIE_CONNECTED = "movieConnected";

    /// "movieConnected" follows on a later turn; `connected` and `error` then tell how it went.
    void connect(DisplayObject* root, std::string_view apiId, std::string_view secret);
    [[nodiscard]] bool connected() const noexcept { return _connected; }
    [[nodiscard]] const std::string& error() const noexcept { return _error; }

    void sendCustomEvent(std::string_view name);
    /// Opens the link that the portal keeps under that name.
    void loadCustomLink(std::string_view name);
    void unlockMedal(std::string_view name);
    /// The portal's medal announcement, to be put on the stage; the portal draws into it.
    [[nodiscard]] Ref<Sprite> createMedalPopup();

private:
    bool _connected = false;
    std::string _error;
};

} // namespace platform
