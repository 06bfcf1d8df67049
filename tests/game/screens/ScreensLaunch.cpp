/*
 * Starts the whole application on a simulated device and drives it with taps, keys and simulated
 * time. The graphics are registered in the global class registry under the names the game looks
 * up, so registration has to come before anything that builds a screen. Launch then creates the
 * application from a set of callbacks that forward to the level registry, puts it on the stage and
 * lets time pass until the menu is there. The helpers act on what the stage shows at that moment,
 * and the ones that press something also advance the clock, because the game's reactions run in
 * later turns of the loop.
 */
#include "ScreensLaunch.h"

#include "../registry/RegistryFixture.h"
#include "../shell/ShellGraphics.h"

#include "engine/EngineClasses.h"
#include "engine/display/Hud.h"
#include "engine/display/View.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/AsyncLoader.h"
#include "game/registry/ENUM.h"
#include "game/registry/LevelTable.h"
#include "game/screens/Finalscreen.h"
#include "game/shell/Menu.h"
#include "game/shell/ShellClasses.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Timeline.h"
#include "platform/runtime/Fixture.h"
#include "services/Tandrel.h"
#include "support/Shown.h"

#include <stdexcept>

namespace screentest {

using com::quorvane::utils::AssetManagerWrapper;
using platform::Ref;
using platform::Sprite;
using platform::TextField;
using Runequay::ENUM;

PLATFORM_DEFINE_CLASS(Hud, "screentest::Hud", com::quorvane::display::CurrencyHud::staticClass())
PLATFORM_DEFINE_CLASS(Panel, "screentest::Panel", com::quorvane::ext::Settings::staticClass())

namespace {

// The rectangle is drawn from 0,0 and the position goes to x and y instead, so the offset is not
// applied twice and children added to the box are placed relative to its corner.
Ref<Sprite> box(const std::string& name, platform::Rectangle at, uint32_t color = 0x3A6EA5)
{
    auto s = platform::make<Sprite>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, at.width, at.height);
    s->setName(name);
    s->setX(at.x);
    s->setY(at.y);
    return s;
}

Ref<TextField> field(const std::string& name, platform::Rectangle at, const std::string& text = {})
{
    auto t = platform::make<TextField>();
    t->setName(name);
    t->setX(at.x);
    t->setY(at.y);
    t->setWidth(at.width);
    t->setHeight(at.height);
    t->setText(text);
    return t;
}

/// Registers the graphic under its bare name, replacing any other suite's drawing of it.
void graphic(const std::string& name, const platform::Class& base, std::function<Ref<platform::DisplayObject>()> make)
{
    // The lambda keeps its own copy of make, because the registry calls it long after this
    // function has returned.
    platform::ClassRegistry::global().add(name, &base, [make](const platform::Class& self, const platform::Value*) {
        platform::RefPtr<platform::Object> made(make());
        // Without this the object would report the plain sprite or clip class it was built from,
        // not the class registered under this name.
        made->setObjectClass(self);
        return made;
    });
}

void drawScreens()
{
    graphic("Shop_GD", Sprite::staticClass(), [] {
        auto s = box("", {0, 0, 1280, 960}, 0x202830);
        for (int i = 0; i < 5; ++i) {
            // Rows start 110 apart and are 100 tall, which leaves a gap of 10: btn0 covers 200 to
            // 300, btn4 covers 640 to 740.
            auto row = box("btn" + std::to_string(i), {240, 200 + i * 110.0, 800, 100});
            // Row 0 carries real texts because the store has none for it. The others say "drawn",
            // so a test can tell a row the shop filled from one it left alone.
            row->addChild(*field("desctxt", {20, 20, 300, 60}, i == 0 ? "20" : "drawn"));
            row->addChild(*field("pricetxt", {560, 20, 200, 60}, i == 0 ? "FREE" : "drawn"));
            row->addChild(*field("extratxt", {340, 20, 200, 60}));
            s->addChild(*row);
        }
        s->addChild(*box("closebtn", {1100, 60, 112, 112}, 0xB03030));
        return Ref<platform::DisplayObject>(*s);
    });
    graphic("Levelselect_GD", Sprite::staticClass(), [] {
        auto s = box("", {0, 0, 1280, 960}, 0x202830);
        s->addChild(*box("leftbtn", {200, 380, 100, 120}));
        s->addChild(*box("rightbtn", {980, 380, 100, 120}));
        s->addChild(*box("closebtn", {1100, 60, 112, 112}, 0xB03030));
        return Ref<platform::DisplayObject>(*s);
    });
    // The factory below captures this pointer, so the frames outlive this function and the clips
    // it makes share one timeline.
    auto timeline = std::make_shared<platform::Timeline>();
    for (int f = 1; f <= 4; ++f) {
        platform::TimelineFrame frame;
        platform::TimelineChild face;
        face.id = 1;
        face.name = "face";
        // The frame number is captured by value, since the face is created after the loop has
        // ended. The colour tells frames apart: frame 1 gives 0x506070 and frame 4 gives 0xB0C0D0,
        // with no colour channel overflowing into the next.
        face.create = [f] {
            return Ref<platform::DisplayObject>(*box("", {0, 0, 101.5, 101.5}, 0x304050u + f * 0x202020u));
        };
        platform::TimelineChild txt;
        txt.id = 2;
        txt.name = "txt";
        txt.create = [] { return Ref<platform::DisplayObject>(*field("", {10, 30, 80, 40})); };
        frame.children.push_back(std::move(face));
        frame.children.push_back(std::move(txt));
        timeline->frames.push_back(std::move(frame));
    }
    graphic("Levelbtn_GD", platform::MovieClip::staticClass(), [timeline] {
        auto clip = platform::make<platform::MovieClip>(timeline);
        // Holds the new clip on its first frame; a movie clip otherwise plays on through its
        // frames.
        clip->gotoAndStop(1);
        return Ref<platform::DisplayObject>(*clip);
    });
    graphic("FinalScreen_GD", Sprite::staticClass(), [] {
        auto s = box("", {0, 0, 1280, 960}, 0);
        s->addChild(*field("finaltxt", {240, 260, 800, 200}));
        auto close = box("closebtn", {500, 560, 280, 100}, 0x2E7D54);
        // A child of the button, so 20, 30 counts from the button's corner and not from the
        // screen's.
        close->addChild(*field("restartgametxt", {20, 30, 240, 40}));
        s->addChild(*close);
        s->addChild(*box("offerbtn", {300, 700, 200, 100}));
        s->addChild(*box("ratebtn", {780, 700, 200, 100}));
        return Ref<platform::DisplayObject>(*s);
    });
    graphic("ScreensPanel_GD", Sprite::staticClass(), [] {
        auto s = box("", {0, 0, 1280, 960}, 0x202830);
        s->addChild(*box("closebtn", {1100, 60, 112, 112}, 0xB03030));
        return Ref<platform::DisplayObject>(*s);
    });
    graphic("ScreensHud_GD", Sprite::staticClass(), [] {
        auto s = platform::make<Sprite>();
        s->addChild(*box("openbtn", {20, 700, 96, 96}));
        auto counter = box("currencypanel", {15, 15, 218, 56});
        counter->addChild(*field("currencytxt", {80, 10, 100, 40}));
        s->addChild(*counter);
        return Ref<platform::DisplayObject>(*s);
    });
}

void registerRooms()
{
    using registrytest::screenClass;
    // Registers the same plain room type under the room name of each table row, so a level finds a
    // class by whatever name its row gives.
    for (const Runequay::LevelRow& row : Runequay::LevelTable::rows())
        screenClass<registrytest::Room>(std::string(row.room),
                                        com::quorvane::Ventora::InteractiveScreen::staticClass());
    screenClass<registrytest::Map>("MapNew", com::quorvane::display::Screen::staticClass());
}

Runequay::GameParts parts(std::filesystem::path appDir)
{
    Runequay::GameParts parts;
    parts.hud = &Hud::staticClass();
    parts.settings = &Panel::staticClass();
    parts.finalScreen = &Runequay::Finalscreen::staticClass();
    parts.registry = &ENUM::saveClass();
    // The folder is captured by value because the callback runs after this function has returned.
    // The asset manager gets its folder before the registry is initialised.
    parts.initRegistry = [appDir] {
        AssetManagerWrapper::init(appDir);
        ENUM::init();
    };
    parts.currentLevel = [] { return ENUM::currentLevel(); };
    parts.numLevels = [] { return ENUM::numLevels(); };
    parts.diamonds = [] { return ENUM::diamonds(); };
    parts.preloadNextLevel = [](std::function<void()> done) { ENUM::preloadNextLevel(std::move(done)); };
    parts.nextLevel = [](bool skipMap) { ENUM::nextLevel(skipMap); };
    parts.decreaseLevelUponExitToMenu = [] { ENUM::decreaseLevelUponExitToMenu(); };
    // A returning player: the menu does not open the interactive sign-in.
    parts.firstLoad = [] { return false; };
    parts.setFirstLoad = [](bool on) { ENUM::setFirstLoad(on); };
    parts.saveFromMenu = [] { ENUM::saveFromMenu(); };
    return parts;
}

// Searches depth first and counts the root itself. Being in the tree is enough: visibility is not
// looked at, so a hidden loader also counts as busy.
bool holdsBusy(platform::DisplayObject& root)
{
    if (dynamic_cast<com::quorvane::utils::AsyncLoader*>(&root))
        return true;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&root))
        for (std::size_t i = 0; i < c->numChildren(); ++i)
            if (holdsBusy(c->getChildAt(i)))
                return true;
    return false;
}

} // namespace

