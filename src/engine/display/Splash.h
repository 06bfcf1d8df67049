#pragma once
// An intro without a skip button whose click opens the sponsor link, or a link of the
// application's choice, through the portal controller. A click does not end it.

#include "engine/display/Intro.h"
#include "engine/display/SplashLink.h"

#include <optional>

namespace com::quorvane::display {

class Splash : public Intro {
    PLATFORM_CLASS()
public:
    Splash(const platform::Class* graphicsClass, std::optional<platform::Point> loc = std::nullopt,
           std::optional<platform::Point> scale = std::nullopt, bool link = true,
           std::optional<SplashLink> customLink = std::nullopt);

    static SplashLink createCustomLink(std::string link, std::string name, std::string group);

protected:
    void addLinkListener();
    void removeLinkListener();

private:
    void onClick(platform::MouseEvent& e);
    void onDestroy(platform::Event& e);

    std::optional<SplashLink> _customLink;
};

} // namespace com::quorvane::display
