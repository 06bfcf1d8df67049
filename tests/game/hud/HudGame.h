/*
 * Starts a whole game in one constructor and then lets a test play it by taps, keys and waits.
 * Classes and graphics are registered first, because later steps look them up by name; language,
 * assets and saved data follow, then the engine and its layers, the services, and last the room
 * and the HUD. Time moves only when the platform is advanced, so the acting helpers end with a
 * short advance that lets their effects arrive. Tests read the outcome from the display tree, the
 * trace lines and the sandboxes of the services.
 */
#pragma once
// A game in progress on a headless phone, as far as the HUD sees it: the real registry, a room
// shown in a quest engine scaled to the screen, the GPU layer, the busy animation, the network
// monitor, the rewarded videos and game services started, and the level HUD over it all. The
// graphics are drawn in code under the art's names; every sound is queued but never loaded, so
// that each one played leaves a trace line to count.

#include "game/hud/LevelHud.h"
#include "game/hud/RunequayAd.h"
#include "game/keypad/KeypadFixture.h" // the shop as a plain panel
#include "game/lang/English.h"
#include "game/panels/HintSettings.h"
#include "game/panels/LangSettings.h"
#include "game/registry/ENUM.h"
#include "game/shell/ShellClasses.h"
#include "game/shell/ShellGraphics.h"
#include "support/Shown.h"

#include "engine/EngineClasses.h"
#include "engine/Ventora/MobileQuestEngine.h"
#include "engine/Ventora/QuestView.h"
#include "engine/display/Engine.h"
#include "engine/display/GpuLayer.h"
#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/ext/Settings.h"
#include "engine/lexora/LangController.h"
#include "engine/support/TempAssetDir.h"
#include "engine/support/TraceCapture.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/AsyncLoader.h"
#include "engine/utils/SaveSystem.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Fixture.h"
#include "platform/services/GameServicesSandbox.h"
#include "platform/services/Mediation.h"
#include "platform/services/MediationSandbox.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/NetworkInfo.h"
#include "services/GameServicesWrapper.h"
#include "services/MobileAd.h"
#include "services/QVMonitor.h"
#include "services/ServiceSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace hudtest {

using testsupport::box;
using testsupport::clip;
using testsupport::holder;
using testsupport::text;

/// A room of the design size, so that the engine scales the view to the screen.
class Room : public com::quorvane::Ventora::InteractiveScreen {
public:
    Room() : InteractiveScreen(&shelltest::drawn("HudRoom_GD", 1280, 960)) {}
};

/// The panels that the in-game menu leads to and that others build.
class Elsewhere : public com::quorvane::ext::Settings {
public:
    Elsewhere() : Settings(&shelltest::drawn("HudElsewhere_GD", 1280, 960, {box("closebtn", {1100, 60, 112, 112})})) {}
};

