/*
 * Keeps one set of GameParts per Platform; install() fills it, replacing any earlier set, and
 * current() hands out a reference into it, so install() must come first.
 */
#include "game/shell/GameParts.h"

#include "platform/runtime/Platform.h"

#include <optional>
#include <stdexcept>

namespace Runequay {

namespace {

struct Installed {
    std::optional<GameParts> parts;
};

} // namespace

GameParts& GameParts::current()
{
    auto& slot = platform::Platform::current().state<Installed>().parts;
    if (!slot)
        throw std::logic_error("The game's parts were not installed: construct MobileMain first");
    return *slot;
}

void GameParts::install(GameParts parts) { platform::Platform::current().state<Installed>().parts = std::move(parts); }

} // namespace Runequay
