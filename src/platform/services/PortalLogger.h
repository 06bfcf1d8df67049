#pragma once
// A portal's game-distribution logger: a game start, and custom log lines.

#include "platform/core/Object.h"

#include <string>
#include <string_view>

namespace platform {

class DisplayObject;

class PortalLogger : public Object {
public:
    PortalLogger(std::string_view gameId, std::string_view userId, DisplayObject* root, bool debug);

    void playGame();
    void customLog(std::string_view line);

private:
    std::string _gameId;
};

} // namespace platform
