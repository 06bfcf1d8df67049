#pragma once
// The progress map over the real registry on a headless stage with the GPU layer and the pixel
// canvas started: its pieces drawn in code as flat boxes of their art's sizes, its pictures flat
// colours (a stop's picture tells its level by its colour), and its sounds queued but not
// loaded, so that each one played leaves a trace line.

#include "game/registry/RegistryFixture.h"

#include "game/map/MapNew.h"

#include "engine/display/Engine.h"
#include "engine/display/GpuLayer.h"
#include "engine/particles/Pixelator.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuStage.h"
#include "platform/runtime/Fixture.h"

namespace maptest {

using Runequay::ENUM;
using Runequay::MapNew;

constexpr uint32_t ROAD = 0xFF3C5064;
constexpr uint32_t GREEN = 0xFF22B04A;
constexpr uint32_t YELLOW = 0xFFF2C81E;
constexpr uint32_t QUESTION = 0xFFB02CB0;
constexpr platform::Rectangle MARKER{0, 0, 110, 110};
constexpr platform::Rectangle QMARK{0, 0, 200, 260};
constexpr platform::Rectangle GO{1000, 650, 220, 96};

inline uint32_t pictureColor(unsigned level) { return 0xFF000000 | (level * 0x010203u & 0xFFFFFF); }

/// A box of that colour, or with `round` the disc that fills the box and leaves its corners clear.
inline const platform::Class& flatGraphic(const std::string& name, platform::Rectangle at, uint32_t color,
                                          bool round = false)
{
    if (const platform::Class* known = platform::ClassRegistry::global().find(name))
        return *known;
    return platform::ClassRegistry::global().add(
        name, &platform::Sprite::staticClass(),
        [at, color, round](const platform::Class& self, const platform::Value*) {
            auto s = platform::make<platform::Sprite>();
            s->graphics().beginFill(color & 0xFFFFFF);
            if (round)
                s->graphics().drawEllipse(at.x, at.y, at.width, at.height);
            else
                s->graphics().drawRect(at.x, at.y, at.width, at.height);
            platform::RefPtr<platform::Object> made(s);
            made->setObjectClass(self);
            return made;
        });
}

/// Answers a resize of the stage as the application does.
struct Resizer : platform::Object {
    void onResize(platform::Event&) { com::quorvane::display::Engine::resize(); }
};

struct MapFixture : registrytest::RegistryFixture {
    platform::Ref<platform::Sprite> game = platform::make<platform::Sprite>();
    platform::Ref<Resizer> resizer = platform::make<Resizer>();

    MapFixture()
    {
        auto& classes = platform::ClassRegistry::global();
        // The registry's own tests show a stand-in under the same name.
        classes.remove("regtest::MapNew");
        classes.add("Runequay::MapNew", &MapNew::staticClass(), platform::factoryFor<MapNew>());
        flatGraphic("Greenslide_GD", MARKER, GREEN, true);
        flatGraphic("Yellowslide_GD", MARKER, YELLOW, true);
        flatGraphic("Qmark_GD", QMARK, QUESTION, true);
        flatGraphic("Gobtn_GD", GO, 0xFF2060A0);
        flatGraphic("Contslide_GD", MARKER, 0xFFE0E0E0);

        assets.writePng("map/Map-bg.jpg", 1280, 960, 0xFF101828);
        assets.writePng("map/Map-slide.jpg", 528, 3464, ROAD);
        for (unsigned level : ENUM::SHOW_MAP_ON)
            assets.writePng("map/rest/Map-" + std::to_string(level) + ".jpg", 63, 96, pictureColor(level));
        for (const char* sound : {"snds/barebones/map_music.mp3", "snds/barebones/qmark_reveal.mp3", "snds/hudhit.mp3"})
            com::quorvane::utils::AssetManagerWrapper::enqueue(sound);
        com::quorvane::utils::AssetManagerWrapper::loadQueue({});

        platform.stage().addChild(*game);
        // The GPU layer starts under a game that has a size.
        game->graphics().beginFill(0);
        game->graphics().drawRect(0, 0, 10, 10);
        game->addChild(engine->engineView());
        com::quorvane::display::GpuLayer::init(*game, 1, false, false);
        com::quorvane::display::GpuLayer::loadGpuLayer();
        com::quorvane::particles::Pixelator::init(platform.stage());
        com::quorvane::particles::Pixelator::hide();
        platform.stage().addEventListener(platform::Event::RESIZE, resizer.operator->(), &Resizer::onResize);
        run(100);
        if (!com::quorvane::display::GpuLayer::initialized())
            throw std::runtime_error("the GPU layer did not start");
    }
    ~MapFixture() override
    {
        com::quorvane::particles::Pixelator::destroy();
        platform::ClassRegistry::global().remove("Runequay::MapNew");
    }

