/*
 * Follows a mirror, the small picture in a room that repeats the last state of a popup, from
 * creation to restore. Quay's graphic holds a hidden child named after the Vault popup;
 * mirrorOverItem moves that child into a PopupMirror tied to the lock. When the popup closes, the
 * record from getMirrorData is applied to the copy's parts by name. The fixture loads Quay into a
 * running engine, and openAndClose carries out one such update.
 */
#include "engine/Ventora/PopupMirror.h"
#include "engine/EngineClasses.h"
#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/PopupExtension.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/QuestView.h"
#include "engine/Ventora/UseItem.h"
#include "engine/display/View.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/support/Thrown.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Fixture.h"
#include "support/Drawn.h"

#include <gtest/gtest.h>

#include <string>

using com::quorvane::display::Actor;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::Ventora::InteractiveScreen;
using com::quorvane::Ventora::PopupExtension;
using com::quorvane::Ventora::PopupMirror;
using com::quorvane::Ventora::PopupScreen;
using com::quorvane::Ventora::QuestEngine;
using com::quorvane::Ventora::QuestView;
using com::quorvane::Ventora::UseItem;
using enginetest::thrown;
using platform::Value;

namespace {

using testsupport::box;
using testsupport::clip;
using testsupport::text;

const platform::Class& lockProp() { return testsupport::drawn("MirrorLockProp_GD", 120, 120, 0x6B4A2B); }
const platform::Class& keeper() { return testsupport::drawn("MirrorKeeper_GD", 60, 140, 0x2B6B4A); }

/// The quay's graphic: a wall and, drawn into it, the small copy of the vault's wheels.
const platform::Class& quayGraphic()
{
    // Returning the registered class keeps its identity stable and avoids adding the same name
    // twice.
    const char* name = "MirrorQuay_GD";
    if (const platform::Class* c = platform::ClassRegistry::global().find(name))
        return *c;
    const platform::Class& wall = testsupport::drawn("MirrorQuayWall_GD", 1280, 720, 0x1E2A38);
    // The part names match the keys of Vault's record. The frame counts matter too: a number picks
    // a frame on the three-frame wheel0 but becomes an angle on the one-frame dial.
    const platform::Class& group = testsupport::drawn(
        "MirrorVaultGroup_GD", 0, 0, 0,
        {clip("wheel0", {0, 0, 30, 30}, 3), clip("dial", {40, 0, 30, 30}, 1), text("code", {80, 0, 60, 30})});
    // This runs whenever the room's graphic is constructed, after the enclosing function has
    // returned. The captured references name the class objects themselves, not locals.
    return platform::ClassRegistry::global().add(name, &platform::Sprite::staticClass(),
                                                 [&wall, &group](const platform::Class& self, const Value*) {
                                                     auto s = platform::make<platform::Sprite>();
                                                     platform::Ref<platform::Object> w = wall.construct();
                                                     platform::Ref<platform::Object> g = group.construct();
                                                     s->addChild(dynamic_cast<platform::DisplayObject&>(w.get()));
                                                     auto* vault = dynamic_cast<platform::DisplayObject*>(&g.get());
                                                     // The copy is found by the popup class's simple
                                                     // name, so this has to stay equal to the name of the
                                                     // Vault class.
                                                     vault->setName("Vault");
                                                     // Hidden from the start, so the room shows no vault
                                                     // state before a mirror takes the copy over.
                                                     vault->setVisible(false);
                                                     vault->setX(400);
                                                     vault->setY(300);
                                                     s->addChild(*vault);
                                                     // The object is made as a plain Sprite, so it has to
                                                     // be told which registered class it stands for.
                                                     s->setObjectClass(self);
                                                     return platform::RefPtr<platform::Object>(s);
                                                 });
}

class Quay : public InteractiveScreen {
    PLATFORM_CLASS()
public:
    Quay() : InteractiveScreen(&quayGraphic())
    {
        // The actor and the lock are made when the screen's CREATE event arrives, so both pointers
        // are null until then.
        addEventListener(ScreenEvent::CREATE, this, [this](platform::Event&) {
            keeperActor = &createActor(&keeper());
            lock = &createUseItem(&lockProp(), false, {}, nullptr, platform::Point{380, 280});
        });
    }
    using InteractiveScreen::mirrorOverItem;
    Actor* keeperActor = nullptr;
    UseItem* lock = nullptr;
};

/// The vault's close-up: it reports the wheel's frame, the dial's angle and the code typed.
class Vault : public PopupExtension {
    PLATFORM_CLASS()
public:
    Vault()
        : PopupExtension(
              &testsupport::drawn("MirrorVaultPopup_GD", 600, 400, 0x444444, {box("closebtn", {540, 0, 60, 60})}))
    {
        mirrorOn(&Quay::staticClass());
    }
    // Returns one entry for each part of the copy, plus "nothing", which matches no part and must
    // not disturb the update.
    Value getMirrorData() override
    {
        platform::Record r;
        r["wheel0"] = wheel;
        r["dial"] = 90;
        r["code"] = "4-0-7";
        r["nothing"] = 1;
        return Value(std::move(r));
    }
    // Public so that a test can change it while the popup is open, before closing passes it on.
    int wheel = 3;
};

PLATFORM_DEFINE_CLASS(Quay, "test.mirrors::Quay", InteractiveScreen::staticClass())
PLATFORM_DEFINE_CLASS(Vault, "test.mirrors::Vault", PopupExtension::staticClass())

struct PopupMirrorTest : ::testing::Test {
    // Declared first, so the platform is built before the engine and the view and destroyed after
    // them.
    platform::Platform platform{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};
    platform::Ref<QuestEngine> engine = platform::make<QuestEngine>();
    platform::Ref<QuestView> view = platform::make<QuestView>();

