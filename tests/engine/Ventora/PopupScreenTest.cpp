/*
 * Runs a PopupScreen layer above a loaded room and checks what it shows, what it sends and what it
 * gives back when a popup closes. A test opens a popup through the fixture's `open`, acts on it
 * with pointer moves or dispatched events, then compares the lines that `heard` collects from the
 * layer. Closing takes two steps: the layer first sends close_popup, and the popup leaves once
 * `beforeClose` is called. Changes that a popup asks for its close button wait for a later turn,
 * so those tests advance the platform between request and check. The current popup and the hovers
 * are static members of PopupScreen, reached without naming a layer.
 */
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/PopupExtension.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/display/Hover.h"
#include "engine/support/ScreenFixture.h"
#include "engine/support/TestGraphics.h"
#include "engine/support/Thrown.h"

#include "platform/display/MovieClip.h"

#include <algorithm>
#include <memory>

using com::quorvane::display::Hover;
using com::quorvane::display::Screen;
using com::quorvane::display::View;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::Ventora::PopupExtension;
using com::quorvane::Ventora::PopupScreen;
using com::quorvane::Ventora::events::ItemEvent;
using enginetest::graphicClass;
using platform::Class;
using platform::DisplayObject;
using Lines = std::vector<std::string>;

namespace {

// Called from the constructors below to hand Probe its graphic. Both part lists hold a "closebtn",
// so Lock and Dial can open with a frame or without one.
const Class& lockGraphic() { return graphicClass("Lock_GD", {"dial", "closebtn"}, 2); }
const Class& dialGraphic() { return graphicClass("Dial_GD", {"wheel", "closebtn"}, 2); }

/// A popup that asks for its close button while the layer loads it, as the level-solved
/// popup does, and lets the tests reach the protected operations.
class Probe : public PopupExtension {
public:
    // The listeners are added in the constructor so that they are in place before the layer
    // creates and loads the popup. Each one stores what `closebtn()` answers at that very moment,
    // which a check made after `create` returns could no longer see.
    explicit Probe(const Class* graphic) : PopupExtension(graphic)
    {
        addEventListener(ScreenEvent::CREATE, this, [this](platform::Event&) { askedAtCreate = closebtn(); });
        addEventListener(ScreenEvent::SCREEN_LOAD, this, [this](platform::Event&) { askedAtLoad = closebtn(); });
    }
    using PopupExtension::bindHover;
    using PopupExtension::closePopup;
    using PopupExtension::delay;
    using PopupExtension::disableCloseButton;
    using PopupExtension::enableCloseButton;
    using PopupExtension::hideCloseButton;
    using PopupExtension::mirrorOff;
    using PopupExtension::mirrorOn;
    using PopupExtension::showCloseButton;
    using PopupExtension::unbindHover;

