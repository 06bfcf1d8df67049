#pragma once
// A headless platform over the baked test graphics, and taps by instance name.

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/GraphicLibrary.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::testing {

inline Options fixtureOptions(int width = 1280, int height = 720)
{
    Options o;
    o.device = DeviceKind::Desktop;
    o.width = width;
    o.height = height;
    o.assetsDir = RQ_FIXTURE_ASSETS;
    o.dataDir = (std::filesystem::temp_directory_path() / "runequay-test").string();
    return o;
}

/// The object at a dotted path of instance names below `root` ("menu.playbtn").
inline DisplayObject& find(DisplayObject& root, std::string_view path)
{
    DisplayObject* at = &root;
    while (!path.empty()) {
        auto dot = path.find('.');
        std::string_view name = path.substr(0, dot);
        auto* container = dynamic_cast<DisplayObjectContainer*>(at);
        DisplayObject* next = container ? container->getChildByName(name) : nullptr;
        if (!next)
            throw std::runtime_error("nothing named '" + std::string(name) + "' in " + at->toString());
        at = next;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return *at;
}

/// Taps the middle of an object as a finger would: down and up at its place on the stage.
inline void tap(Platform& p, const DisplayObject& target)
{
    Rectangle r = target.getBounds(nullptr);
    double x = r.x + r.width / 2, y = r.y + r.height / 2;
    p.pointerDown(x, y);
    p.advance(50);
    p.pointerUp(x, y);
    p.advance(17);
}

} // namespace platform::testing
