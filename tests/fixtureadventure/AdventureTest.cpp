// The fixture adventure played by taps on a headless screen: from the splash to the wharf, every
// kind of engine thing used once, a snapshot, and a fresh start restored from it that plays on.
// With RQ_ADVENTURE_SHOTS naming a folder, the dialog, a tooltip and the inventory bar are kept
// there as pictures.

#include "Adventure.h"

#include "engine/Ventora/Dialog.h"
#include "engine/Ventora/Inventory.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/display/CutScene.h"
#include "engine/display/Splash.h"
#include "engine/display/TextContainer.h"
#include "engine/display/Tooltip.h"
#include "engine/display/View.h"
#include "engine/support/TempAssetDir.h"
#include "platform/display/ImageFile.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Fixture.h"
#include "platform/runtime/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using com::quorvane::display::CutScene;
using com::quorvane::display::Tooltip;
using com::quorvane::display::View;
using com::quorvane::Ventora::Dialog;
using com::quorvane::Ventora::InteractiveScreen;
using com::quorvane::Ventora::Inventory;
using com::quorvane::Ventora::PopupScreen;
using platform::DisplayObject;
using platform::DisplayObjectContainer;
using namespace fixtureadventure;

namespace {

/// The first shown object of that name below `root`, depth first.
DisplayObject* findNamed(DisplayObject& root, const std::string& name)
{
    if (!root.visible())
        return nullptr;
    if (root.name() == name)
        return &root;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&root))
        for (std::size_t i = 0; i < c->numChildren(); ++i)
            if (DisplayObject* found = findNamed(c->getChildAt(i), name))
                return found;
    return nullptr;
}

/// One launch of the adventure on a headless screen, drawn with the game's fonts.
class Launch {
public:
    explicit Launch(const std::filesystem::path& storage) : p(options(storage), platform::Platform::Screen::Headless)
    {
        p.loop().setRethrow(true);
        registerClasses();
        app = platform::make<Voyage>();
        p.stage().addChild(*app);
    }
    ~Launch()
    {
        if (app->engine())
            app->engine()->endGame();
        if (app->parent())
            p.stage().removeChild(*app);
        app = nullptr;
        p.advance(1000);
    }

    void tap(const DisplayObject& target) { platform::testing::tap(p, target); }
    void tapNamed(const std::string& name, int times = 1, DisplayObject* within = nullptr)
    {
        for (int i = 0; i < times; ++i) {
            DisplayObject* found = findNamed(within ? *within : p.stage(), name);
            ASSERT_NE(found, nullptr) << name;
            tap(*found);
        }
    }
    /// Over an object, as a mouse moving onto it.
    void hover(const DisplayObject& target)
    {
        platform::Rectangle r = target.getBounds(nullptr);
        p.pointerMove(r.x + r.width / 2, r.y + r.height / 2);
    }
    template <class T = InteractiveScreen> T* shown() const { return dynamic_cast<T*>(View::currentScreen()); }
    com::quorvane::Ventora::QuestEngine& engine() const { return *app->engine(); }
    InteractiveScreen& room() const { return *shown(); }
    DisplayObject& item(const platform::Class& c) const { return *room().getItem(&c); }
    DisplayObject& carried(const platform::Class& c) const { return *Inventory::getItem(&c); }

    /// From the splash through the intro and the menu to the end of the arrival.
    void startToWharf()
    {
        for (const char* stage : {"Splash", "Prologue", "Menu"})
            ASSERT_TRUE(waitFor(stage)) << stage << " shows in its turn";
        tapNamed("playbtn");
        p.advance(600);
        ASSERT_NE(shown<CutScene>(), nullptr) << "the arrival plays";
        EXPECT_FALSE(engine().engineView().mouseChildren()) << "with the input locked";
        p.advance(1100);
        ASSERT_NE(shown<Wharf>(), nullptr) << "the arrival leads onto the wharf";
        EXPECT_TRUE(engine().engineView().mouseChildren());
    }
    /// Frame by frame until the application shows a child of that class.
    bool waitFor(const std::string& simpleName)
    {
        for (int frame = 0; frame < 120; ++frame) {
            for (std::size_t i = 0; i < app->numChildren(); ++i)
                if (app->getChildAt(i).objectClass().simpleName() == simpleName)
                    return true;
            p.advance(1000.0 / 60);
        }
        return false;
    }
    void keep(const std::string& name)
    {
        if (const char* folder = std::getenv("RQ_ADVENTURE_SHOTS"))
            platform::savePngFile(*p.screenshot(), std::filesystem::path(folder) / (name + ".png"));
    }

    platform::Platform p;
    platform::RefPtr<Voyage> app;

private:
    static platform::Options options(const std::filesystem::path& storage)
    {
        platform::Options o = platform::testing::fixtureOptions();
        o.dataDir = storage.string();
        o.assetsDir = std::filesystem::path(RQ_FONTS_DIR).parent_path().string();
        return o;
    }
};

std::string wheelText(InteractiveScreen& wharf, int wheel)
{
    const auto& mirrors = wharf.mirrors();
    auto& group = dynamic_cast<DisplayObjectContainer&>(mirrors->at(&WallLock::staticClass())->getChildAt(0));
    return dynamic_cast<platform::TextField&>(*group.getChildByName("txt" + std::to_string(wheel))).text();
}

} // namespace