    PopupMirrorTest()
    {
        com::quorvane::registerEngineClasses();
        // A saved mirror is listed under the name "test.mirrors::Vault", and loading has to get
        // from that name back to the class.
        platform::ClassRegistry::global().addStatic(Quay::staticClass());
        platform::ClassRegistry::global().addStatic(Vault::staticClass());
        platform.stage().addChild(engine->engineView());
        engine->init(*view);
        engine->loadScreen(&Quay::staticClass());
    }
    // The body runs before the members are destroyed, so the game ends while engine, view and
    // platform still exist.
    ~PopupMirrorTest() override { engine->endGame(); }

    // The cast is unchecked and relies on Quay being the one screen this fixture loads.
    Quay& quay() { return static_cast<Quay&>(*view->shownScreen()); }
    PopupMirror& mirror() { return quay().mirrorOverItem(*quay().lock, &Vault::staticClass()); }
    void openAndClose()
    {
        quay().createPopup(&Vault::staticClass(), false);
        engine->removePopup();
    }
    // Child 0 of a mirror is the copy taken from the room, and the named parts are its children. A
    // part of another type than T makes the cast throw.
    template <class T> T& part(PopupMirror& m, const std::string& name)
    {
        return dynamic_cast<T&>(*dynamic_cast<platform::DisplayObjectContainer&>(m.getChildAt(0)).getChildByName(name));
    }
};

} // namespace

TEST_F(PopupMirrorTest, APopupWithoutItsDrawnCopyFailsAtOnce)
{
    // Quay's graphic has no child named "PopupExtension", so the call fails right away and, as
    // checked below, leaves no mirror table behind.
    std::string error = thrown([&] { quay().mirrorOverItem(*quay().lock, &PopupExtension::staticClass()); });
    EXPECT_NE(error.find("'PopupExtension'"), std::string::npos) << error;
    EXPECT_NE(error.find("[class Quay]"), std::string::npos) << error;
    EXPECT_FALSE(quay().mirrors());
}

TEST_F(PopupMirrorTest, TheMirrorShowsThePopupsLastStateAboveItsItemOnceItHasClosed)
{
    PopupMirror& m = mirror();
    // The copy inside is already visible; it is the mirror around it that stays hidden until the
    // popup has closed once.
    EXPECT_FALSE(m.visible());
    EXPECT_EQ(m.getChildAt(0).name(), "Vault");
    EXPECT_TRUE(m.getChildAt(0).visible());
    // The mirror lies directly over the lock, so it must not take the mouse from it.
    EXPECT_FALSE(m.mouseEnabled());

    openAndClose();
    EXPECT_TRUE(m.visible());
    EXPECT_EQ(quay().getChildIndex(m), quay().getChildIndex(*quay().lock) + 1);
    EXPECT_EQ(part<platform::MovieClip>(m, "wheel0").currentFrame(), 3u) << "a clip of many frames shows the frame";
    EXPECT_EQ(part<platform::MovieClip>(m, "dial").rotation(), 90) << "a clip of one frame turns";
    EXPECT_EQ(part<platform::TextField>(m, "code").text(), "4-0-7");
}