// The graphic is looked up when the HUD is constructed, so drawScreens must have run by then. The
// same holds for the panel below.
Hud::Hud() : CurrencyHud(&platform::ClassRegistry::global().get("ScreensHud_GD"), &Panel::staticClass()) {}

Panel::Panel() : Settings(&platform::ClassRegistry::global().get("ScreensPanel_GD")) {}

void Hud::updateCurrency(int value)
{
    // Noted before the base class acts, so the list holds the values in the order they were asked
    // for. A test can compare the whole list and so catch a missing or a repeated update.
    shownChanges.push_back(value);
    CurrencyHud::updateCurrency(value);
}

// The platform's options read the storage path out of files, which works because files is declared
// before p and is therefore constructed first.
Launch::Launch(platform::DeviceKind kind, int width, int height)
    : p(options(files, kind, width, height), platform::Platform::Screen::Headless)
{
    p.loop().setRethrow(true);
    com::quorvane::registerEngineClasses();
    Runequay::registerShellClasses();
    shelltest::drawShellGraphics();
    registerRooms();
    // Comes after the shell's own drawing, so that where both use a name, the graphic from here is
    // the one that stays.
    drawScreens();
    app = platform::make<Runequay::MobileMain>(parts(files.app.path()));
    // The feed is someone else's server: this run asks no address that leaves the machine.
    com::quorvane::utils::Tandrel::init("", "", "");
    p.stage().addChild(*app);
    // The menu is not there at once; these 1500 simulated milliseconds bring it up before the
    // constructor returns.
    p.advance(1500);
}

