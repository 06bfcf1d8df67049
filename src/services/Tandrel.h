#pragma once
// The publisher's cross-promotion feed: one small remote XML document of keys and addresses,
// fetched once per run, whose pictures are fetched ahead and whose links open through link
// buttons. A feed that fails, is malformed or names anything but web and store addresses costs
// nothing but its own links: the buttons then open the primary sponsor link.

#include "engine/utils/StaticEvents.h"
#include "platform/core/EventDispatcher.h"
#include "platform/geom/Point.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class HttpImage;
} // namespace platform

namespace com::quorvane::utils {

class LinkButton;

/// Listener registrations before `init` are ignored. "complete" follows once the feed has arrived.
class Tandrel : public StaticEvents<Tandrel> {
public:
    Tandrel() = delete;

    /// Starts the feed once per run; later calls do nothing, also after a failure. The iOS store's
    /// document is fetched on iOS, the Android one everywhere else, the third store's never.
    /// The pictures named by `precache` are fetched once the feed has arrived.
    static void init(std::string_view andUrl, std::string_view iosUrl, std::string_view amzUrl,
                     std::vector<std::string> precache = {});

    /// Whether the feed document has arrived and parsed.
    [[nodiscard]] static bool initialized();
    /// Nothing before the feed arrived; else the key's address, empty when the feed lacks the key
    /// or names something other than a web or store address there.
    [[nodiscard]] static std::optional<std::string> getValue(std::string_view key);
    /// The one picture loader of the key for the run, placed at `loc` and added to `container`
    /// when one is given.
    static platform::Ref<platform::HttpImage> loadImage(platform::DisplayObjectContainer* container,
                                                        std::string_view value, platform::Point loc = {});
    /// The one link button of the key and the image's instance name for the run. The first call
    /// wraps `img` at `loc`; later ones hand back that button unchanged, `img` left alone.
    static platform::Ref<LinkButton> createLinkButton(platform::DisplayObjectContainer& container,
                                                      platform::DisplayObject& img, std::string_view value,
                                                      platform::Point loc = {});

private:
    friend StaticEvents<Tandrel>;
    [[nodiscard]] static platform::EventDispatcher* dispatcher();
};

} // namespace com::quorvane::utils
