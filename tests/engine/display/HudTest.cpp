/*
 * Drives a HUD through its static calls, its open button and the panels on top of it, and checks
 * visibility, events and the save file. A panel ends with a DESTROY event whose initiating object
 * tells the HUD what comes next: a class opens that panel, "exit" ends the game, and nothing
 * returns to the idle HUD. The HUD then reports through its own events, which a Watcher logs
 * together with the state of the save on disk. Hud also keeps a static reference to the latest
 * HUD, so static calls depend on whether one was made and, if not, wait for the next turn of the
 * loop or are dropped.
 */
#include "engine/display/Hud.h"
#include "engine/display/CurrencyHud.h"
#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/ext/Settings.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/PartGraphics.h"
#include "engine/utils/SaveSystem.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using com::quorvane::display::CurrencyHud;
using com::quorvane::display::Hud;
using com::quorvane::display::View;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::ext::Settings;
using com::quorvane::utils::SaveSystem;
using enginetest::Part;
using enginetest::partGraphic;
using Lines = std::vector<std::string>;

namespace {

const platform::Class& hudGraphic()
{
    // The open button is what every HUD needs; the currency panel with its text is needed by
    // CurrencyHud alone. Tests reach the text by the path "currencypanel.currencytxt".
    return partGraphic("Hud_GD", {{"openbtn", Part::Box}, {"currencypanel", Part::Text}}, "currencytxt");
}

/// The game's menu: it closes naming the next panel, ending the game, or nothing.
class MenuPanel : public Settings {
    PLATFORM_CLASS()
public:
    MenuPanel() : Settings(&partGraphic("Menu_GD", {{"closebtn", Part::Box}})) {}
};
// The simple name the tests compare is the part after "::", here "MenuPanel".
PLATFORM_DEFINE_CLASS(MenuPanel, "enginetest::MenuPanel", Settings::staticClass())

class ShopPanel : public Settings {
    PLATFORM_CLASS()
public:
    ShopPanel() : Settings(&partGraphic("Shop_GD", {{"closebtn", Part::Box}})) {}
};
PLATFORM_DEFINE_CLASS(ShopPanel, "enginetest::ShopPanel", Settings::staticClass())

class HoverHud : public Hud {
public:
    // The hover class set here is what the HUD passes along in its DESTROY event.
    HoverHud() : Hud(&hudGraphic(), &MenuPanel::staticClass()) { setHover(&hudGraphic()); }
};

/// Listeners on the HUD as the game's HUD and the spine put them there, noting whether the save still exists.
struct Watcher : platform::Object {
    Lines log;
    std::filesystem::path save;
    // The disk is read at the moment of the call, so each log line shows whether the save was
    // already gone when that listener ran.
    std::string saveState() const { return std::filesystem::exists(save) ? "saved" : "no save"; }
    void onRegistryReset(EngineEvent& e)
    {
        const platform::Value& v = e.initiatingObject();
        log.push_back("reset " + (v.isString() ? v.asString() : "null") + " " + saveState());
    }
    void onSpineEnd(EngineEvent&) { log.push_back("end game " + saveState()); }
    void onHudDestroy(EngineEvent& e)
    {
        const platform::Value& v = e.initiatingObject();
        // A string is logged as it is, a class by its simple name and a value of another kind as
        // "null".
        log.push_back("destroy " + (v.isString() ? v.asString() : v.isClass() ? v.asClass().simpleName() : "null"));
    }
};

struct HudTest : ::testing::Test {
    enginetest::HeadlessPlatform hp;
    platform::Platform& p = hp.platform;
    platform::Ref<Watcher> watcher = platform::make<Watcher>();

