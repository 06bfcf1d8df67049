// TEMPORARY: renders the HUD screens with the baked art for a look; removed before hand-over.
#include "HudGame.h"

#include "game/hud/WinLevel.h"
#include "platform/display/ImageFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace com::quorvane;

// Skips unless RQ_HUD_SHOTS names a directory, so an ordinary run writes no files. For each screen
// size one game walks through the screens, and a shot shows the state that the taps before it left
// behind.
TEST(HudShots, Render)
{
    const char* out = std::getenv("RQ_HUD_SHOTS");
    if (!out)
        GTEST_SKIP();
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 720}}) {
        hudtest::GameSetup setup;
        setup.width = w;
        setup.height = h;
        // Being set is enough, even to an empty value. The suffix "-gs" keeps these pictures from
        // overwriting those of a run without the variable.
        setup.gameServices = std::getenv("RQ_HUD_GS") != nullptr;
        setup.assets = std::filesystem::path(RQ_FONTS_DIR).parent_path().string();
        hudtest::HudGame game(setup);
        auto& p = game.p;
        if (platform::ClassRegistry::global().find("TutorialRoom_GD")) {
            auto bg = p.graphics().create("TutorialRoom_GD");
            dynamic_cast<platform::Sprite&>(*game.view->shownScreen()).addChild(bg);
        }
        game.hud->updateTxtDirectly("103");
        p.advance(500);
        std::string size = std::to_string(w) + "x" + std::to_string(h) + (setup.gameServices ? "-gs" : "");
        // Name and size make the file name, as in "hud-gain-960x720.png", so the two sizes do not
        // overwrite each other.
        auto shot = [&](const std::string& name) {
            platform::savePngFile(*p.screenshot(), std::filesystem::path(out) / (name + "-" + size + ".png"));
        };
        shot("hud");
        game.hud->updateCurrency(25);
        p.advance(350);
        shot("hud-gain");
        p.advance(3000);

        display::Hud::createSettings();
        p.advance(100);
        shot("menu");
        game.tapShown("settingsbtn");
        p.advance(100);
        shot("settings");
        game.tapShown("quitbtn");
        p.advance(100);
        shot("settings-reset");
        // These three taps undo the three steps above, so that the room is free again for the win
        // popup.
        game.tapShown("cancelbtn");
        game.tapShown("closebtn");
        game.tapShown("closebtn");
        p.advance(100);

        auto& room = dynamic_cast<Ventora::InteractiveScreen&>(*game.view->shownScreen());
        room.createPopup(&Runequay::WinLevel::staticClass(), false);
        p.advance(50);
        // The cast gives null when the popup is not open; the text is then left alone and the shot
        // still taken.
        if (auto* win =
                dynamic_cast<Runequay::WinLevel*>(game.engine->getPopupScreen(&Runequay::WinLevel::staticClass())))
            win->update(12);
        p.advance(300);
        shot("winlevel");
    }
}

} // namespace
