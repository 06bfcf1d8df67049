/*
 * Makes an intro clickable and passes each click to the portal controller, which is looked up by
 * name at that moment. The constructor decides once whether there is a link at all; if so, it
 * listens for clicks until the DESTROY event, when both listeners are removed. The click handler
 * picks between the sponsor link and the custom one.
 */
#include "engine/display/Splash.h"

#include "engine/display/events/EngineEvent.h"
#include "platform/display/MouseEvent.h"

#include <stdexcept>
#include <string_view>

namespace com::quorvane::display {

using events::EngineEvent;
using platform::Value;

namespace {

/// The portal controller lives with the store and network services, which the engine may not
/// include: it is reached through its class by name.
void callPortal(std::string_view operation, std::initializer_list<Value> args)
{
    constexpr std::string_view name = "com.quorvane.utils::VersionController";
    // The lookup is repeated on every call, so the controller has to be registered before the
    // first click, not before the splash is built. A missing class and a missing method both end
    // in the same exception.
    const platform::Class* controller = platform::ClassRegistry::global().find(name);
    const platform::Class::StaticMethod* method = controller ? controller->findStaticMethod(operation) : nullptr;
    if (!method)
        throw std::logic_error("The splash needs " + std::string(name) + "." + std::string(operation) +
                               ", which is not registered");
    (*method)(std::span<const Value>(args.begin(), args.size()));
}

} // namespace

const platform::Class& Splash::staticClass()
{
    // Handed to the spine ready-made; there is no construction by class alone.
    static const platform::Class c("com.quorvane.display::Splash", &Intro::staticClass());
    return c;
}

Splash::Splash(const platform::Class* graphicsClass, std::optional<platform::Point> loc,
               std::optional<platform::Point> scale, bool link, std::optional<SplashLink> customLink)
    : Intro(graphicsClass, nullptr, loc, scale), _customLink(std::move(customLink))
{
    // With link false there is no hand cursor and no listener, so a custom link passed along is
    // stored but never opened.
    setButtonMode(link);
    if (!link)
        return;
    addEventListener(EngineEvent::DESTROY, this, &Splash::onDestroy);
    addLinkListener();
}

SplashLink Splash::createCustomLink(std::string link, std::string name, std::string group)
{
    return {std::move(link), std::move(name), std::move(group)};
}

void Splash::addLinkListener() { addEventListener(platform::MouseEvent::CLICK, this, &Splash::onClick); }

void Splash::removeLinkListener() { removeEventListener(platform::MouseEvent::CLICK, this, &Splash::onClick); }

void Splash::onDestroy(platform::Event&)
{
    // The handler takes itself off too, so it runs for one DESTROY event only.
    removeEventListener(EngineEvent::DESTROY, this, &Splash::onDestroy);
    removeLinkListener();
}

void Splash::onClick(platform::MouseEvent&)
{
    // Without a custom link the controller chooses the address and is told only where the click
    // came from.
    if (!_customLink) {
        callPortal("sponsorLink", {Value("Splash")});
        return;
    }
    callPortal("link", {Value(_customLink->link), Value(_customLink->name), Value(_customLink->group)});
    // The group is compared exactly, so "Developer" logs the extra metric after opening the link,
    // while "developer" would not.
    if (_customLink->group == "Developer")
        callPortal("logMetric", {Value("Links_Sum"), Value("Developer")});
}

} // namespace com::quorvane::display