inline void drawHudGraphics()
{
    shelltest::drawShellGraphics();
    // The part names are a contract with the code that looks them up: counter(), for one, reads
    // currencytxt inside currencypanel, so renaming a part here breaks its reader.
    shelltest::drawn("Hud_GD", 0, 0,
                     {holder("currencypanel", {15, 15, 218, 56}, "currencytxt"), box("openbtn", {15, 719, 96, 96}),
                      box("freebtn", {1169, 724, 96, 96}), text("feedbacktxt", {600, 430, 80, 60}),
                      text("lvltxt", {130, 770, 300, 30}), box("backbtn", {130, 719, 88, 44}),
                      box("nextbtn", {230, 719, 88, 44})});
    shelltest::drawn("Diamond_GD", 40, 36);
    shelltest::drawn("Puwinlevel_GD", 1280, 960,
                     {text("txt", {360, 230, 560, 60}), clip("watchbtn", {450, 440, 380, 100}),
                      clip("closebtn", {510, 572, 260, 92})});
    std::vector<testsupport::Part> menu{box("closebtn", {650, 614, 318, 92}), box("watchbtn", {312, 268, 318, 96}),
                                        box("unlimitedbtn", {650, 268, 318, 96}), box("morebtn", {312, 614, 318, 92})};
    for (const char* name : {"mainmenubtn", "settingsbtn", "levelselectbtn"})
        menu.push_back(box(name, {0, 408, 101.5, 101.5}));
    menu.push_back(clip("gameservicebtn", {659.8, 408, 101.5, 101.5}));
    for (const char* name :
         {"closetxt", "moregamestxt", "mainmenutxt", "settingstxt", "levelselecttxt", "gameservicetxt"})
        menu.push_back(text(name, {0, 520, 140, 56}));
    shelltest::drawn("PreSettings_GD", 1280, 960, std::move(menu));
    // restorebtn and gameservicebtn lie on the same rectangle, as do their texts, so a tap there
    // can reach only one of the two.
    shelltest::drawn("Settings_GD", 1280, 960,
                     {clip("musicb", {756, 270, 164, 88}), clip("sfxb", {756, 372, 164, 88}),
                      box("closebtn", {505, 606, 270, 92}), box("quitbtn", {362, 494, 270, 92}),
                      box("restorebtn", {648, 494, 270, 92}), box("gameservicebtn", {648, 494, 270, 92}),
                      text("musictxt", {470, 300, 290, 40}), text("sfxtxt", {470, 400, 290, 40}),
                      text("closetxt", {590, 630, 180, 40}), text("restarttxt", {440, 520, 180, 40}),
                      text("restoretxt", {700, 520, 180, 40}), text("gameservicetxt", {700, 520, 180, 40})});
}

// Finds or adds. The registry is global and outlives a HudGame, so the second game in a process
// gets the class that the first one added, and the base and factory given then are ignored.
inline const platform::Class& classOf(const std::string& name, const platform::Class& base,
                                      platform::Class::Factory factory)
{
    if (const platform::Class* c = platform::ClassRegistry::global().find(name))
        return *c;
    return platform::ClassRegistry::global().add(name, &base, std::move(factory));
}

/// Hears the answers of the video wrapper.
struct Answers : platform::Object {
    // Event types in the order they arrived, so a test can check both which answers came and how
    // many.
    std::vector<std::string> heard;
    void hear(platform::Event& e) { heard.push_back(e.type()); }
    // Nothing is heard before this call. Only COMPLETE and ERROR are recorded.
    void listen()
    {
        Runequay::RunequayAd::addEventListener(Runequay::RunequayAd::COMPLETE, this, &Answers::hear);
        Runequay::RunequayAd::addEventListener(Runequay::RunequayAd::ERROR, this, &Answers::hear);
    }
};

// The defaults describe an Android phone with a 1280 by 720 screen and game services off. A test
// changes just the fields it cares about.
struct GameSetup {
    platform::DeviceKind kind = platform::DeviceKind::Android;
    int width = 1280;
    int height = 720;
    bool gameServices = false;
    // Sets the sandbox's state only; the wrapper is started by gameServices, so a signed-in player
    // without it is one the game never asks about.
    bool signedIn = false;
    /// How long game services take to answer; 0 for the service's own pace.
    double gameServicesLatency = 0;
    // Folder handed to the platform as its assets; when empty, the platform's option keeps its
    // default.
    std::string assets;
};

// The order of the members matters, as they are built from top to bottom and destroyed in reverse.
// The platform reads the path of storage, and the display objects are made once the platform
// exists and let go before it ends.
struct HudGame {

    // The asset manager reads from this folder, while storage holds the platform's own data, so
    // assets and saved games do not mix.
    enginetest::TempAssetDir files;
    enginetest::TempAssetDir storage;
    platform::Platform p;
    enginetest::TraceCapture traces;
    platform::Ref<com::quorvane::Ventora::MobileQuestEngine> engine =
        platform::make<com::quorvane::Ventora::MobileQuestEngine>();
    platform::Ref<com::quorvane::Ventora::QuestView> view = platform::make<com::quorvane::Ventora::QuestView>();
    platform::Ref<platform::Sprite> game = platform::make<platform::Sprite>();
    platform::RefPtr<Runequay::LevelHud> hud;
    // Set by the engine's end-of-game callback, which the HUD's END_GAME event reaches through the
    // engine.
    bool ended = false;