    HudTest()
    {
        // Every test starts with a real save on disk, so that its deletion or survival can be
        // seen. The path is read after init, which sets the file name.
        SaveSystem::init("save.dat");
        SaveSystem::save();
        watcher->save = SaveSystem::filePath();
    }
    platform::Ref<CurrencyHud> makeHud()
    {
        auto hud = platform::make<CurrencyHud>(&hudGraphic(), &MenuPanel::staticClass());
        // The order of these two END_GAME listeners is the order expected in the log: first the
        // reset, then the end of the game.
        hud->addEventListener(EngineEvent::END_GAME, watcher.operator->(), &Watcher::onRegistryReset);
        hud->addEventListener(EngineEvent::END_GAME, watcher.operator->(), &Watcher::onSpineEnd);
        hud->addEventListener(EngineEvent::DESTROY, watcher.operator->(), &Watcher::onHudDestroy);
        p.stage().addChild(*hud);
        return hud;
    }
    /// The panel on top of the HUD.
    Settings& topPanel(Hud& hud)
    {
        // Panels are added above the HUD's own graphic, so the last child is the newest panel.
        // With none open the last child is that graphic, the cast gives null and the helper
        // throws.
        auto* panel = dynamic_cast<Settings*>(&hud.getChildAt(hud.numChildren() - 1));
        if (!panel)
            throw std::runtime_error("no panel is open");
        return *panel;
    }
    void tap(platform::DisplayObject& target) { platform::testing::tap(p, target); }
    /// A click straight on an object, hidden or covered.
    static void click(platform::DisplayObject& target)
    {
        // Dispatching directly skips the hit test. A tap cannot reach a hidden button anyway, so
        // only this shows whether its listener is gone.
        target.dispatchEvent(platform::MouseEvent(std::string(platform::MouseEvent::CLICK)));
    }
    // Counts on the HUD having exactly one child of its own, its graphic. With another permanent
    // child the result would be one too high.
    std::size_t panelsOpen(Hud& hud) const { return hud.numChildren() - 1; }
};

} // namespace

TEST_F(HudTest, VisibilityAskedBeforeTheHudWaitsOneTurn)
{
    // No HUD exists yet, so the request is put off by one turn and then applied to the HUD made in
    // the meantime.
    Hud::hide();
    auto hud = makeHud();
    EXPECT_TRUE(hud->visible());
    p.advance(1);
    EXPECT_FALSE(hud->visible());
    EXPECT_TRUE(p.loop().uncaughtErrors().empty());
    Hud::show();
    EXPECT_TRUE(hud->visible()) << "with a HUD the change is immediate";
}

TEST_F(HudTest, ShowingWithoutAnyHudFailsOnTheNextTurn)
{
    // The caller gets no exception. The failure comes up in the deferred turn and lands in the
    // loop's list of uncaught errors.
    EXPECT_NO_THROW(Hud::show());
    EXPECT_TRUE(p.loop().uncaughtErrors().empty());
    p.advance(1);
    ASSERT_EQ(p.loop().uncaughtErrors().size(), 1u);
    EXPECT_NE(p.loop().uncaughtErrors()[0].find("Hud was not created"), std::string::npos);
}

TEST_F(HudTest, ResizingWithoutAnyHudIsDroppedAndWithOneUndoesTheViewScale)
{
    // The HUD takes the inverse of each ratio, so the view's scaling cancels out: 1 / 2 gives 0.5
    // across and 1 / 4 gives 0.25 down.
    View::setResizeViewRatio({2, 4});
    Hud::resize(720, 0);
    p.advance(1);
    EXPECT_TRUE(p.loop().uncaughtErrors().empty());
    auto hud = makeHud();
    p.advance(1);
    EXPECT_EQ(hud->scaleX(), 1) << "the early call is not kept for a later HUD";
    Hud::resize(720, 0);
    EXPECT_EQ(hud->scaleX(), 0.5);
    EXPECT_EQ(hud->scaleY(), 0.25);
    Hud::createSettings();
    EXPECT_EQ(Hud::reference(), hud.operator->());
}

