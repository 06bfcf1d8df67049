/*
 * Records community requests on the current Portal and answers connect() with an event on a later
 * turn of the Loop. The other requests are recorded whether or not a connection was made.
 */
#include "platform/services/PortalCommunity.h"

#include "platform/core/Loop.h"
#include "platform/display/Sprite.h"
#include "platform/services/Portal.h"

namespace platform {

namespace {
void report(std::string operation, std::vector<std::string> args)
{
    Portal::current().record({"community", std::move(operation), std::move(args)});
}
} // namespace

void PortalCommunity::connect(DisplayObject* root, std::string_view apiId, std::string_view secret)
{
    report("connect", {root ? root->name() : "", std::string(apiId), std::string(secret)});
    // Reachability is read now, so a change before the scheduled turn does not alter this answer.
    bool reachable = Portal::current().communityReachable();
    Loop::current().schedule(0, this, [this, reachable] {
        // Both fields are set before the event goes out, because its listeners read them; success
        // also clears the error of an earlier attempt.
        _connected = reachable;
        _error = reachable ? "" : "no community service answers on this page";
        dispatchEvent(Event(std::string(MOVIE_CONNECTED)));
    });
}

void PortalCommunity::sendCustomEvent(std::string_view name) { report("customEvent", {std::string(name)}); }

void PortalCommunity::loadCustomLink(std::string_view name) { report("customLink", {std::string(name)}); }

void PortalCommunity::unlockMedal(std::string_view name) { report("unlockMedal", {std::string(name)}); }

Ref<Sprite> PortalCommunity::createMedalPopup()
{
    report("medalPopup", {});
    auto popup = make<Sprite>();
    popup->setName("medalPopup");
    return popup;
}

} // namespace platform