TEST(AdventureTest, PlayedByTapsThenRestoredInAFreshStartAndPlayedOn)
{
    enginetest::TempAssetDir storage;
    answers().clear();
    platform::Record snapshot;
    {
        Launch s(storage.path());
        s.startToWharf();

        // Pick up, then tie the rope to the hook in the bar.
        s.tap(s.item(ropeGraphic()));
        s.tap(s.item(hookGraphic()));
        ASSERT_TRUE(Inventory::hasItem(&ropeGraphic()) && Inventory::hasItem(&hookGraphic()));
        EXPECT_FALSE(s.room().itemExists(&ropeGraphic())) << "taken from the wharf";
        s.keep("adventure-bar");
        s.tap(s.carried(ropeGraphic()));
        s.tap(s.carried(hookGraphic()));
        s.p.advance(20);
        ASSERT_TRUE(Inventory::hasItem(&grappleGraphic()));
        EXPECT_FALSE(Inventory::hasItem(&ropeGraphic()) || Inventory::hasItem(&hookGraphic()));

        // Its tooltip, over the bar.
        s.hover(s.carried(grappleGraphic()));
        ASSERT_NE(Tooltip::instance(), nullptr);
        s.keep("adventure-tooltip-and-bar");

        // Drag the grapple onto the gate: the gate opens and the shed's door with it.
        s.tap(s.carried(grappleGraphic()));
        platform::Rectangle gate = s.item(gateGraphic()).getBounds(nullptr);
        s.p.pointerMove(gate.x + 40, gate.y + 60);
        s.p.advance(17);
        s.p.pointerDown(gate.x + 40, gate.y + 60);
        s.p.advance(50);
        s.p.pointerUp(gate.x + 40, gate.y + 60);
        s.p.advance(17);
        EXPECT_FALSE(s.room().itemExists(&gateGraphic())) << "the used gate is a plain picture now";
        ASSERT_TRUE(s.room().getConnector(&Shed::staticClass()) &&
                    s.room().getConnector(&Shed::staticClass())->mouseEnabled());

        // The keeper asks; the player answers.
        s.tap(s.item(keeperGraphic()));
        Dialog* dialog = Dialog::instance();
        ASSERT_NE(dialog, nullptr);
        s.p.advance(100);
        s.keep("adventure-dialog");
        ASSERT_NE(dialog->btns(), nullptr);
        s.tap(*dialog->btns()->front());
        s.p.advance(100);
        EXPECT_EQ(answers(), std::vector<std::string>{"climb"});

        // The wall lock, set to 4 0 7 and closed, shows on the wharf.
        s.tap(s.item(lockSpotGraphic()));
        ASSERT_NE(PopupScreen::popup(), nullptr);
        s.tapNamed("txt0", 4, PopupScreen::popup());
        s.tapNamed("txt2", 7, PopupScreen::popup());
        s.tapNamed("closebtn", 1, s.engine().popupLayer());
        ASSERT_EQ(PopupScreen::popup(), nullptr);
        EXPECT_EQ(wheelText(s.room(), 0) + wheelText(s.room(), 1) + wheelText(s.room(), 2), "407");

        // The flag turns the texts to French, the tooltip's among them.
        s.tap(*static_cast<Wharf&>(s.room()).flag());
        s.hover(s.carried(grappleGraphic()));
        ASSERT_NE(Tooltip::instance(), nullptr);
        auto* tipText = dynamic_cast<platform::TextField*>(findNamed(*Tooltip::instance(), "txt"));
        ASSERT_NE(tipText, nullptr);
        EXPECT_EQ(tipText->text(), "Un grappin");

        // Through the door to the shed and back, then by the map.
        s.tap(*s.room().getConnector(&Shed::staticClass()));
        ASSERT_NE(s.shown<Shed>(), nullptr);
        s.tap(*s.room().getConnector(&Wharf::staticClass()));
        ASSERT_NE(s.shown<Wharf>(), nullptr);
        s.tap(*s.room().getConnector(&HarbourMap::staticClass()));
        ASSERT_NE(s.shown<HarbourMap>(), nullptr);
        s.tap(*s.shown<HarbourMap>()->getConnector(&Wharf::staticClass()));
        ASSERT_NE(s.shown<Wharf>(), nullptr);

        snapshot = s.engine().getSavedState();
    }

    Launch s(storage.path());
    s.startToWharf();
    s.engine().loadSavedState(snapshot);
    s.p.advance(20);
    ASSERT_NE(s.shown<Wharf>(), nullptr);
    EXPECT_TRUE(Inventory::hasItem(&grappleGraphic())) << "the bar comes back";
    EXPECT_FALSE(s.room().itemExists(&ropeGraphic()) || s.room().itemExists(&gateGraphic()));
    EXPECT_EQ(wheelText(s.room(), 0) + wheelText(s.room(), 1) + wheelText(s.room(), 2), "407");

    // Play on: the lock opens on the wheels as they were left, and the opened door still leads
    // to the shed.
    s.tap(s.item(lockSpotGraphic()));
    ASSERT_NE(PopupScreen::popup(), nullptr);
    std::string wheels;
    for (const char* wheel : {"txt0", "txt1", "txt2"})
        if (auto* turned =
                dynamic_cast<com::quorvane::display::TextContainer*>(findNamed(*PopupScreen::popup(), wheel)))
            wheels += turned->text();
    EXPECT_EQ(wheels, "407");
    s.tapNamed("closebtn", 1, s.engine().popupLayer());

    s.tap(*s.room().getConnector(&Shed::staticClass()));
    EXPECT_NE(s.shown<Shed>(), nullptr);
}
