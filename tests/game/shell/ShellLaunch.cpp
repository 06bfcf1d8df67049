/*
 * Runs the shell's application on a headless Platform, with a small registry in place of the level
 * registry. Launch registers the classes and graphics, then hands Registry::parts() to MobileMain;
 * from there the shell reaches the registry through those callbacks, which read or change its
 * fields and log many of the calls in order. The registry lives in the current Platform, so each
 * run has its own, and only the save in the storage folder carries over to the next. Nothing loads
 * until the clock is advanced, which awaitMenu and play do.
 */
#include "ShellLaunch.h"

#include "ShellGraphics.h"

#include "engine/EngineClasses.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/SaveSystem.h"
#include "game/shell/Menu.h"
#include "game/shell/ShellClasses.h"
#include "platform/core/Loop.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Fixture.h"
#include "support/Shown.h"

#include <stdexcept>

namespace shelltest {

using com::quorvane::utils::AssetManagerWrapper;
using com::quorvane::utils::SaveSystem;
using platform::Value;

namespace {

constexpr unsigned NUM_LEVELS = 201;

/// Owns the registry's deferred work, as the real one's timers have owners.
struct Owner : platform::Object {};

struct RegistryState {
    Registry registry;
    platform::Ref<Owner> owner = platform::make<Owner>();
};

// A new Platform starts again from the defaults, level 0, 100 diamonds and first load, until a
// save is loaded. A Platform must be current, and the reference must not be kept beyond its run.
RegistryState& registryState() { return platform::Platform::current().state<RegistryState>(); }

} // namespace

Registry& Registry::current() { return registryState().registry; }

// The class is built once per process and serves every run, because its methods capture nothing
// and look up the current registry at each call.
const platform::Class& Registry::saveClass()
{
    static platform::Class c("Runequay::ENUM", nullptr, nullptr);
    // The static's initialiser runs once, so the methods are not added again on later calls.
    static const bool methods = [] {
        c.addStaticMethod("getSavedState", [](std::span<const Value>) {
            Registry& r = current();
            platform::Record record;
            record["_currentLevel"] = Value(double(r.currentLevel));
            record["_diamonds"] = Value(double(r.diamonds));
            record["_firstLoad"] = Value(r.firstLoad);
            return Value(std::move(record));
        });
        c.addStaticMethod("loadSavedState", [](std::span<const Value> args) {
            // Without a record the registry stays as it is, and below a field that is missing or
            // of another type keeps its present value.
            if (args.empty() || !args[0].isRecord())
                return Value();
            Registry& r = current();
            const platform::Record& record = args[0].asRecord();
            // The save holds the level to resume, one above the registry's count in the menu: a
            // saved 1 becomes 0, and nextLevel makes it 1 again. The saved number must be at least
            // 1, as the subtraction is unsigned.
            if (const Value* v = record.find("_currentLevel"); v && v->isNumber())
                r.currentLevel = unsigned(v->asNumber()) - 1;
            if (const Value* v = record.find("_diamonds"); v && v->isNumber())
                r.diamonds = unsigned(v->asNumber());
            if (const Value* v = record.find("_firstLoad"); v && v->isBool())
                r.firstLoad = v->asBool();
            return Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

// The callbacks look up the registry when called, so a test may change fields such as `preloadMs`
// or `enterMs` after the launch and still affect the run.
Runequay::GameParts Registry::parts()
{
    Runequay::GameParts parts;
    parts.hud = &Hud::staticClass();
    parts.settings = &Panel::staticClass();
    parts.finalScreen = &FinalRoom::staticClass();
    parts.registry = &saveClass();
    parts.initRegistry = [] {
        current().calls.push_back("init");
        // Reads `appDir`, so Launch has to set it before the application is made.
        AssetManagerWrapper::init(current().appDir);
    };
    parts.currentLevel = [] { return current().currentLevel; };
    parts.numLevels = [] { return NUM_LEVELS; };
    parts.diamonds = [] { return current().diamonds; };
    parts.preloadNextLevel = [](std::function<void()> done) {
        current().calls.push_back("preload");
        // Even a delay of 0 goes through the Loop.
        platform::Loop::current().schedule(current().preloadMs, &registryState().owner.get(), std::move(done));
    };
    parts.nextLevel = [](bool skipMap) {
        current().calls.push_back(skipMap ? "next without map" : "next");
        // Counted before the room is entered, so the room already sees its own level, also when
        // entering is delayed.
        ++current().currentLevel;
        auto enter = [] { com::quorvane::display::Engine::instance()->loadScreen(&Room::staticClass()); };
        // The default of -1 enters within this call, while 0 or more goes through the Loop.
        if (current().enterMs < 0)
            enter();
        else
            platform::Loop::current().schedule(current().enterMs, &registryState().owner.get(), enter);
    };
    parts.decreaseLevelUponExitToMenu = [] {
        current().calls.push_back("decrease");
        --current().currentLevel;
    };
    parts.firstLoad = [] { return current().firstLoad; };
    parts.setFirstLoad = [](bool on) { current().firstLoad = on; };
    parts.saveFromMenu = [] {
        current().calls.push_back("saveFromMenu");
        // getSavedState reads the live field, so the level is raised only around the save: at 0
        // the record gets 1, and the registry is back at 0 afterwards.
        ++current().currentLevel;
        SaveSystem::save();
        --current().currentLevel;
    };
    parts.setBlankGraphics = [] { current().calls.push_back("blank"); };
    parts.initHints = [] { current().calls.push_back("hints"); };
    return parts;
}

Room::Room() : InteractiveScreen(&drawn("ShellRoom_GD", 1280, 960, {{"keypad", {600, 400, 120, 120}}})) {}
Note::Note() : PopupExtension(&drawn("ShellNote_GD", 1280, 960, {{"paper", {400, 300, 480, 360}}})) {}
FinalRoom::FinalRoom() : InteractiveScreen(&drawn("ShellFinal_GD", 1280, 960, {{"newgamebtn", {540, 600, 200, 100}}}))
{}
Panel::Panel() : Settings(&drawn("ShellPanel_GD", 1280, 960, {{"closebtn", {1100, 60, 112, 112}}})) {}
Hud::Hud()
    : CurrencyHud(&drawn("ShellHud_GD", 0, 0,
                         {{"openbtn", {20, 20, 100, 100}},
                          testsupport::holder("currencypanel", {140, 20, 160, 80}, "currencytxt")}),
                  &Panel::staticClass())
{}

PLATFORM_DEFINE_CLASS(Room, "shelltest::Room", com::quorvane::Ventora::InteractiveScreen::staticClass())
PLATFORM_DEFINE_CLASS(Note, "shelltest::Note", com::quorvane::Ventora::PopupExtension::staticClass())
PLATFORM_DEFINE_CLASS(FinalRoom, "shelltest::FinalRoom", com::quorvane::Ventora::InteractiveScreen::staticClass())
PLATFORM_DEFINE_CLASS(Panel, "shelltest::Panel", com::quorvane::ext::Settings::staticClass())
PLATFORM_DEFINE_CLASS(Hud, "shelltest::Hud", com::quorvane::display::CurrencyHud::staticClass())

Launch::Launch(const ShellAssets& files, platform::DeviceKind kind, int width, int height)
    : p(options(files, kind, width, height), platform::Platform::Screen::Headless)
{
    com::quorvane::registerEngineClasses();
    Runequay::registerShellClasses();
    drawShellGraphics();
    // Must precede the next line, since the parts handed to MobileMain use the folder.
    registry().appDir = files.app.path();
    app = platform::make<Runequay::MobileMain>(Registry::parts());
    p.stage().addChild(*app);
    p.advance(100);
}

// The application is taken down while `p` still lives, as members are destroyed only after this
// body.
Launch::~Launch()
{
    // A test may have taken the application off the stage already.
    if (app->parent())
        p.stage().removeChild(*app);
    app->engine()->endGame();
    app = nullptr;
    // Gives work that is still scheduled up to a second to run out before the Platform goes.
    p.advance(1000);
}

void Launch::tap(platform::DisplayObject& target) { platform::testing::tap(p, target); }

platform::DisplayObject* Launch::shown(const std::string& name) { return testsupport::findShown(p.stage(), name); }

// Throws on a missing name, so the test fails with that name in the message.
void Launch::tapShown(const std::string& name)
{
    platform::DisplayObject* found = shown(name);
    if (!found)
        throw std::runtime_error("nothing named '" + name + "' is shown");
    tap(*found);
}

// Looks at the application's direct children only and gives null while none of them is a menu, as
// during a game.
platform::DisplayObject* Launch::menu() const
{
    for (std::size_t i = 0; i < app->numChildren(); ++i)
        if (auto* m = dynamic_cast<Runequay::Menu*>(&app->getChildAt(i)))
            return m;
    return nullptr;
}

void Launch::play()
{
    tapShown("startbtn");
    p.advance(700); // the GPU layer starts, the room's files and the base folders load
}

// Static because it runs in the initialiser of `p`, before any member exists. The storage folder
// becomes the data folder, which is how launches over the same files share a save.
platform::Options Launch::options(const ShellAssets& files, platform::DeviceKind kind, int width, int height)
{
    platform::Options o = platform::testing::fixtureOptions(width, height);
    o.device = kind;
    o.dataDir = files.storage.path().string();
    return o;
}

} // namespace shelltest