TEST_F(HudTest, ThePanelClosesBackToAnIdleHud)
{
    auto hud = makeHud();
    Hud::createSettings(); // nothing opened yet; a HUD exists so this opens one
    EXPECT_FALSE(hud->open().visible());
    topPanel(*hud).destroy();
    EXPECT_EQ(panelsOpen(*hud), 0u);
    // The HUD sends DESTROY for a closed panel too, with this string as the initiating object.
    // Listeners have to look at it to tell that from the end of the HUD itself, which is logged as
    // "destroy null" when no hover is set.
    EXPECT_EQ(watcher->log, (Lines{"destroy com.quorvane.display.Hud.CLOSED_SETTINGS"}));
    EXPECT_TRUE(hud->open().visible());

    tap(hud->open());
    ASSERT_EQ(panelsOpen(*hud), 1u) << "the open button works again";
    EXPECT_EQ(topPanel(*hud).objectClass().simpleName(), "MenuPanel");
    click(hud->open());
    EXPECT_EQ(panelsOpen(*hud), 1u) << "the open button does not listen while a panel is open";
}

TEST_F(HudTest, APanelNamingAClassOpensItAtOnce)
{
    auto hud = makeHud();
    hud->openSettings();
    // The class given to destroy travels in the panel's event and the HUD opens it in the same
    // call, so one panel is open again right after.
    topPanel(*hud).destroy(&ShopPanel::staticClass());
    ASSERT_EQ(panelsOpen(*hud), 1u);
    EXPECT_EQ(topPanel(*hud).objectClass().simpleName(), "ShopPanel");
    EXPECT_TRUE(watcher->log.empty()) << "no closed notice in between";
    EXPECT_FALSE(hud->open().visible());
}

TEST_F(HudTest, ExitEndsTheGameAndDeletesTheSaveLast)
{
    auto hud = makeHud();
    hud->openSettings();
    Settings& menu = topPanel(*hud);
    // The HUD takes the panel off while handling the event. This reference keeps it alive for the
    // parent check below.
    platform::Ref<Settings> held(menu);
    menu.dispatchEvent(EngineEvent(EngineEvent::DESTROY, "exit"));
    // The word "exit" is passed on as the initiating object of END_GAME. Both listeners still find
    // the save, and the file is gone only after they have run.
    EXPECT_EQ(watcher->log, (Lines{"reset exit saved", "end game saved"}));
    EXPECT_FALSE(std::filesystem::exists(watcher->save));
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_FALSE(hud->open().visible());
    // After an exit the button stays hidden and without a listener, unlike after a plain close.
    click(hud->open());
    EXPECT_EQ(panelsOpen(*hud), 0u);
}

TEST_F(HudTest, WithTwoPanelsClosingOneKeepsTheSaveClearing)
{
    auto hud = makeHud();
    hud->openSettings();
    // createSettings puts a second panel on top of the first instead of replacing it.
    Hud::createSettings(&ShopPanel::staticClass());
    ASSERT_EQ(panelsOpen(*hud), 2u);
    topPanel(*hud).destroy();
    ASSERT_EQ(panelsOpen(*hud), 1u);

    // END_GAME sent straight to the HUD also deletes the save, because the clearing is active as
    // long as a panel is open.
    hud->dispatchEvent(EngineEvent(EngineEvent::END_GAME));
    EXPECT_FALSE(std::filesystem::exists(watcher->save)) << "a panel is still open";
    // The first half has deleted the file, so the second half needs a new one.
    SaveSystem::save();

    watcher->log.clear();
    // A listener added after the panels opened still runs before the save goes.
    hud->addEventListener(EngineEvent::END_GAME, watcher.operator->(), &Watcher::onSpineEnd);
    topPanel(*hud).dispatchEvent(EngineEvent(EngineEvent::DESTROY, "exit"));
    EXPECT_EQ(watcher->log.back(), "end game saved");
    EXPECT_FALSE(std::filesystem::exists(watcher->save));
}

