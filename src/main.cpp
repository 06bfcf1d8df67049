// Runequay: options, then the platform, then the game.

#include "game/Game.h"
#include "game/shell/MobileMain.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <exception>
#include <iostream>
#include <variant>

int main(int argc, char** argv)
{
    auto parsed = platform::parseOptions(argc, argv, RQ_VERSION);
    // An int in the variant is an exit code: the run ends here, before the platform starts.
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    try {
        platform::Platform p(std::get<platform::Options>(parsed), platform::Platform::Screen::Window);
        Runequay::registerGameClasses();
        // Declared after p, so this reference is dropped before the platform is destroyed, on a
        // return as well as on a throw.
        auto app = platform::make<Runequay::MobileMain>(Runequay::gameParts());
        p.stage().addChild(*app);
        return p.run();
    } catch (const std::exception& e) {
        std::cerr << "runequay: " << e.what() << "\n";
        return 1;
    }
}
