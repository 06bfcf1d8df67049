// Runequay: options, then the platform, then the game.

#include "platform/display/GraphicLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <exception>
#include <iostream>
#include <variant>

namespace {

/// Parts of the art are state clips that would loop through their states: hold each on its first.
void holdStates(platform::DisplayObject& object)
{
    if (auto* clip = dynamic_cast<platform::MovieClip*>(&object))
        clip->gotoAndStop(1);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            holdStates(child);
}

/// Until the game's own screens exist, the program shows the first screen of the art, fitted to
/// the window's width.
void showFirstScreen(platform::Platform& p)
{
    auto names = p.graphics().classNames();
    if (names.empty())
        return;
    auto screen = p.graphics().create(names.front());
    holdStates(screen);
    p.stage().addChild(screen);
    auto fit = [&p, screen] {
        double scale = p.stage().stageWidth() / 1280.0;
        screen->setScaleX(scale);
        screen->setScaleY(scale);
        screen->setY((p.stage().stageHeight() - 960 * scale) / 2);
    };
    fit();
    p.stage().addEventListener(platform::Event::RESIZE, &p.stage(), [fit](platform::Event&) { fit(); });
}

} // namespace

int main(int argc, char** argv)
{
    auto parsed = platform::parseOptions(argc, argv, RQ_VERSION);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    try {
        platform::Platform p(std::get<platform::Options>(parsed), platform::Platform::Screen::Window);
        showFirstScreen(p);
        return p.run();
    } catch (const std::exception& e) {
        std::cerr << "runequay: " << e.what() << "\n";
        return 1;
    }
}
