/*
 * Sets up the registry with an engine, a stage, a counter and a save file, and records what it
 * does as lines of text. Registered classes stand in for the rooms, the map, the popup and the
 * final screen, so ENUM can bring them up without their real content. Those classes stay in the
 * global registry between tests and are made once, while the picture files, the engine and the
 * view are made for each test. A test calls ENUM, moves time on with run so that pictures load and
 * screens change, and then reads notes, shown, held or the saved record.
 */
#pragma once
// The registry over a headless engine: rooms named after the table's rows, each a scene with
// a door; a map that finishes when the test unloads it; the level-solved popup and the final
// screen as plain screens that note what they are told; the pictures of every level written
// into an asset folder of the test's own.

#include "game/registry/ENUM.h"
#include "game/registry/LevelTable.h"

#include "engine/EngineClasses.h"
#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/PopupExtension.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/QuestView.h"
#include "engine/display/CurrencyHud.h"
#include "engine/display/Screen.h"
#include "engine/support/ActorGraphics.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/TempAssetDir.h"
#include "engine/support/TestGraphics.h"
#include "engine/support/TraceCapture.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/SaveSystem.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace registrytest {

using com::quorvane::Ventora::InteractiveScreen;

// A static inside an inline function is one and the same list for each source file that includes
// this header. It outlives a single test, so the fixture empties it at the start.
inline std::vector<std::string>& notes()
{
    static std::vector<std::string> lines;
    return lines;
}

// Classes live in the global registry beyond the test that added them, so make runs only if the
// name is not found. The name has to be the one that make registers; otherwise the next lookup
// would miss and make would run again.
template <class Make> const platform::Class& once(std::string_view name, Make make)
{
    if (const platform::Class* c = platform::ClassRegistry::global().find(name))
        return *c;
    return make();
}

inline const platform::Class& doorGraphic()
{
    return once("test::Door_GD",
                []() -> const platform::Class& { return enginetest::actorGraphic("Door_GD", 2, {2}, 30); });
}

inline const platform::Class& sceneGraphic()
{
    return once("test::Scene_GD",
                []() -> const platform::Class& { return enginetest::graphicClass("Scene_GD", {"floor"}, 0); });
}

/// A room of the table: its scene and its closed door.
class Room : public InteractiveScreen {
public:
    // The listener is added in the constructor, so it is in place before the screen's creation is
    // announced.
    Room() : InteractiveScreen(&sceneGraphic()) { addEventListener("screen_create", this, &Room::onCreate); }

private:
    void onCreate(platform::Event&)
    {
        // One C++ type serves the rooms of the whole table, so the name in the note comes from the
        // registered class, for example "built TutorialRoom".
        notes().push_back("built " + objectClass().simpleName());
        createActor(&doorGraphic(), 1).setVisible(false);
    }
};

/// Stands for the progress map: it shows until the test unloads it.
class Map : public com::quorvane::display::Screen {
public:
    // The note is written on construction, so counting "map" tells how many maps were built,
    // whether shown or not.
    Map() : Screen(nullptr) { notes().push_back("map"); }
};

// The using line makes closePopup public, so a test can close the popup itself. The note about a
// solved level comes from the update method that the fixture adds to the class.
class WinLevel : public com::quorvane::Ventora::PopupExtension {
public:
    WinLevel() : PopupExtension(&enginetest::graphicClass("WinLevelPopup_GD", {"closebtn"}, 0)) {}
    using PopupExtension::closePopup;
};

class Finalscreen : public com::quorvane::display::Screen {
public:
    Finalscreen() : Screen(nullptr) { notes().push_back("final"); }
};

/// A counter that notes what it is asked to animate.
class Hud : public com::quorvane::display::CurrencyHud {
public:
    Hud() : CurrencyHud(&graphic(), nullptr) {}
    // Writes the value as it was passed, before the base class handles it. ENUM passes the change
    // and not the new sum, so a loss of 50 is noted as "hud -50".
    void updateCurrency(int value) override
    {
        notes().push_back("hud " + std::to_string(value));
        CurrencyHud::updateCurrency(value);
    }

private:
    // Builds by hand the named children of a counter: a button, and a panel that holds the text
    // field. The names must stay as they are if the counter looks them up.
    static const platform::Class& graphic()
    {
        return once("test::RegistryHud_GD", []() -> const platform::Class& {
            return platform::ClassRegistry::global().add("test::RegistryHud_GD", &platform::Sprite::staticClass(),
                                                         [](const platform::Class& self, const platform::Value*) {
                                                             auto hud = platform::make<platform::Sprite>();
                                                             hud->addChild(enginetest::box("openbtn", 0));
                                                             auto panel = platform::make<platform::Sprite>();
                                                             panel->setName("currencypanel");
                                                             auto text = platform::make<platform::TextField>();
                                                             text->setName("currencytxt");
                                                             panel->addChild(*text);
                                                             hud->addChild(*panel);
                                                             auto made = platform::RefPtr<platform::Object>(hud);
                                                             // The sprite was made as a plain Sprite, so it has
                                                             // to be told which registered class it belongs to.
                                                             made->setObjectClass(self);
                                                             return made;
                                                         });
        });
    }
};

