/*
 * Drives a whole application on a headless platform, from splash and intro through menu and game
 * and back to the menu. launch() builds it and logs, at the moment each event arrives, which
 * menus, HUD and view are in place, so one comparison checks the order of events and the state
 * they find. Time moves when a test calls advance() or tick(), which makes limits such as 550 ms
 * exact. Panel, Menu, Opening, SettingsPanel and GameHud are small screens handed to the
 * application as classes.
 */
#include "engine/Ventora/GameBase.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/QuestView.h"
#include "engine/display/Hud.h"
#include "engine/display/Intro.h"
#include "engine/display/Splash.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/support/SceneGraphics.h"
#include "engine/support/TestGraphics.h"

#include "platform/core/Loop.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using com::quorvane::display::Hud;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::Ventora::GameBase;
using com::quorvane::Ventora::QuestEngine;
using com::quorvane::Ventora::QuestView;
using Lines = std::vector<std::string>;

namespace {

/// A full-screen panel that ends with "destroy", as the menu does.
class Panel : public platform::Sprite {
public:
    // The filled rectangle also gives the panel its size, which launch() relies on when there is
    // no menu.
    Panel()
    {
        graphics().beginFill(0x334455);
        graphics().drawRect(0, 0, 1280, 720);
    }
    // Sends the event with the panel itself as its object. The panel does not leave its parent
    // here; that is left to whoever listens.
    void finish() { dispatchEvent(EngineEvent(EngineEvent::DESTROY, platform::Value(platform::RefPtr<Object>(this)))); }
};

// Has its own class object because menus() counts children by exact class.
class Menu : public Panel {
    PLATFORM_CLASS()
};

class Opening : public com::quorvane::display::Intro {
    PLATFORM_CLASS()
public:
    // A film of three frames, so the intro ends after two ticks.
    Opening() : Intro(&enginetest::filmGraphic("OpeningGD", 3), nullptr) {}
};

class SettingsPanel : public Panel {
    PLATFORM_CLASS()
};

class GameHud : public Hud {
    PLATFORM_CLASS()
public:
    GameHud() : Hud(&enginetest::graphicClass("GameHudGD", {"openbtn"}, 0), nullptr) {}
};

// In the platform's class tree the parent is Sprite: Panel is a plain C++ base without a class
// object of its own.
PLATFORM_DEFINE_CLASS(Menu, "test.app::Menu", platform::Sprite::staticClass())
PLATFORM_DEFINE_CLASS(Opening, "test.app::Opening", com::quorvane::display::Intro::staticClass())
PLATFORM_DEFINE_CLASS(SettingsPanel, "test.app::SettingsPanel", platform::Sprite::staticClass())
PLATFORM_DEFINE_CLASS(GameHud, "test.app::GameHud", Hud::staticClass())

struct GameBaseTest : ::testing::Test {
    // Declared first, so it exists before the other members are made and outlives them when the
    // fixture is torn down.
    platform::Platform platform{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};
    Lines log;
    platform::Ref<platform::Object> listener = platform::make<platform::Object>();
    platform::RefPtr<GameBase> app;

    /// Starts the application and writes what each of its events finds into the log.
    void launch(const platform::Class* menu, const platform::Class* hud,
                platform::RefPtr<com::quorvane::display::Splash> splash = nullptr,
                const platform::Class* intro = nullptr, const platform::Class* settings = nullptr)
    {
        // The constructor takes the settings before the HUD, unlike launch(), and both are plain
        // class pointers, so a mix-up would still compile.
        app = platform::make<GameBase>(menu, settings, hud, splash, intro);
        // The listeners must be on before the application joins the stage, or the first events
        // would go unlogged.
        for (auto type : {EngineEvent::INIT, EngineEvent::END_GAME, EngineEvent::DESTROY, EngineEvent::START})
            app->addEventListener(type, listener.operator->(),
                                  [this](platform::Event& e) { log.push_back(describe(e)); });
        // The GPU layer starts once the application has a size; without a menu a backdrop gives it one.
        if (!menu)
            app->addChild(*platform::make<Panel>());
        platform.stage().addChild(*app);
        platform.advance(1);
    }

