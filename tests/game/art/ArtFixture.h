#pragma once
// The game's own baked art on a headless 1280 by 960 stage: a quest engine with its view and
// popup layer, the GPU layer and the pixel canvas, and the level rooms built from the table as
// the registry builds them. Rooms whose scene is not drawn yet get a clear one. With
// RQ_ART_SHOTS naming a folder, `shot` keeps pictures of the screen there to look at.

#include "game/GameOnStage.h"
#include "game/keypad/Keypad.h"
#include "game/registry/ENUM.h"
#include "game/registry/LevelTable.h"
#include "game/rooms/InteractiveScreenGpu.h"
#include "game/rooms/LevelRooms.h"

#include "engine/EngineClasses.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/QuestView.h"
#include "engine/display/GpuLayer.h"
#include "engine/particles/Pixelator.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/SaveSystem.h"
#include "platform/display/Bitmap.h"
#include "platform/display/GraphicLibrary.h"
#include "platform/display/ImageFile.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace arttest {

inline std::string text(const platform::Rectangle& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

/// Whether `r` lies within `within`, give or take `slack`.
inline bool inside(const platform::Rectangle& r, const platform::Rectangle& within, double slack)
{
    return r.x >= within.x - slack && r.y >= within.y - slack && r.right() <= within.right() + slack &&
           r.bottom() <= within.bottom() + slack;
}

inline std::filesystem::path appDir() { return std::filesystem::path(RQ_FONTS_DIR).parent_path(); }

struct ArtFixture : ::testing::Test {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "runequay-art-test";
    platform::Platform platform{options(data), platform::Platform::Screen::Headless};
    platform::Ref<com::quorvane::Ventora::QuestEngine> engine = platform::make<com::quorvane::Ventora::QuestEngine>();
    platform::Ref<com::quorvane::Ventora::QuestView> view = platform::make<com::quorvane::Ventora::QuestView>();
    platform::Ref<platform::Sprite> game = platform::make<platform::Sprite>();
    std::set<std::string> clearScenes;

    static platform::Options options(const std::filesystem::path& data)
    {
        platform::Options o = platform::testing::fixtureOptions(1280, 960);
        o.assetsDir = appDir().string();
        o.dataDir = data.string();
        o.trace = std::getenv("RQ_ART_TRACE") != nullptr;
        return o;
    }

    ArtFixture()
    {
        com::quorvane::registerEngineClasses();
        for (const Runequay::LevelRow& row : Runequay::LevelTable::rows())
            if (row.level > 0 && !platform::ClassRegistry::global().find(row.sceneGraphic())) {
                platform::ClassRegistry::global().add(row.sceneGraphic(), &platform::Sprite::staticClass(),
                                                      [](const platform::Class& self, const platform::Value*) {
                                                          // Clear, and as large as a drawn scene.
                                                          auto scene = platform::make<platform::Sprite>();
                                                          scene->graphics().beginFill(0, 0);
                                                          scene->graphics().drawRect(0, 0, 1280, 960);
                                                          scene->setObjectClass(self);
                                                          return platform::RefPtr<platform::Object>(scene);
                                                      });
                clearScenes.insert(row.sceneGraphic());
            }
        Runequay::LevelRooms::registerClasses();
        Runequay::Keypad::setBlankGraphics(&platform::ClassRegistry::global().get("Blank_GD"));
        com::quorvane::utils::AssetManagerWrapper::init(appDir());
        // Known but not loaded: played, each leaves a warning.
        for (const char* sound : {"keypad_click", "keypad_solve", "wrong_word", "hudhit", "bubblepop"})
            com::quorvane::utils::AssetManagerWrapper::enqueue("snds/" + std::string(sound) + ".mp3");
        gametest::putGameOnStage(platform.stage(), *game, *engine, *view);
        platform.advance(100);
        if (!com::quorvane::display::GpuLayer::initialized())
            throw std::runtime_error("the GPU layer did not start");
        com::quorvane::utils::SaveSystem::init("save.dat", {platform::Value(Runequay::ENUM::saveClass())});
    }

    ~ArtFixture() override
    {
        engine->destroyPopups();
        com::quorvane::particles::Pixelator::destroy();
        // Names are the process's: the other suites draw their own art under the same names.
        platform::ClassRegistry& registry = platform::ClassRegistry::global();
        for (const Runequay::LevelRow& row : Runequay::LevelTable::rows())
            if (row.level > 0) {
                registry.remove(Runequay::LevelRooms::roomPackage(row) + "::" + std::string(row.room));
                registry.remove(Runequay::LevelRooms::popupPackage(row) + "::" + row.keypadClass());
            }
        for (const std::string& name : platform.graphics().classNames())
            registry.remove(name);
        for (const std::string& name : clearScenes)
            registry.remove(name);
        std::filesystem::remove_all(data);
    }

    /// The first room without side content whose door is that one.
    static const Runequay::LevelRow& roomWithDoor(std::string_view door)
    {
        for (const Runequay::LevelRow& row : Runequay::LevelTable::rows())
            if (row.level > 0 && row.door == door && row.variant == Runequay::Variant::None)
                return row;
        throw std::runtime_error("no plain room has the door " + std::string(door));
    }

    /// The room of that level, shown as the registry shows it, over its background picture (or the
    /// sample room's, mirrored for a door on the left).
    Runequay::InteractiveScreenGpu& enter(const Runequay::LevelRow& row)
    {
        engine->destroyPopups();
        engine->loadScreen(&Runequay::LevelRooms::roomClass(row.level));
        platform.advance(20);
        auto& room = dynamic_cast<Runequay::InteractiveScreenGpu&>(*view->shownScreen());
        if (!room.background())
            showBackground(row);
        return room;
    }

    void showBackground(const Runequay::LevelRow& row)
    {
        std::filesystem::path own = appDir() / row.backgroundPath();
        bool mirrored = !std::filesystem::exists(own) && row.hotspot() == "Keypadleft_GD";
        platform::Ref<platform::BitmapData> picture =
            platform::loadImageFile(std::filesystem::exists(own) ? own : appDir() / "bgs/Sample.jpg");
        if (mirrored) {
            auto flipped = platform::make<platform::BitmapData>(picture->width(), picture->height(), false, 0);
            platform.drawToBitmap(*flipped, *platform::make<platform::Bitmap>(picture),
                                  platform::Matrix{-1, 0, 0, 1, double(picture->width()), 0});
            picture = flipped;
        }
        background = platform::make<platform::Bitmap>(picture);
        com::quorvane::display::GpuLayer::updateBg(background.get());
        com::quorvane::display::GpuLayer::resize();
    }

    void tap(const platform::DisplayObject& target)
    {
        platform::testing::tap(platform, target);
        platform.advance(1);
    }

    void shot(const std::string& name)
    {
        const char* folder = std::getenv("RQ_ART_SHOTS");
        if (!folder)
            return;
        std::filesystem::create_directories(folder);
        platform::savePngFile(*platform.screenshot(), std::filesystem::path(folder) / (name + ".png"));
    }

    platform::RefPtr<platform::Bitmap> background;
};

} // namespace arttest