    // Null until the matching event runs, so an event that never arrives shows up as a mismatch
    // with the layer's button.
    DisplayObject* askedAtCreate = nullptr;
    DisplayObject* askedAtLoad = nullptr;
};

// Lock and Dial give Probe registered classes of their own, because the layer opens popups by
// class and not by instance.
class Lock : public Probe {
    PLATFORM_CLASS()
public:
    Lock() : Probe(&lockGraphic()) {}
};

class Dial : public Probe {
    PLATFORM_CLASS()
public:
    Dial() : Probe(&dialGraphic()) {}
};

// The base named here is PopupExtension, not Probe, as Probe has no class record of its own. The
// simple name "Lock" is what the close_popup lines end with, while the full "test::Lock" appears
// in the mirror test.
PLATFORM_DEFINE_CLASS(Lock, "test::Lock", PopupExtension::staticClass())
PLATFORM_DEFINE_CLASS(Dial, "test::Dial", PopupExtension::staticClass())

/// A room that notes which mirror it is asked to take away.
class Gallery : public enginetest::Room {
    PLATFORM_CLASS()
public:
    Gallery() : Room("Gallery") {}
};

// Written by hand instead of with the define macro because the class record also needs a method
// that can be called by name. The lambda behind `methods` runs once, on the first call, so the
// method is added a single time however often the class is asked for.
const Class& Gallery::staticClass()
{
    static Class c("test::Gallery", &Screen::staticClass(), platform::factoryFor<Gallery>());
    static const bool methods = [] {
        c.addMethod("removeMirror", [](platform::Object&, std::span<const platform::Value> args) {
            // An argument list that is not exactly one class is noted as "?", so a wrong call
            // fails the comparison in the test instead of failing in here.
            enginetest::note("removeMirror " +
                             (args.size() == 1 && args[0].isClass() ? args[0].asClass().name() : "?"));
            return platform::Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

/// A frame whose close button is a clip of two frames.
const Class& clipFrameGraphic()
{
    // `button` is a reference to the registered class, so the `create` lambda that captures it
    // refers to that class and not to a local that ends with this function.
    const Class& button = graphicClass("CloseClip_GD", {"cross"}, 2);
    auto timeline = std::make_shared<platform::Timeline>();
    platform::TimelineFrame frame;
    platform::TimelineChild child;
    child.id = 1;
    // The layer finds its close button by this instance name; a frameless popup without such a
    // clip makes `create` throw.
    child.name = "closebtn";
    child.create = [&button] {
        return platform::Ref<DisplayObject>(dynamic_cast<DisplayObject&>(*button.construct()));
    };
    frame.children.push_back(std::move(child));
    timeline->frames.push_back(std::move(frame));
    return platform::ClassRegistry::global().add("test::ClipFrame_GD", &platform::MovieClip::staticClass(),
                                                 [timeline](const Class& self, const platform::Value*) {
                                                     // One timeline is shared by all the clips made from
                                                     // this class, while each clip builds its own button
                                                     // through `child.create`. Setting the object class
                                                     // makes the clip report the registered class instead
                                                     // of plain MovieClip.
                                                     platform::RefPtr<platform::Object> made(
                                                         platform::make<platform::MovieClip>(timeline));
                                                     made->setObjectClass(self);
                                                     return made;
                                                 });
}

// `keypad` and `note` are bare graphics and `lock` and `dial` are popup classes, so the tests
// cover both kinds of look. `note` is the one without a "closebtn" and can open in a frame alone.
struct PopupScreenTest : enginetest::ScreenFixture {
    platform::Ref<View> room = makeView();
    platform::Ref<PopupScreen> layer = platform::make<PopupScreen>();
    const Class* frame = &graphicClass("PopupFrame_GD", {"bg", "closebtn"}, 0);
    const Class* keypad = &graphicClass("Keypad_GD", {"pad", "closebtn"}, 0);
    const Class* note = &graphicClass("Note_GD", {"text"}, 0);
    const Class* lock = &Lock::staticClass();
    const Class* dial = &Dial::staticClass();
    const Class* roomA = &enginetest::RoomA::staticClass();

    PopupScreenTest()
    {
        // The room is loaded first so that there is a main screen under the layer, which a popup
        // must leave in place. The recorder then writes the layer's three event types into `log`,
        // and the final clear drops what this setup wrote there.
        room->loadScreen(roomA);
        platform.stage().addChild(*layer);
        recorder->watch(*layer, "layer", {ScreenEvent::CLOSE_POPUP, ScreenEvent::SWITCH_SCREEN, ItemEvent::LOOK});
        log.clear();
    }
    // Takes the look first and the frame second, the reverse of `create`, so that a test can leave
    // out the frame. The popup comes from the static `popup()`, which names the one opened last,
    // on whichever layer.
    Screen& open(const Class* look, const Class* frameClass = nullptr, const Class* override = nullptr)
    {
        layer->create(frameClass, look, 1280, 720, true, override);
        return *PopupScreen::popup();
    }
    Probe& openProbe(const Class* look, const Class* frameClass = nullptr)
    {
        // The cast throws when `look` is not a Probe class, so a bare graphic such as `keypad` has
        // to go through `open`.
        return dynamic_cast<Probe&>(open(look, frameClass));
    }
    /// What the layer sent since the last call.
    Lines heard()
    {
        // Keeps the lines that carry "@layer" but empties the whole log, so lines from other
        // senders are lost too. A second call straight after the first returns an empty list,
        // which lets a test prove that nothing more was sent.
        Lines lines;
        std::copy_if(log.begin(), log.end(), std::back_inserter(lines),
                     [](const std::string& l) { return l.find("@layer") != std::string::npos; });
        log.clear();
        return lines;
    }
    void tap(const DisplayObject& target) { platform::testing::tap(platform, target); }
    /// Down and up in one turn, before any deferred change can run.
    void quickTap(const DisplayObject& target)
    {
        // Presses and releases at the centre of the bounds without advancing the platform in
        // between. The tests of deferred changes need this, since they check what a tap does
        // before the change has run.
        platform::Rectangle r = target.getBounds(nullptr);
        platform.pointerDown(r.x + r.width / 2, r.y + r.height / 2);
        platform.pointerUp(r.x + r.width / 2, r.y + r.height / 2);
    }
    void pointAt(const DisplayObject& target)
    {
        platform::Rectangle r = target.getBounds(nullptr);
        platform.pointerMove(r.x + r.width / 2, r.y + r.height / 2);
    }
    // The hover tests rely on this point lying outside the parts they watch, so that the next
    // `pointAt` enters the part afresh.
    void pointAway() { platform.pointerMove(1000, 600); }
    // Needs a layer with at least one child, because the index is the count less one and the count
    // is unsigned.
    DisplayObject& top() const { return layer->getChildAt(layer->numChildren() - 1); }
};

} // namespace

TEST_F(PopupScreenTest, AFramelessPopupLendsItsOwnCloseButtonUntilItCloses)
{
    // With no frame, the layer lifts the popup's own button out of the graphic and puts it above
    // the popup. That gives two children: the popup at index 0 and the button at index 1.
    Screen& shown = open(keypad);
    DisplayObject* button = layer->closebtn();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name(), "closebtn");
    EXPECT_EQ(layer->numChildren(), 2u);
    EXPECT_EQ(&layer->getChildAt(0), &shown);
    EXPECT_EQ(&top(), button);
    EXPECT_TRUE(dynamic_cast<platform::Sprite&>(*button).buttonMode());
    EXPECT_TRUE(shown.isPopup());
    EXPECT_EQ(View::currentScreenClass(), roomA) << "the room stays the main screen";

    // A tap sends the request but leaves the popup open, which is why the popup can ask again two
    // lines further on and be heard again.
    tap(*button);
    EXPECT_EQ(heard(), Lines{"close_popup@layer Keypad_GD"});
    shown.dispatchEvent(ScreenEvent(ScreenEvent::CLOSE_POPUP));
    EXPECT_EQ(heard(), Lines{"close_popup@layer Keypad_GD"}) << "the popup's own request closes it the same way";

    layer->beforeClose();
    EXPECT_EQ(PopupScreen::popup(), nullptr);
    EXPECT_EQ(shown.parent(), nullptr);
    EXPECT_EQ(button->parent(), shown.raw()) << "the button goes back into the popup's graphic";
    // Index 1 is the button's old place, after "pad" at index 0. Putting it back at its old depth
    // leaves the graphic as it was drawn for the next opening.
    EXPECT_EQ(shown.raw()->getChildIndex(*button), 1u);
    // After `beforeClose` the layer has stopped listening to the popup, so the same request that
    // was heard above now passes unnoticed.
    shown.dispatchEvent(ScreenEvent(ScreenEvent::CLOSE_POPUP));
    EXPECT_EQ(heard(), Lines{});
}

TEST_F(PopupScreenTest, OnlyTheFrameNeedsACloseButtonWhenThereIsOne)
{
    // `note` has no close button of its own and no frame supplies one, so `create` throws. The
    // rest of the test works on a new layer, so nothing depends on what the failed call left
    // behind.
    EXPECT_TRUE(enginetest::thrown([&] { open(note); }).starts_with("There is no clip with instance name 'closebtn'"));

    auto framed = platform::make<PopupScreen>();
    platform.stage().addChild(*framed);
    framed->create(frame, note, 1280, 720);
    Screen& shown = *PopupScreen::popup();
    // Bottom to top the three children are the frame, the popup and the button. The button sits
    // beside the frame and not inside it, which keeps it above the popup.
    ASSERT_EQ(framed->numChildren(), 3u);
    EXPECT_EQ(dynamic_cast<com::quorvane::utils::GraphicsDesignExtension&>(framed->getChildAt(0)).graphicsDesignClass(),
              frame);
    EXPECT_EQ(&framed->getChildAt(1), &shown);
    EXPECT_EQ(&framed->getChildAt(2), framed->closebtn());
}

TEST_F(PopupScreenTest, ThePlacementFunctionPlacesEveryFrameButton)
{
    int calls = 0;
    PopupScreen::setCloseBtnManualLocationFunc([&calls](DisplayObject&) {
        ++calls;
        return platform::Point{300, 15};
    });
    // `keypad` has a close button of its own and `note` has none, yet the function runs for both
    // because in a frame it is the frame's button that gets placed. Two framed openings make two
    // calls, and the frameless one after them adds none.
    for (const Class* look : {keypad, note}) {
        open(look, frame);
        EXPECT_EQ(layer->closebtn()->x(), 300);
        EXPECT_EQ(layer->closebtn()->y(), 15);
    }
    EXPECT_EQ(calls, 2);
    open(keypad);
    EXPECT_EQ(calls, 2) << "a popup without frame keeps its button where it is drawn";
    EXPECT_EQ(layer->closebtn()->x(), 50);
}

TEST_F(PopupScreenTest, AReopenedPopupIsTheSameScreenInANewFrame)
{
    Screen& first = open(keypad, frame);
    // The reference keeps the first frame alive after the layer lets go of it. Without it the new
    // frame might be given the same address, and the check that the two differ would prove
    // nothing.
    platform::Ref<DisplayObject> firstFrame(layer->getChildAt(0));
    DisplayObject* firstButton = layer->closebtn();
    layer->beforeClose();
    EXPECT_EQ(&layer->getChildAt(0), &firstFrame.get()) << "the frame stays until the next popup";

    // Popups are kept per class, so the second opening returns the very screen of the first. The
    // frame and its button, in contrast, are built anew each time.
    EXPECT_EQ(&open(keypad, frame), &first);
    EXPECT_NE(&layer->getChildAt(0), &firstFrame.get());
    EXPECT_EQ(firstFrame->parent(), nullptr);
    EXPECT_NE(layer->closebtn(), firstButton);
    EXPECT_EQ(layer->numChildren(), 3u);
    // Exactly one line is expected: if reopening the same screen added its listeners a second
    // time, the tap would be heard twice.
    tap(*layer->closebtn());
    EXPECT_EQ(heard(), Lines{"close_popup@layer Keypad_GD"});
}

TEST_F(PopupScreenTest, APopupOpenedOverAnotherGivesTheEarlierButtonBack)
{
    Screen& first = open(keypad);
    DisplayObject* firstButton = layer->closebtn();
    const Class* safe = &graphicClass("Safe_GD", {"door", "closebtn"}, 0);
    // Opened without closing the first popup, so `create` itself has to do the cleaning up. The
    // two children counted below are the second popup and its button; a leftover button from the
    // first would make three.
    Screen& second = open(safe);

    EXPECT_EQ(first.parent(), nullptr);
    EXPECT_EQ(firstButton->parent(), first.raw());
    EXPECT_EQ(layer->numChildren(), 2u);
    EXPECT_EQ(layer->closebtn()->parent(), &layer.get());
    DisplayObject* secondButton = layer->closebtn();
    EXPECT_EQ(&top(), secondButton);
    EXPECT_EQ(second.getInner("closebtn", true), nullptr) << "the second popup lent its own button";

    first.dispatchEvent(ScreenEvent(ScreenEvent::CLOSE_POPUP));
    EXPECT_EQ(heard(), Lines{}) << "the replaced popup is no longer heard";
    tap(*layer->closebtn());
    EXPECT_EQ(heard(), Lines{"close_popup@layer Safe_GD"});
    layer->beforeClose();
    EXPECT_EQ(secondButton->parent(), second.raw());
}

TEST_F(PopupScreenTest, ADialogHidesTheCloseButtonUntilItIsRemoved)
{
    Screen& shown = open(keypad, frame);
    DisplayObject& button = *layer->closebtn();
    // Sends a dialog event from the popup and returns whether the button shows afterwards, so each
    // check below reads as one step of a sequence.
    auto send = [&](const char* type) {
        shown.dispatchEvent(platform::Event(type));
        return button.visible();
    };
    EXPECT_TRUE(send("remove_dialog")) << "a removal without a dialog changes nothing";
    EXPECT_FALSE(send("create_dialog"));
    // Hiding is a state and not a count: two create_dialog events in a row are undone by the
    // single remove_dialog that follows.
    EXPECT_FALSE(send("create_dialog"));
    EXPECT_TRUE(send("remove_dialog"));
    EXPECT_FALSE(send("create_dialog")) << "the next dialog hides it again";
}

TEST_F(PopupScreenTest, ASwitchOfTheRootScreenAsksForItAndClosesThePopup)
{
    Screen& shown = open(keypad);
    // The order of the two lines matters. The layer passes on the wish for RoomB before it asks to
    // be closed, so a listener learns the target screen first.
    shown.dispatchEvent(ScreenEvent(ScreenEvent::SWITCH_ROOT_SCREEN, &enginetest::RoomB::staticClass()));
    EXPECT_EQ(heard(), (Lines{"switch_screen@layer RoomB", "close_popup@layer Keypad_GD"}));
}

TEST_F(PopupScreenTest, AClipCloseButtonShowsItsSecondFrameUnderThePointer)
{
    open(keypad, &clipFrameGraphic());
    auto& clip = dynamic_cast<platform::MovieClip&>(*layer->closebtn());
    EXPECT_EQ(clip.currentFrame(), 1u);
    std::vector<unsigned> frames;
    // Two moves onto the clip in a row must both read frame 2, which shows that the frame follows
    // whether the pointer is over the clip and does not step on with every move.
    for (bool over : {true, false, true, true, false}) {
        over ? pointAt(clip) : pointAway();
        frames.push_back(clip.currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<unsigned>{2, 1, 2, 2, 1}));
}

TEST_F(PopupScreenTest, TheCloseHoverIsBoundWhileEnabled)
{
    const Class* hand = &graphicClass("CloseHand_GD", {"tip"}, 0);
    // Set before `open`, so that the hover is known when the layer creates the button. Leaving out
    // the second argument leaves the button hover null.
    PopupScreen::setHover(hand);
    EXPECT_EQ(PopupScreen::closeHover(), hand);
    EXPECT_EQ(PopupScreen::buttonHover(), nullptr);
    open(keypad, frame);
    // Checks the class of the hover as well as its presence, so another hover on screen would not
    // count. The pointer is moved away before returning because the next call must enter the
    // button again.
    auto hovered = [&] {
        pointAt(*layer->closebtn());
        const Hover* h = Hover::instance();
        bool on = h && h->graphicsDesignClass() == hand;
        pointAway();
        return on;
    };
    EXPECT_TRUE(hovered());
    layer->disableClosehover();
    EXPECT_FALSE(hovered());
    layer->enableClosehover();
    EXPECT_TRUE(hovered());
}

TEST_F(PopupScreenTest, TheSavedRecordNamesThePopupLastCreated)
{
    struct Case {
        const char* what;
        const Class* look;
        const Class* frame;
        const Class* override;
    };
    // The framed row should save "usePopupClass" and no override; the bare row should save the
    // override's name and no "usePopupClass". A missing key makes `find` return null, which the
    // checks rely on.
    for (const Case& c : {Case{"framed", keypad, frame, nullptr}, Case{"bare over a graphic", lock, nullptr, dial}}) {
        open(c.look, c.frame, c.override);
        layer->beforeClose();
        platform::Record r = layer->getSavedState();
        EXPECT_EQ(r.find("_currentScreen")->asString(), c.look->name()) << c.what;
        // Still true after `beforeClose`, because it follows whether the layer is on the stage and
        // not whether it holds a popup. Once the layer is removed at the end of the test it turns
        // false.
        EXPECT_TRUE(r.find("isOpen")->truthy()) << c.what;
        EXPECT_EQ(r.find("usePopupClass") != nullptr, c.frame != nullptr) << c.what;
        const platform::Value* override = r.find("_currentPopupOverrideGraphicsClass");
        EXPECT_EQ(override ? override->asString() : "none", c.override ? c.override->name() : "none") << c.what;
        EXPECT_NE(r.find("_screens"), nullptr) << c.what;
    }
    platform.stage().removeChild(*layer);
    EXPECT_FALSE(layer->getSavedState().find("isOpen")->truthy());
}

TEST_F(PopupScreenTest, APopupsRequestsAreHeardOnTheLayer)
{
    Screen& shown = open(lock);
    // The layer passes the popup's LOOK on under its own name, so the outside needs to listen to
    // the layer and not to each popup.
    shown.dispatchEvent(ItemEvent(ItemEvent::LOOK, keypad));
    EXPECT_EQ(heard(), Lines{"com_quorvane_ventora_events_itemevent_look@layer"});
    dynamic_cast<Probe&>(shown).closePopup();
    EXPECT_EQ(heard(), Lines{"close_popup@layer Lock"});
}

TEST_F(PopupScreenTest, APopupAskingForItsCloseButtonWhileLoadingGetsItsOwn)
{
    struct Case {
        const char* what;
        const Class* before; // null: a new layer
        bool beforeFramed;
        bool framed;
    };
    // The rows differ in where a stale button could come from: none for a first popup, the earlier
    // popup's own part, or the earlier frame's part. In each row the popup must already see the
    // new button while it is being created and loaded.
    const Case cases[] = {
        {"first popup of a layer, own button", nullptr, false, false},
        {"first popup of a layer, in a frame", nullptr, false, true},
        {"over a popup with its own button", lock, false, false},
        {"over a popup in a frame, in a new frame", lock, true, true},
        {"over a popup in a frame, own button", lock, true, false},
        {"over a popup with its own button, in a frame", keypad, false, true},
    };
    for (const Case& c : cases) {
        auto fresh = platform::make<PopupScreen>();
        platform.stage().addChild(*fresh);
        if (c.before)
            fresh->create(c.beforeFramed ? frame : nullptr, c.before, 1280, 720);
        fresh->create(c.framed ? frame : nullptr, dial, 1280, 720);
        auto& probe = dynamic_cast<Probe&>(*PopupScreen::popup());
        EXPECT_EQ(probe.askedAtCreate, fresh->closebtn()) << c.what;
        EXPECT_EQ(probe.askedAtLoad, fresh->closebtn()) << c.what;
        EXPECT_EQ(probe.closebtn(), fresh->closebtn()) << c.what;
        // A popup in a frame does not lend its own part, so this check is left to the frameless
        // rows.
        if (!c.framed) {
            EXPECT_EQ(probe.getInner("closebtn", true), nullptr) << c.what << ": the popup's own part is lent out";
        }
        // The popup is closed before its layer is destroyed, so that a lent button goes back to
        // its owner first.
        fresh->beforeClose();
        platform.stage().removeChild(*fresh);
        fresh->destroy(false);
    }
}

TEST_F(PopupScreenTest, DisablingTheCloseButtonTakesEffectOneTurnLater)
{
    Probe& popup = openProbe(lock, frame);
    DisplayObject& button = *popup.closebtn();
    auto& sprite = dynamic_cast<platform::Sprite&>(button);

    popup.disableCloseButton();
    // A plain `tap` might let the turn pass and the change take effect, so the press here has to
    // happen within the same turn as the request.
    quickTap(button);
    EXPECT_EQ(heard(), Lines{"close_popup@layer Lock"}) << "the blocker is not there yet";
    platform.advance(1);
    EXPECT_FALSE(sprite.useHandCursor());
    // Tapped twice to show that the blocker stays in place and does not merely swallow the first
    // press.
    tap(button);
    tap(button);
    EXPECT_EQ(heard(), Lines{});

    // Enabling is deferred just as disabling is, so the button stays blocked for one more quick
    // tap and answers again after `advance(1)`.
    popup.enableCloseButton();
    quickTap(button);
    EXPECT_EQ(heard(), Lines{}) << "still blocked in the same turn";
    platform.advance(1);
    EXPECT_TRUE(sprite.useHandCursor());
    tap(button);
    EXPECT_EQ(heard(), Lines{"close_popup@layer Lock"});
}

TEST_F(PopupScreenTest, HidingTheCloseButtonNeedsThePopupInTheLayerAfterTheTurn)
{
    Probe& popup = openProbe(lock, frame);
    DisplayObject* button = popup.closebtn();
    popup.hideCloseButton();
    EXPECT_TRUE(button->visible());
    platform.advance(1);
    EXPECT_FALSE(button->visible());
    popup.showCloseButton();
    platform.advance(1);
    EXPECT_TRUE(button->visible());

    popup.hideCloseButton();
    // The popup leaves while its hide request is still waiting. When the turn comes, the request
    // must notice that the popup is no longer in the layer and leave the button alone.
    layer->beforeClose();
    platform.advance(1);
    EXPECT_TRUE(button->visible()) << "the popup left the layer before the change was due";
    EXPECT_EQ(popup.closebtn(), nullptr);
    EXPECT_FALSE(popup.isPopup());
    // Both requests are made while the popup is closed and `closebtn()` is null. They must neither
    // fail nor be kept for the next opening, which the visible button and the working tap below
    // confirm.
    popup.hideCloseButton();
    popup.disableCloseButton();
    platform.advance(1);

    openProbe(lock, frame);
    // `popup` still refers to the open popup here, because opening `lock` again returns the same
    // screen.
    DisplayObject* fresh = popup.closebtn();
    EXPECT_NE(fresh, button) << "a reopened popup finds its new frame's button";
    EXPECT_TRUE(fresh->visible());
    tap(*fresh);
    EXPECT_EQ(heard(), Lines{"close_popup@layer Lock"}) << "changes asked outside the layer never happen";
}

TEST_F(PopupScreenTest, ButtonHoverIsBoundOnlyWhenSet)
{
    Probe& popup = openProbe(lock);
    DisplayObject& dialPart = *popup.getInner("dial");
    auto hovered = [&] {
        pointAt(dialPart);
        bool on = Hover::instance() != nullptr;
        pointAway();
        return on;
    };
    // No button hover is set yet, so this call binds nothing. The call is repeated after
    // `setHover`, where the null first argument leaves the close button without a hover.
    popup.bindHover(dialPart);
    EXPECT_FALSE(hovered());

    const Class* finger = &graphicClass("Finger_GD", {"tip"}, 0);
    PopupScreen::setHover(nullptr, finger);
    popup.bindHover(dialPart);
    EXPECT_TRUE(hovered());
    popup.unbindHover(dialPart);
    EXPECT_FALSE(hovered());
}

TEST_F(PopupScreenTest, DelayCallsOnceAfterItsTime)
{
    Probe& popup = openProbe(lock);
    int now = 0, later = 0;
    popup.delay([&] { ++now; });
    popup.delay([&] { ++later; }, 100);
    EXPECT_EQ(now, 0);
    platform.advance(1);
    EXPECT_EQ(now, 1);
    // The time now stands at 1 + 98 = 99, one short of the 100 asked for. The next step reaches
    // 100 and runs the second call, and the long step after it would expose a repeat: the sum
    // stays 1 + 1 = 2.
    platform.advance(98);
    EXPECT_EQ(later, 0);
    platform.advance(1);
    platform.advance(500);
    EXPECT_EQ(now + later, 2);
}

TEST_F(PopupScreenTest, MirrorHooksReachTheRoom)
{
    // The fixture's RoomA has to give way to Gallery, as it is the loaded room that `mirrorOff`
    // calls.
    room->loadScreen(&Gallery::staticClass());
    Probe& popup = openProbe(lock);
    EXPECT_EQ(enginetest::thrown([&] { (void)popup.getMirrorData(); }),
              "No 'getMirrorData()' function implemented for popup: '" + popup.toString() + "'");
    popup.mirrorOn(&Gallery::staticClass());
    EXPECT_EQ(popup.mirrorScreen(), &Gallery::staticClass());
    // Cleared here because the last check compares the whole log, not only the layer's lines.
    log.clear();
    popup.mirrorOff();
    EXPECT_EQ(popup.mirrorScreen(), nullptr);
    // The room is given the popup's own class, test::Lock, and not the Gallery class that was set
    // as the mirror screen.
    EXPECT_EQ(log, Lines{"removeMirror test::Lock"});
}