    // Turns an event into a line such as "start_engine engine menus=1 hud". The word "engine" says
    // that the event names the application's current engine, and " ?" marks a different one.
    std::string describe(const platform::Event& e)
    {
        std::string line = e.type();
        if (e.type() == EngineEvent::START)
            startedAt = platform::Loop::current().now();
        // The destroy event is left out, as the object it carries is a panel and not the engine.
        if (e.type() == EngineEvent::INIT || e.type() == EngineEvent::END_GAME || e.type() == EngineEvent::START) {
            const auto& engine = static_cast<const EngineEvent&>(e).initiatingObject();
            line += engine.as<QuestEngine>() == app->engine() ? " engine" : " ?";
        }
        line += " menus=" + std::to_string(menus());
        line += app->hud() ? " hud" : "";
        // newView() is asked at this event alone because each call moves the mark it compares
        // with.
        if (e.type() == EngineEvent::END_GAME)
            line += newView() ? " new view" : " old view";
        return line;
    }
    int menus() const
    {
        int n = 0;
        for (std::size_t i = 0; i < app->numChildren(); ++i)
            n += &app->getChildAt(i).objectClass() == &Menu::staticClass();
        return n;
    }
    /// Whether the engine view shows a main view other than at the last look.
    bool newView()
    {
        platform::Sprite& engineView = app->engine()->engineView();
        // Anything but exactly one child of the right type gives null, which is reported as not
        // new and also clears the mark.
        auto* shown = engineView.numChildren() == 1 ? dynamic_cast<QuestView*>(&engineView.getChildAt(0)) : nullptr;
        bool fresh = shown && shown != lastView.get();
        // The weak reference remembers the view without keeping it alive.
        lastView = platform::Weak<QuestView>(shown);
        return fresh;
    }
    // Throws when there is no menu, so a test fails at the missing menu and not on a null pointer.
    Menu& menu() const
    {
        for (std::size_t i = 0; i < app->numChildren(); ++i)
            if (auto* m = dynamic_cast<Menu*>(&app->getChildAt(i)))
                return *m;
        throw std::runtime_error("no menu");
    }
    /// Turns of 1 ms until "start_engine" has been logged, at most a second.
    void advanceToStart()
    {
        // Stops when the latest line is the start. Running out of turns raises nothing here; the
        // caller's check of the log shows it.
        for (int i = 0; i < 1000 && (log.empty() || !log.back().starts_with("start_engine")); ++i)
            platform.advance(1);
    }

    platform::Weak<QuestView> lastView;
    double startedAt = 0;
};

} // namespace

TEST_F(GameBaseTest, ACycleGoesFromMenuToGameAndBack)
{
    launch(&Menu::staticClass(), &GameHud::staticClass());
    // Even the first cycle begins with end_engine, which puts the first view in place before the
    // menu is added.
    EXPECT_EQ(log, (Lines{"engine_init engine menus=0", "end_engine engine menus=0 new view"}));
    EXPECT_EQ(app->numChildren(), 2u);
    EXPECT_EQ(&app->getChildAt(0), &app->engine()->engineView()) << "the engine view first, the menu second";

    log.clear();
    menu().finish();
    EXPECT_EQ(log, (Lines{"destroy menus=1"})) << "the first Play waits for the GPU layer";
    advanceToStart();
    EXPECT_EQ(log.back(), "start_engine engine menus=1 hud");
    // Waits out what is left of 549 ms since the start event, whatever time has passed already.
    // The single millisecond that follows completes the 550.
    platform.advance(startedAt + 549 - platform::Loop::current().now());
    EXPECT_EQ(menus(), 1) << "the menu stays 550 ms";
    platform.advance(1);
    EXPECT_EQ(menus(), 0);

    Hud* first = app->hud();
    log.clear();
    first->dispatchEvent(EngineEvent(EngineEvent::END_GAME));
    // The event finds no menu yet. The menu is added after it, which is why the count below is
    // already 1.
    EXPECT_EQ(log, (Lines{"end_engine engine menus=0 new view"})) << "the old HUD gone, a new view in place";
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(menus(), 1);

    log.clear();
    menu().finish();
    // Both lines appear within the call to finish(), with no time advanced, and the menu is still
    // there when the game starts.
    EXPECT_EQ(log, (Lines{"destroy menus=1", "start_engine engine menus=1 hud"})) << "no wait at a later Play";
    EXPECT_NE(app->hud(), first);
}

