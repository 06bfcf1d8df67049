/*
 * Records a logger's creation, game starts and log lines on the current Portal. The game id is
 * kept from construction and leads each record's arguments.
 */
#include "platform/services/PortalLogger.h"

#include "platform/display/DisplayObject.h"
#include "platform/services/Portal.h"

namespace platform {

PortalLogger::PortalLogger(std::string_view gameId, std::string_view userId, DisplayObject* root, bool debug)
    : _gameId(gameId)
{
    // A null root is allowed and is recorded as an empty name.
    Portal::current().record(
        {"logger", "create", {_gameId, std::string(userId), root ? root->name() : "", debug ? "true" : "false"}});
}

void PortalLogger::playGame() { Portal::current().record({"logger", "playGame", {_gameId}}); }

void PortalLogger::customLog(std::string_view line)
{
    Portal::current().record({"logger", "customLog", {_gameId, std::string(line)}});
}

} // namespace platform