    explicit HudGame(GameSetup setup = {}) : p(options(setup, storage), platform::Platform::Screen::Headless)
    {
        using namespace com::quorvane;
        using display::events::EngineEvent;
        registerEngineClasses();
        Runequay::registerShellClasses();
        drawHudGraphics();
        auto& registry = platform::ClassRegistry::global();
        for (const platform::Class* c :
             {&Runequay::LevelHud::staticClass(), &Runequay::HintSettings::staticClass(),
              &Runequay::LangSettings::staticClass(), &gametest::Purchasescreen::staticClass()})
            registry.addStatic(*c);
        // One C++ class under two registered names, so a test can tell by the class which of the
        // two panels was opened.
        for (const char* name : {"hudtest::Moregamesscreen", "hudtest::Levelselect"})
            classOf(name, ext::Settings::staticClass(), platform::factoryFor<Elsewhere>());

        lexora::LangController::setLang(&Runequay::langs::English::staticClass(), false);
        utils::AssetManagerWrapper::init(files.path());
        for (const char* sound : {"hudhit", "bubblepop", "add_diamonds", "diamond_increase"})
            utils::AssetManagerWrapper::enqueue(std::string("snds/") + sound + ".mp3");
        Runequay::ENUM::init();
        // After ENUM::init, since the save system is given the class that ENUM supplies.
        utils::SaveSystem::init("save.dat", {platform::Value(Runequay::ENUM::saveClass())});

        // The application turns a phone to landscape, as it does at its start.
        if (setup.kind != platform::DeviceKind::Desktop)
            p.device().setStageOrientation("rotatedRight");
        // The game goes on the stage before the HUD is added further down, and so lies beneath it.
        p.stage().addChild(*game);
        game->addChild(engine->engineView());
        engine->init(*view);
        engine->setEndGame([this] { ended = true; });
        display::GpuLayer::init(*game, 1, false, false);
        display::GpuLayer::loadGpuLayer();
        utils::AsyncLoader::init(registry.get("AsyncLoader_GD"), p.stage());
        // Sign-in and latency are set before the wrapper starts, so its first request already
        // meets them.
        if (setup.signedIn)
            platform::GameServicesSandbox::current().setSignedIn(true);
        if (setup.gameServicesLatency > 0)
            platform::GameServicesSandbox::current().setLatency(setup.gameServicesLatency);
        if (setup.gameServices)
            Runequay::GameServicesWrapper::init();
        // A desktop would probe the address over the network: there the monitor stays unstarted.
        if (setup.kind != platform::DeviceKind::Desktop)
            utils::QVMonitor::init("https://www.example.com/");
        MobileAd::init({MobileAd::ironSourceInit(utils::settings::AD_APP_KEY_ANDROID, utils::settings::AD_APP_KEY_IOS,
                                                 std::vector<std::string>{"rewardedvideo"})});
        // Room declares no platform class of its own, so the factory sets the registered one on
        // the new object. Without that the screen would not report the class it was loaded as.
        engine->loadScreen(&classOf("hudtest::Room", Ventora::InteractiveScreen::staticClass(),
                                    [](const platform::Class& self, const platform::Value*) {
                                        auto room = platform::make<Room>();
                                        room->setObjectClass(self);
                                        return platform::RefPtr<platform::Object>(room);
                                    }));
        p.advance(20);
        // Lays out the room, which is on show by now. The second call below repeats it once the
        // HUD is on the stage as well.
        display::Engine::resize();

        hud = platform::make<Runequay::LevelHud>();
        // As the application base does: a HUD that ends the game ends the engine.
        hud->addEventListener(EngineEvent::END_GAME, static_cast<display::Engine*>(engine.operator->()),
                              &display::Engine::onEndGame);
        p.stage().addChild(*hud);
        display::GpuLayer::toFront(*hud);
        display::Engine::resize();
        // Puts the stored diamonds on the counter at once, so that counter() starts from the real
        // amount.
        hud->updateTxtDirectly(std::to_string(Runequay::ENUM::diamonds()));
        p.advance(1000); // the first video arrives, game services are ready
    }
    ~HudGame()
    {
        // The body of a destructor runs while the members still exist, so the HUD and the popups
        // are taken down with the platform and the engine in place.
        if (hud)
            hud->destroy();
        engine->destroyPopups();
    }
    // The engine's callback holds this object's address, so a copy would leave it reporting to the
    // wrong game.
    HudGame(const HudGame&) = delete;
    HudGame& operator=(const HudGame&) = delete;

