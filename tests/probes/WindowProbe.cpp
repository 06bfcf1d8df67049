// Opens a real window with the test graphic and a focused input field, says where its button
// is, tells each text typed into the field, and exits when the button is clicked: the window
// test types and taps from outside, as a player would.

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/GraphicLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Platform.h"

#include <cstdio>
#include <exception>
#include <filesystem>

using namespace platform;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_probe ASSETS\n");
        return 2;
    }
    Options o;
    o.device = DeviceKind::Desktop;
    o.assetsDir = argv[1];
    o.dataDir = std::filesystem::temp_directory_path().string();
    try {
        Platform p(o, Platform::Screen::Window);
        auto probe = p.graphics().create("Probe_GD");
        // Drawn 1280 wide; scaled to the window's width, in proportion.
        const double scale = p.stage().stageWidth() / 1280.0;
        probe->setScaleX(scale);
        probe->setScaleY(scale);
        p.stage().addChild(probe);
        auto& button = *dynamic_cast<DisplayObjectContainer&>(*probe).getChildByName("okbtn");
        dynamic_cast<MovieClip&>(button).stop();
        Rectangle r = button.getBounds(nullptr);
        std::printf("button %d %d\n", int(r.x + r.width / 2), int(r.y + r.height / 2));
        std::fflush(stdout);
        auto field = make<TextField>();
        field->setType(TextFieldType::Input);
        p.stage().addChild(field);
        p.stage().setFocus(&field.get());
        field->addEventListener("change", &p.stage(), [&field](Event&) {
            std::printf("typed %s\n", field->text().c_str());
            std::fflush(stdout);
        });
        button.addEventListener("click", &p.stage(), [&p](Event&) {
            std::printf("clicked\n");
            std::fflush(stdout);
            p.device().exit();
        });
        int code = 0;
        p.loop().schedule(30000, nullptr, [&] { // nobody tapped: give up rather than hang the test
            code = 3;
            p.device().exit();
        });
        p.run();
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_probe: %s\n", e.what());
        return 1;
    }
}