TEST_F(GameBaseTest, WithoutMenuOrHudTheCycleStartsTheGameDirectly)
{
    launch(nullptr, nullptr);
    // The first start still has to wait, even with no menu to play from. The reset below needs no
    // time at all.
    advanceToStart();
    EXPECT_EQ(log, (Lines{"engine_init engine menus=0", "end_engine engine menus=0 new view",
                          "start_engine engine menus=0"}));
    log.clear();
    app->resetGame();
    EXPECT_EQ(log, (Lines{"end_engine engine menus=0 new view", "start_engine engine menus=0"}));
}

TEST_F(GameBaseTest, SplashAndIntroRunOneAfterTheOtherBeforeTheEngine)
{
    auto splash = platform::make<com::quorvane::display::Splash>(&enginetest::filmGraphic("SponsorGD", 30),
                                                                 std::nullopt, std::nullopt, false);
    launch(&Menu::staticClass(), nullptr, splash, &Opening::staticClass());
    EXPECT_EQ(splash->parent(), app.get());
    // The engine is not made until both films are over.
    EXPECT_EQ(app->engine(), nullptr);

    // The limit of 40 ticks leaves room for the 30 frames and keeps the loop from running on if
    // the splash never leaves.
    for (int i = 0; i < 40 && splash->parent(); ++i)
        platform.stage().tick();
    EXPECT_EQ(splash->anim().currentFrame(), 30);
    EXPECT_EQ(splash->parent(), nullptr) << "taken off at its last frame";
    ASSERT_EQ(app->numChildren(), 1u);
    auto& intro = dynamic_cast<Opening&>(app->getChildAt(0));
    EXPECT_EQ(&intro.objectClass(), &Opening::staticClass());
    EXPECT_EQ(app->engine(), nullptr);
    EXPECT_TRUE(log.empty());

    // The application lets go of the intro at its end, so this reference keeps it readable for the
    // check of its parent.
    platform::Ref<Opening> held(intro);
    platform.stage().tick();
    EXPECT_EQ(held->parent(), app.get());
    platform.stage().tick();
    EXPECT_EQ(held->parent(), nullptr) << "its third frame is its last";
    // The engine starts within the tick that removes the intro.
    EXPECT_EQ(log, (Lines{"engine_init engine menus=0", "end_engine engine menus=0 new view"}));
    EXPECT_EQ(menus(), 1);
}

TEST_F(GameBaseTest, TheMenuOpensTheSettingsAboveItUntilTheyClose)
{
    launch(&Menu::staticClass(), nullptr, nullptr, nullptr, &SettingsPanel::staticClass());
    log.clear();
    menu().dispatchEvent(EngineEvent(EngineEvent::OPEN_SETTINGS));
    // The settings come third, above the engine view and the menu.
    ASSERT_EQ(app->numChildren(), 3u);
    auto& settings = dynamic_cast<SettingsPanel&>(app->getChildAt(2));
    platform::Ref<SettingsPanel> held(settings);
    // Settings and menu close with the same event, so the application has to tell them apart: one
    // from the menu starts a game, this one must not.
    settings.finish();
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(menus(), 1);
    EXPECT_TRUE(log.empty()) << "closing the settings starts no game";
}

TEST(GameBaseClassTest, TheEngineClassMustBeAQuestEngine)
{
    platform::Platform p(platform::testing::fixtureOptions(), platform::Platform::Screen::Headless);
    EXPECT_EQ(&GameBase::DEFAULT_ENGINE(), &QuestEngine::staticClass());
    // The last argument is the engine class. A class that is not a QuestEngine is refused in the
    // constructor, before anything is put on a stage.
    EXPECT_THROW(platform::make<GameBase>(nullptr, nullptr, nullptr, nullptr, nullptr, &Menu::staticClass()),
                 std::logic_error);
}