    // Static, because it runs in the initializer list to build the platform: storage is already
    // there at that point, most other members are not.
    static platform::Options options(const GameSetup& setup, const enginetest::TempAssetDir& storage)
    {
        platform::Options o = platform::testing::fixtureOptions(setup.width, setup.height);
        o.device = setup.kind;
        o.dataDir = storage.path().string();
        if (!setup.assets.empty())
            o.assetsDir = setup.assets;
        return o;
    }

    void run(double ms) { p.advance(ms); }
    // The extra millisecond gives the game a turn, so the effect of the key can be checked right
    // after the call.
    void back()
    {
        p.key(platform::Device::BACK_KEY);
        p.advance(1);
    }
    void tap(const platform::DisplayObject& target)
    {
        platform::testing::tap(p, target);
        p.advance(1);
    }
    /// The first shown object of that name, from the top of the stage down; null when none.
    platform::DisplayObject* shown(const std::string& name) { return testsupport::findShown(p.stage(), name); }
    void tapShown(const std::string& name)
    {
        // Throws with the name, so that a missing button fails the test instead of passing as a
        // tap on nothing.
        platform::DisplayObject* found = shown(name);
        if (!found)
            throw std::runtime_error("nothing named '" + name + "' is shown");
        tap(*found);
    }
    template <class T> T* find() { return findIn<T>(p.stage()); }
    // The busy animation counts as running for as long as its loader is on the stage.
    [[nodiscard]] bool busy() { return find<com::quorvane::utils::AsyncLoader>() != nullptr; }
    // What the player reads on the HUD, which is not the same as the stored ENUM::diamonds():
    // comparing the two shows whether the counter has caught up. It needs the HUD to exist.
    [[nodiscard]] std::string counter() const
    {
        return dynamic_cast<platform::TextField&>(
                   *dynamic_cast<platform::DisplayObjectContainer&>(hud->currencyPanel()).getChildByName("currencytxt"))
            .text();
    }
    // Counts from the start of the game. To judge a single action, take the count before it and
    // compare: 3 before and 4 after is one sound played.
    [[nodiscard]] long played(const std::string& sound) const
    {
        return traces.count("Warning: sound '" + sound + "' has not been loaded");
    }

    static platform::MediationSandbox& ads() { return platform::Mediation::getInstance().sandbox(); }
    static platform::NativeAlert& alert() { return platform::NativeAlert::nativeAlert(); }
    /// Waits for the video that a request asked for and watches it to its end.
    void watchVideo()
    {
        // The request must already have been made. After the sandbox's latency its sheet has to be
        // open, otherwise the error below tells that no video came.
        run(ads().latency());
        if (!ads().sheetOpen())
            throw std::runtime_error("no video shows");
        // The whole length passes before Close is pressed, so the video has been watched to its
        // end; the last wait lets the answer travel to its listeners.
        run(platform::MediationSandbox::VIDEO_MS);
        ads().press("Close");
        run(10);
    }

private:
    // Depth first from the root itself, children from index 0 up, so it meets lower objects before
    // the ones drawn above them, while shown() starts from the top. The cast accepts derived
    // classes too, and null means that none was found.
    template <class T> static T* findIn(platform::DisplayObject& root)
    {
        if (auto* found = dynamic_cast<T*>(&root))
            return found;
        if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&root))
            for (std::size_t i = 0; i < c->numChildren(); ++i)
                if (T* found = findIn<T>(c->getChildAt(i)))
                    return found;
        return nullptr;
    }
};

} // namespace hudtest