// Registers T under the short name that ENUM's screens go by, with a prefix of its own. Capturing
// by reference is sound, since the lambda runs, if at all, before once returns.
template <class T> const platform::Class& screenClass(const std::string& name, const platform::Class& base)
{
    return once("regtest::" + name, [&]() -> const platform::Class& {
        return platform::ClassRegistry::global().add("regtest::" + name, &base, platform::factoryFor<T>());
    });
}

// Members are destroyed in reverse order, so the counter, view and engine references go before the
// platform, and the asset folder goes last. Keep that order when adding a member that needs one of
// the others.
struct RegistryFixture : ::testing::Test {
    enginetest::TempAssetDir assets;
    enginetest::HeadlessPlatform headless;
    platform::Platform& platform = headless.platform;
    enginetest::TraceCapture traces;
    platform::Ref<com::quorvane::Ventora::QuestEngine> engine = platform::make<com::quorvane::Ventora::QuestEngine>();
    platform::Ref<com::quorvane::Ventora::QuestView> view = platform::make<com::quorvane::Ventora::QuestView>();
    platform::RefPtr<Hud> hud;

    RegistryFixture()
    {
        notes().clear();
        com::quorvane::registerEngineClasses();
        // Pictures of 4 by 4 are enough, because the tests ask whether a picture is queued or held
        // and not what it shows.
        for (unsigned level : Runequay::ENUM::SHOW_MAP_ON)
            assets.writePng("map/rest/Map-" + std::to_string(level) + ".jpg", 4, 4);
        for (const char* picture : {"map/Map-bg.jpg", "map/Map-slide.jpg"})
            assets.writePng(picture, 4, 4);
        // On later tests the classes are found already registered, but the files must be written
        // again, as the folder belongs to one fixture.
        for (const Runequay::LevelRow& row : Runequay::LevelTable::rows()) {
            screenClass<Room>(std::string(row.room), InteractiveScreen::staticClass());
            assets.writePng(row.backgroundPath(), 4, 4);
            assets.writePng(row.solutionPath(), 4, 4);
        }
        screenClass<Map>("MapNew", com::quorvane::display::Screen::staticClass());
        once("regtest::WinLevel", []() -> const platform::Class& {
            // This class is put together by hand because it needs an update method before it is
            // registered. The method reads args[0] unchecked, so its caller has to pass at least
            // one value.
            auto c = std::make_unique<platform::Class>("regtest::WinLevel",
                                                       &com::quorvane::Ventora::PopupExtension::staticClass(),
                                                       platform::factoryFor<WinLevel>());
            c->addMethod("update", [](platform::Object&, std::span<const platform::Value> args) {
                notes().push_back("solved " + args[0].toText());
                return platform::Value();
            });
            return platform::ClassRegistry::global().add(std::move(c));
        });
        screenClass<Finalscreen>("Finalscreen", com::quorvane::display::Screen::staticClass());

        // The pictures are written before the asset manager is pointed at the folder. ENUM is
        // initialised before its class is handed to the save system, which stores the record under
        // that class.
        com::quorvane::utils::AssetManagerWrapper::init(assets.path());
        Runequay::ENUM::init();
        com::quorvane::utils::SaveSystem::init("save.dat", {platform::Value(Runequay::ENUM::saveClass())});
        platform.stage().addChild(engine->engineView());
        engine->init(*view);
        hud = platform::make<Hud>();
        // The counter has to be on the stage: once it is taken off its parent, changes of diamonds
        // no longer reach it.
        platform.stage().addChild(*hud);
    }

    void run(double ms) { platform.advance(ms); }
    // Gives the class name without its prefix, so it can be compared with the room name in the
    // table, and "none" while no screen is up.
    [[nodiscard]] std::string shown() const
    {
        auto* screen = view->shownScreen();
        return screen ? screen->objectClass().simpleName() : "none";
    }
    // Takes the bare name, such as "Map-bg" for map/Map-bg.jpg, and is true while the asset
    // manager has the picture.
    [[nodiscard]] static bool held(std::string_view picture)
    {
        return com::quorvane::utils::AssetManagerWrapper::getBitmapData(picture) != nullptr;
    }
    /// The record in the save file.
    [[nodiscard]] static platform::Value saved()
    {
        // The file value is kept in a local because record points into it; the result is copied
        // out before that local goes. No file record, or none for ENUM, gives an empty value.
        platform::Value file = com::quorvane::utils::SaveSystem::getSave();
        const platform::Value* record = file.isRecord() ? file.asRecord().find("Runequay::ENUM") : nullptr;
        return record ? *record : platform::Value();
    }
    // A missing record or key gives -1, which no test expects as a stored number.
    [[nodiscard]] static double savedField(std::string_view key)
    {
        platform::Value r = saved();
        const platform::Value* v = r.isRecord() ? r.asRecord().find(key) : nullptr;
        return v ? v->asNumber() : -1;
    }
};

} // namespace registrytest
