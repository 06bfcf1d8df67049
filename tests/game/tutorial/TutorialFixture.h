#pragma once
// The tutorial over the real registry on a headless phone: the art it names drawn in code under
// the same names (a door whose opening runs, a bubble of six frames, the cover and the green
// button), the pictures of levels 0 and 1 in an application folder of its own, a progress map
// that shows until the test finishes it, and a player signed in to the game service.

#include "game/GameOnStage.h"
#include "game/keypad/KeypadFixture.h"
#include "game/tutorial/TutorialClasses.h"

#include "engine/support/ActorGraphics.h"
#include "engine/support/HeadlessPlatform.h"
#include "platform/services/GameServicesSandbox.h"
#include "services/GameServicesWrapper.h"

#include <algorithm>

namespace tutorialtest {

using Runequay::ENUM;

/// Counts what stands in for the screens of other Parts.
struct Shown {
    int maps = 0;
    int winPopups = 0;
};
inline Shown& shownCount()
{
    static Shown count;
    return count;
}

class Map : public com::quorvane::display::Screen {
public:
    Map() : Screen(nullptr) { ++shownCount().maps; }
};

class WinLevel : public com::quorvane::Ventora::PopupExtension {
public:
    WinLevel()
        : PopupExtension(&gametest::graphic("TutorialTestWin_GD", [] {
              return platform::Ref<platform::DisplayObject>(*gametest::boxAt("closebtn", {0, 0, 80, 80}));
          }))
    {
        ++shownCount().winPopups;
    }
};

struct TutorialFixture : ::testing::Test {
    // Where the cover and the green button stand; the bubble keeps clear of both.
    static constexpr platform::Rectangle COVER{840, 400, 150, 180};
    static constexpr platform::Rectangle BUTTON{870, 440, 96, 96};
    static constexpr platform::Rectangle KEYPAD{878, 436, 88, 96};

    enginetest::TempAssetDir app;
    enginetest::HeadlessPlatform headless{platform::DeviceKind::Android};
    platform::Platform& platform = headless.platform;
    enginetest::TraceCapture traces;
    platform::Ref<com::quorvane::Ventora::QuestEngine> engine = platform::make<com::quorvane::Ventora::QuestEngine>();
    platform::Ref<com::quorvane::Ventora::QuestView> view = platform::make<com::quorvane::Ventora::QuestView>();
    platform::Ref<platform::Sprite> game = platform::make<platform::Sprite>();

    TutorialFixture()
    {
        shownCount() = {};
        // Stand-ins of the registry's own tests would make these simple names ambiguous.
        for (const char* other : {"regtest::TutorialRoom", "regtest::Orange", "regtest::MapNew", "regtest::WinLevel"})
            platform::ClassRegistry::global().remove(other);
        com::quorvane::registerEngineClasses();
        gametest::drawArt();
        gametest::clipGraphic("Winlevel6_GD", 2, {950, 321, 235.95, 368.7}, 2, true);
        gametest::clipGraphic("Tutorialbbl_GD", 6, {300, 110, 520, 140});
        gametest::clipGraphic("Tugrnbtn_GD", 2, BUTTON);
        // Where the keypad hangs in the rooms: inside what a wide screen shows, under the cover.
        gametest::graphic("Keypadhit_GD",
                          [] { return platform::Ref<platform::DisplayObject>(*gametest::boxAt("", KEYPAD)); });
        gametest::graphic("Tutorialcover_GD",
                          [] { return platform::Ref<platform::DisplayObject>(*gametest::boxAt("", COVER, 0x8A6A40)); });
        auto& registry = platform::ClassRegistry::global();
        registry.add("tutorialtest::MapNew", &com::quorvane::display::Screen::staticClass(),
                     platform::factoryFor<Map>());
        registry.add("tutorialtest::WinLevel", &com::quorvane::Ventora::PopupExtension::staticClass(),
                     platform::factoryFor<WinLevel>());
        Runequay::LevelRooms::registerClasses();
        Runequay::registerTutorialClasses();
        Runequay::Keypad::setBlankGraphics(&registry.get("Blank_GD"));

        for (unsigned level : {0u, 1u}) {
            app.writePng(Runequay::LevelTable::row(level).backgroundPath(), 64, 48);
            app.writePng(Runequay::LevelTable::row(level).solutionPath(), 70, 53);
        }
        app.writePng("map/rest/Map-1.jpg", 4, 4);
        com::quorvane::utils::AssetManagerWrapper::init(app.path());
        // Queued and never loaded: each sound played is a warning, not an error.
        for (const char* sound : {"level65_Greenbtn_f1234", "fireworks", "achievement_chime"})
            com::quorvane::utils::AssetManagerWrapper::enqueue("snds/" + std::string(sound) + ".mp3");
        for (const std::string& sound : gametest::keypadSounds())
            com::quorvane::utils::AssetManagerWrapper::enqueue("snds/" + sound + ".mp3");
        ENUM::init();
        com::quorvane::utils::SaveSystem::init("save.dat", {platform::Value(ENUM::saveClass())});

        gametest::putGameOnStage(platform.stage(), *game, *engine, *view);

        Runequay::GameServicesWrapper::init();
        platform.advance(1000);
        Runequay::GameServicesWrapper::signIn(false);
        platform.advance(100);
        platform::GameServicesSandbox::current().press("Sign in");
        platform.advance(1000);
    }
    ~TutorialFixture() override
    {
        engine->destroyPopups();
        auto& registry = platform::ClassRegistry::global();
        for (const Runequay::LevelRow& row : Runequay::LevelTable::rows())
            if (row.level > 0) {
                registry.remove(Runequay::LevelRooms::roomPackage(row) + "::" + std::string(row.room));
                registry.remove(Runequay::LevelRooms::popupPackage(row) + "::" + row.keypadClass());
            }
        for (const char* mine : {"Runequay::tutorial::TutorialRoom", "Runequay::tutorial::TutorialKeypad",
                                 "tutorialtest::MapNew", "tutorialtest::WinLevel"})
            registry.remove(mine);
        com::quorvane::particles::Pixelator::destroy();
    }

    /// Game start: the room of the level to resume, once its pictures are in.
    Runequay::InteractiveScreenGpu& start()
    {
        ENUM::nextLevel(true);
        platform.advance(100);
        return dynamic_cast<Runequay::InteractiveScreenGpu&>(*view->shownScreen());
    }
    void tap(const platform::DisplayObject& target)
    {
        platform::testing::tap(platform, target);
        platform.advance(1);
    }
    [[nodiscard]] std::string shown() const
    {
        auto* screen = view->shownScreen();
        return screen ? screen->objectClass().simpleName() : "none";
    }
    static const platform::Class& named(std::string_view name) { return platform::ClassRegistry::global().get(name); }
    static bool unlocked(std::string_view id)
    {
        const auto& all = platform::GameServicesSandbox::current().unlocked();
        return std::find(all.begin(), all.end(), id) != all.end();
    }
};

} // namespace tutorialtest