TEST_F(PopupMirrorTest, AForgottenMirrorRefusesUpdatesAndAKeptOneIgnoresThem)
{
    mirror();
    // Without a second argument the mirror is forgotten altogether, and the popup's next close
    // throws because it finds none to update.
    quay().removeMirror(&Vault::staticClass());
    EXPECT_NE(thrown([&] { openAndClose(); }).find("No mirror for the popup [class Vault]"), std::string::npos);
    EXPECT_FALSE(quay().getInner("Vault")->visible()) << "the copy is back in the room's graphic, hidden";

    // A new mirror can be made because the removal above returned the copy to the graphic, where
    // it is looked up by name.
    mirror();
    // Passing false keeps the entry, so later closes are quietly ignored and a repeated removal
    // does not throw either.
    quay().removeMirror(&Vault::staticClass(), false);
    EXPECT_NO_THROW(openAndClose());
    EXPECT_NO_THROW(quay().removeMirror(&Vault::staticClass(), false));
}

TEST_F(PopupMirrorTest, PlayerActorsStayAboveTheMirror)
{
    PopupMirror::setPlayerClasses({&keeper()});
    PopupMirror& m = mirror();
    // Sent to the bottom first, so its place at numChildren - 1 afterwards must come from the
    // mirror's update.
    quay().setChildIndex(*quay().keeperActor, 0);
    openAndClose();
    EXPECT_GT(quay().getChildIndex(*quay().keeperActor), quay().getChildIndex(m));
    EXPECT_EQ(quay().getChildIndex(*quay().keeperActor), quay().numChildren() - 1);
}

TEST_F(PopupMirrorTest, DestroyingTheRoomGivesTheCopyBackAfterItsItemsAreGone)
{
    PopupMirror& m = mirror();
    openAndClose();
    // These references keep the room and the copy alive past destroy, so that both can still be
    // inspected.
    platform::Ref<Quay> held(quay());
    platform::Ref<platform::DisplayObject> copy(m.getChildAt(0));
    held->destroy(true);
    // raw() is the room's own graphic, where the copy came from.
    EXPECT_EQ(copy->parent(), held->raw());
    EXPECT_FALSE(copy->visible());
}

TEST_F(PopupMirrorTest, ARestoredRoomShowsItsMirrorAgainOverTheSameItem)
{
    mirror();
    quay().createPopup(&Vault::staticClass(), false);
    // Set between opening and closing, because closing hands the value over. As 2 differs from the
    // default 3, frame 2 after loading shows that the saved state was used.
    static_cast<Vault&>(*PopupScreen::popup()).wheel = 2;
    engine->removePopup();
    platform::Record saved = quay().getSavedState();
    ASSERT_TRUE(saved.find("_mirrors"));
    // The record names the item by its graphic's class, which lets loading find the matching item
    // in the room.
    EXPECT_EQ(saved.find("_mirrors")->asRecord().find("test.mirrors::Vault")->asRecord().find("item")->asString(),
              "[class MirrorLockProp_GD]");

    quay().loadSavedState(saved);
    platform.advance(1);
    const PopupMirror* back = quay().mirrors()->at(&Vault::staticClass()).get();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->visible());
    // The item is looked up in the room again because the lock pointer is set only in the CREATE
    // handler and may not name the restored item.
    EXPECT_EQ(back->item(), quay().getItem(&lockProp()));
    EXPECT_EQ(quay().getChildIndex(*back), quay().getChildIndex(*quay().getItem(&lockProp())) + 1);
    // The table is read through a const pointer while part takes a mutable mirror; the cast
    // bridges that, and nothing is changed through it.
    EXPECT_EQ(part<platform::MovieClip>(const_cast<PopupMirror&>(*back), "wheel0").currentFrame(), 2u);
}