// Takes the application off the stage, ends a running game and drops the reference while the
// platform still exists. The last advance lets work that is still queued run out before p and then
// files are destroyed.
Launch::~Launch()
{
    if (app->parent())
        p.stage().removeChild(*app);
    if (app->engine())
        app->engine()->endGame();
    app = nullptr;
    p.advance(1000);
}

platform::Options Launch::options(const shelltest::ShellAssets& files, platform::DeviceKind kind, int width, int height)
{
    platform::Options o = platform::testing::fixtureOptions(width, height);
    o.device = kind;
    // Saved data goes to this launch's own storage folder, so one test does not read what another
    // has saved.
    o.dataDir = files.storage.path().string();
    return o;
}

// Hands the registry a record with the two saved keys directly, so a test can begin at a chosen
// level without writing a save file first.
void Launch::resumeAt(unsigned resumeLevel, unsigned levelReached)
{
    platform::Record saved;
    saved["_currentLevel"] = platform::Value(resumeLevel);
    saved["_levelReached"] = platform::Value(levelReached);
    ENUM::loadSavedState(platform::Value(std::move(saved)));
}

// Works from the menu: when no Play button is shown, tapShown throws.
void Launch::play()
{
    tapShown("startbtn");
    p.advance(1000);
}

void Launch::open(const platform::Class& panel)
{
    com::quorvane::display::Hud::createSettings(&panel);
    // Long enough for the panel to be created, not for an answer from the store. A caller that
    // needs the answer has to wait out the store's latency as well.
    p.advance(20);
}

platform::DisplayObjectContainer* Launch::hudObject() const { return com::quorvane::display::Hud::reference(); }

// Null both when there is no HUD and when the current one is of another class.
Hud* Launch::hud() const { return dynamic_cast<Hud*>(com::quorvane::display::Hud::reference()); }

bool Launch::busyShown() { return holdsBusy(p.stage()); }

platform::DisplayObject* Launch::shown(const std::string& name) { return testsupport::findShown(p.stage(), name); }

void Launch::tap(platform::DisplayObject& target) { platform::testing::tap(p, target); }

void Launch::tapShown(const std::string& name)
{
    platform::DisplayObject* found = shown(name);
    // A missing button ends the test with its name in the message, instead of a null reaching tap.
    if (!found)
        throw std::runtime_error("nothing named '" + name + "' is shown");
    tap(*found);
}

void Launch::quitToMenu()
{
    // Back opens the confirm window and 'y' counts as any other key, which confirms. Use it from a
    // game: in the menu the same two keys would leave the application.
    p.key(platform::Device::BACK_KEY);
    p.key('y');
    p.advance(1000);
}

std::string Launch::shownScreen() const
{
    com::quorvane::display::Screen* screen = com::quorvane::display::View::currentScreen();
    // Asks the runtime class for its name because the rooms share one C++ type and differ just in
    // the name they were registered under.
    return screen ? screen->objectClass().simpleName() : "none";
}

bool Launch::menuShown() const
{
    // Looks at the application's direct children alone, and a menu that is present but hidden
    // counts too.
    for (std::size_t i = 0; i < app->numChildren(); ++i)
        if (dynamic_cast<Runequay::Menu*>(&app->getChildAt(i)))
            return true;
    return false;
}

// Gives "(none)" when the row is no container, has no such child or the child is no text field.
// That keeps a missing field apart from an empty one, which gives "".
std::string rowText(platform::DisplayObject& row, const std::string& name)
{
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&row);
    auto* text = container ? dynamic_cast<TextField*>(container->getChildByName(name)) : nullptr;
    return text ? text->text() : "(none)";
}

} // namespace screentest