TEST_F(HudTest, EndEngineWithoutAPanelKeepsTheSave)
{
    auto hud = makeHud();
    // Clearing the save is tied to an open panel, so END_GAME alone leaves the file in place.
    hud->dispatchEvent(EngineEvent(EngineEvent::END_GAME));
    EXPECT_TRUE(std::filesystem::exists(watcher->save));
    hud->openSettings();
    topPanel(*hud).destroy();
    hud->dispatchEvent(EngineEvent(EngineEvent::END_GAME));
    EXPECT_TRUE(std::filesystem::exists(watcher->save)) << "the listener went with the closed panel";
}

TEST_F(HudTest, TheCounterNeverShowsLessThanZero)
{
    struct Case {
        std::string text;
        int change;
        std::string shown;
    };
    auto hud = makeHud();
    auto& field = dynamic_cast<platform::TextField&>(platform::testing::find(*hud->raw(), "currencypanel.currencytxt"));
    // The sum starts from the text in the field: 7 - 10 is held at 0 and 3 + 4 gives 7. Text that
    // is not a whole number counts as 0, so "coins" + 5 gives 5 and "12x" + 0 gives 0, not 12. A
    // negative start counts as 0 as well: "-2" + 1 gives 1.
    for (const Case& c :
         {Case{"7", -10, "0"}, Case{"coins", 5, "5"}, Case{"3", 4, "7"}, Case{"-2", 1, "1"}, Case{"12x", 0, "0"}}) {
        SCOPED_TRACE(c.text);
        // The text is written unchecked, even "coins". It is only interpreted when a change or the
        // amount is asked for.
        hud->updateTxtDirectly(c.text);
        EXPECT_EQ(field.text(), c.text);
        hud->updateCurrency(c.change);
        EXPECT_EQ(field.text(), c.shown);
    }
    EXPECT_EQ(hud->currencyAmout(), 0u);
    hud->updateTxtDirectly("42");
    EXPECT_EQ(hud->currencyAmout(), 42u);
}

TEST_F(HudTest, DestroyCarriesTheHoverClass)
{
    auto plain = makeHud();
    plain->destroy();
    EXPECT_EQ(watcher->log, (Lines{"destroy null"}));
    click(plain->open());
    EXPECT_EQ(panelsOpen(*plain), 0u) << "the open button is dead";

    auto hovered = platform::make<HoverHud>();
    hovered->addEventListener(EngineEvent::DESTROY, watcher.operator->(), &Watcher::onHudDestroy);
    hovered->destroy();
    EXPECT_EQ(watcher->log.back(), "destroy Hud_GD");
    // The reference moved to the newer HUD when that was made, and destroying it does not clear
    // it.
    EXPECT_EQ(Hud::reference(), hovered.operator->());
}

TEST_F(HudTest, AGraphicWithoutItsPartsFails)
{
    // The first graphic lacks the open button. The second has it, so it satisfies Hud and fails on
    // the currency part.
    EXPECT_THROW(platform::make<Hud>(&partGraphic("NoOpen_GD", {{"closebtn", Part::Box}}), nullptr), std::logic_error);
    EXPECT_THROW(platform::make<CurrencyHud>(&partGraphic("NoCurrency_GD", {{"openbtn", Part::Box}}), nullptr),
                 std::logic_error);
}

TEST_F(HudTest, ADestroyedHudStillAnswersUntilTheNextOne)
{
    {
        // The local reference ends with this block and the stage has let go of the HUD, so what
        // keeps it alive afterwards is the hold Hud has on it.
        auto old = makeHud();
        old->destroy();
        p.stage().removeChild(*old);
    }
    Hud* old = Hud::reference();
    ASSERT_NE(old, nullptr);
    Hud::hide();
    EXPECT_FALSE(old->visible());
    // Making the next HUD is enough to replace the old one; no call to destroy or show is needed.
    auto next = makeHud();
    EXPECT_EQ(Hud::reference(), next.operator->());
}