    /// Memory in the menu state for that displayed level, as after a launch.
    static void resumeAt(unsigned level)
    {
        platform::Record r;
        r["_currentLevel"] = platform::Value(level + 1);
        r["_levelReached"] = platform::Value(level + 1);
        ENUM::loadSavedState(platform::Value(r));
    }
    /// Plays into the room before the stop, then on to the stop through the map.
    MapNew& enterStop(int stop)
    {
        resumeAt(ENUM::SHOW_MAP_ON[std::size_t(stop)] - 1);
        ENUM::nextLevel(true);
        run(100);
        // The stand-in rooms are small; the view is scaled for the game's design instead.
        com::quorvane::display::Engine::resize(MapNew::DESIGN_SIZE, -1);
        return advance();
    }
    /// The next level, through the map when it is a stop; returns once the map shows.
    MapNew& advance()
    {
        ENUM::nextLevel();
        for (int ms = 0; ms < 200 && shown() != "MapNew"; ++ms)
            run(1);
        auto* map = dynamic_cast<MapNew*>(view->shownScreen());
        if (!map)
            throw std::runtime_error("the map did not show");
        return *map;
    }
    /// Runs the showing to its end; the time it took.
    double finish(MapNew& map)
    {
        double ms = 0;
        for (; ms < 5000 && map.phase() != MapNew::Phase::Ready; ms += 5)
            run(5);
        return ms;
    }
    [[nodiscard]] long played(const std::string& sound) const
    {
        return traces.count("Warning: sound '" + sound + "' has not been loaded");
    }
    [[nodiscard]] std::size_t onLayer() { return platform.gpu().root()->numChildren(); }
    static com::quorvane::Ventora::Item& control(MapNew& map, const char* graphic)
    {
        return *map.getItem(&platform::ClassRegistry::global().get(graphic));
    }
    void tap(const platform::DisplayObject& target) { platform::testing::tap(platform, target); }
    /// A finger put down, moved by `dy` in steps and lifted.
    void drag(double x, double y, double dy)
    {
        platform.pointerDown(x, y);
        for (int step = 1; step <= 4; ++step)
            platform.pointerMove(x, y + dy * step / 4);
        platform.pointerUp(x, y + dy);
        run(17);
    }
    /// The colour on the strip's picture at a design place in stop k's marker box, by default its middle.
    static uint32_t atStop(const MapNew& map, int k, platform::Point in = {55, 55})
    {
        const auto& g = map.strip()->geometry();
        platform::Point at = g.markerOnStrip(k);
        return map.strip()->picture().getPixel32(int(at.x + in.x / g.ratio.x), int(at.y + in.y / g.ratio.y));
    }
    static uint32_t atHidden(const MapNew& map, int j, platform::Point in = {100, 130})
    {
        const auto& g = map.strip()->geometry();
        platform::Point at = g.hiddenOnStrip(j);
        return map.strip()->picture().getPixel32(int(at.x + in.x / g.ratio.x), int(at.y + in.y / g.ratio.y));
    }
};

} // namespace maptest
