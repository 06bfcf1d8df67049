/*
 * Plays dialogs through the pointer, alone on the stage in DialogTest and inside a room in
 * RoomDialogTest. open() hooks the listener, puts the dialog on the stage and shows its first
 * part; release() and choose() then move it on. Callbacks, the listener and the talking room write
 * lines with note(), and the tests read them back from the fixture's log, so a single comparison
 * checks both what ran and in which order. Dialog keeps its stage, graphics, volume, stamp and
 * margins in static settings, so the fixture calls Dialog::init before a test makes a dialog.
 */
#include "engine/Ventora/Dialog.h"
#include "engine/Ventora/DialogBtn.h"
#include "engine/Ventora/PicContainer.h"
#include "engine/Ventora/events/DialogEvent.h"
#include "engine/display/Hud.h"
#include "engine/display/TextExtend.h"
#include "engine/lexora/LangController.h"
#include "engine/lexora/LangTestTables.h"
#include "engine/support/DialogGraphics.h"
#include "engine/support/Thrown.h"
#include "engine/utils/FunctionReference.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

#include <cmath>

using com::quorvane::utils::Callback;
using com::quorvane::Ventora::Dialog;
using com::quorvane::Ventora::DialogBtn;
using com::quorvane::Ventora::PicContainer;
using com::quorvane::Ventora::events::DialogEvent;
using enginetest::note;
using enginetest::thrown;
using platform::Value;
using Lines = std::vector<std::string>;

namespace {

// The line is captured by value, so the callback can run long after the call that made it. The
// arguments it receives are ignored.
Callback noting(std::string line)
{
    return Callback([line](std::span<const Value>) { note(line); });
}

// Ids count from 1 while the button list counts from 0: options({"yes", "no"}) gives ids 1 and 2,
// so choosing index 1 reports option 2.
std::vector<DialogBtn::Record> options(std::initializer_list<const char*> texts)
{
    std::vector<DialogBtn::Record> out;
    int id = 0;
    for (const char* t : texts)
        out.push_back(DialogBtn::create(t, Value(++id), nullptr, true));
    return out;
}

/// Hears a dialog's progress and removal.
struct Listener : platform::Object {
    // Gets one entry per progress event, true when the part then on show has options. Its length
    // therefore also tells how often a part was laid out.
    std::vector<bool> progress;
    int removed = 0;
    void onProgress(DialogEvent& e) { progress.push_back(e.hasOptions()); }
    void onRemove(DialogEvent&)
    {
        ++removed;
        // Noting the removal in the same log as the callbacks lets a test check that it comes
        // before the finish function.
        note("remove");
    }
};

struct DialogTest : enginetest::RoomFixture {
    platform::Ref<Listener> listener = platform::make<Listener>();

    DialogTest()
    {
        Dialog::init(platform.stage(), &enginetest::dialogGraphic(), &enginetest::dialogBtnGraphic(), {}, true);
    }

    // Listeners go on before nextBlock, otherwise the progress event of the first part would be
    // missed. With no parts at all, that same nextBlock already ends the dialog. The returned
    // reference keeps the object readable after it has left the stage.
    platform::Ref<Dialog> open(Dialog::Parts parts, Callback finish = {}, Dialog::Placement at = {})
    {
        auto d = platform::make<Dialog>(std::move(parts), std::move(finish), std::move(at));
        d->addEventListener(DialogEvent::PROGRESS, &listener.get(), &Listener::onProgress);
        d->addEventListener(DialogEvent::REMOVE, &listener.get(), &Listener::onRemove);
        platform.stage().addChild(*d);
        d->nextBlock();
        return d;
    }
    // A press and release near the stage corner, away from the buttons. It moves on a part without
    // options and leaves a part with options where it is.
    void release()
    {
        platform.pointerDown(2, 2);
        platform.pointerUp(2, 2);
    }
    // Takes the position in the button list, not the option id, and needs a part with options on
    // show, since btns() is null otherwise.
    void choose(Dialog& d, std::size_t i) { click(*(*d.btns())[i]); }
};

} // namespace

TEST_F(DialogTest, FlowsPartsAndCodesFollowTheirRules)
{
    // The one rejected pair is LEFT with VERTICAL. The loop below shows that the words themselves
    // are not checked, as "up" with "down" goes through.
    EXPECT_EQ(thrown([] { Dialog::createFlowObject(Dialog::LEFT, Dialog::VERTICAL); }),
              "Horizontal flow = LEFT && Vertical flow = VERTICAL?! Check again please");
    for (auto [h, v] : {std::pair{Dialog::CENTER, Dialog::VERTICAL}, std::pair{Dialog::LEFT, Dialog::HORIZONTAL},
                        std::pair{std::string_view("up"), std::string_view("down")}})
        EXPECT_EQ(Dialog::createFlowObject(h, v).flowV, v);
    // Building flow objects above has left the default flow as it was.
    EXPECT_EQ(Dialog::flowH(), Dialog::LEFT);
    EXPECT_EQ(Dialog::flowV(), Dialog::HORIZONTAL);

    Dialog::Part part = Dialog::createPart("a", {}, {}, std::nullopt, {}, {}, {}, true,
                                           Dialog::createFlowObject(Dialog::CENTER, Dialog::VERTICAL));
    // The stored array has its own order: the flow is the ninth argument of createPart but sits at
    // index 6, and the flag given as the eighth argument sits at index 8.
    Value stored = Dialog::partToValue(part);
    EXPECT_EQ(stored.asArray()[6].asRecord().find("flowH")->asString(), Dialog::CENTER);
    EXPECT_TRUE(stored.asArray()[7].isNull());
    EXPECT_TRUE(stored.asArray()[8].asBool());

    // Construction alone uses up a number. A code of 0 counts as no code, so the second dialog
    // gets "2", while "intro" is kept as given.
    auto first = platform::make<Dialog>(Dialog::Parts{});
    auto second =
        platform::make<Dialog>(Dialog::Parts{}, Callback(), Dialog::Placement(), std::nullopt, nullptr, Value(0));
    auto named =
        platform::make<Dialog>(Dialog::Parts{}, Callback(), Dialog::Placement(), std::nullopt, nullptr, Value("intro"));
    EXPECT_EQ(first->dialogCode().toText(), "1");
    EXPECT_EQ(second->dialogCode().toText(), "2");
    EXPECT_EQ(named->dialogCode().toText(), "intro");
}

TEST_F(DialogTest, DubVolumeIsRelativeToTheFirstVolumeSet)
{
    // The first call fixes the base of 0.8. The second leaves volume() at that base and shows up
    // as the slider position 0.5.
    Dialog::setDubVolume(0.8);
    Dialog::setDubVolume(0.5);
    EXPECT_DOUBLE_EQ(Dialog::volume(), 0.8);
    EXPECT_DOUBLE_EQ(Dialog::convertVolumeToSlider(), 0.5);
}

TEST_F(DialogTest, LongTextsBreakAtBalancedBlanks)
{
    // With no language set, each blank becomes a line break, however short the text.
    EXPECT_EQ(Dialog::sliceText("no language yet"), "no\nlanguage\nyet");
    enginetest::TableClass table("test::DialogLang", {{"k", "v"}});
    com::quorvane::lexora::LangController::setLang(table.cls(), true, 65);
    // Groups of five characters put the blanks at indexes 4, 9, 14 and so on, so 39, 79 and 119
    // are blanks too.
    std::string words;
    while (words.size() < 120)
        words += "abcd ";
    words.resize(120);
    std::string broken = Dialog::sliceText(words);
    // A break replaces its blank and is not inserted beside it, so the length stays 120.
    EXPECT_EQ(broken.size(), 120u);
    // A target of 40: each line ends at its first blank at or past the 40th character.
    EXPECT_EQ(broken.find('\n'), 39u);
    // The second line starts at index 40, and its 40th character is at 79, which is again a blank.
    EXPECT_EQ(broken.find('\n', 40), 79u);
    EXPECT_EQ(Dialog::sliceText("short text"), "short text");
    // A value of 0 turns the slicing off, so the same text now comes back unchanged.
    Dialog::setAutomaticSlice(0);
    EXPECT_EQ(Dialog::sliceText(words), words);
}

TEST_F(DialogTest, OptionsHoldTheDialogUntilOneIsChosen)
{
    std::vector<std::string> chosen;
    // args[1] carries the id of the chosen option.
    Callback handler([&chosen](std::span<const Value> args) { chosen.push_back(args[1].toText()); });
    auto d = open({Dialog::createPart("Pick one", {}, {}, options({"yes", "no"}), handler, {}, noting("end 0")),
                   Dialog::createPart("Thanks", {}, {}, std::nullopt, {}, {}, noting("end 1"))},
                  noting("finish"));
    ASSERT_NE(d->btns(), nullptr);
    // The index counts the parts begun, so it is 1 while the first part shows. This release must
    // not change it, because the options wait for a choice.
    release();
    EXPECT_EQ(d->index(), 1u);
    EXPECT_EQ(listener->progress, (std::vector<bool>{true}));

    // Choosing does what a release does on a plain part: it ends the part, shows the next one and
    // sends a second progress event, now without options.
    choose(*d, 1);
    EXPECT_EQ(d->index(), 2u);
    EXPECT_EQ(d->btns(), nullptr);
    EXPECT_EQ(listener->progress, (std::vector<bool>{true, false}));
    // The option of a part that is not the last reaches the handler in force then: none.
    EXPECT_TRUE(chosen.empty());

    release();
    // Each part's end callback runs as the part is left. After the last one, the removal is
    // announced before the finish function runs.
    EXPECT_EQ(log, (Lines{"end 0", "end 1", "remove", "finish"}));
}

TEST_F(DialogTest, TheLastPartsOptionReachesItsHandlerAfterTheEnd)
{
    Callback handler([](std::span<const Value> args) { note("chose " + args[1].toText()); });
    auto d = open({Dialog::createPart("Pick", {}, {}, options({"a", "b"}), handler)}, noting("finish"));
    choose(*d, 0);
    // Here no later part has replaced the handler, so it does hear the choice, but after the
    // dialog has been removed and finished. A handler must not count on the dialog still being on
    // the stage.
    EXPECT_EQ(log, (Lines{"remove", "finish", "chose 1"}));
}

TEST_F(DialogTest, ReleasesOverTheHudOrAPanelDoNotMoveOn)
{
    auto d = open({Dialog::createPart("One"), Dialog::createPart("Two")});
    auto hud = platform::make<platform::Sprite>();
    // The sprite is a Hud by its platform class, not by its C++ type, so a check that relied on
    // dynamic_cast would not recognise it.
    hud->setObjectClass(com::quorvane::display::Hud::staticClass());
    auto holder = platform::make<platform::Sprite>();
    auto target = platform::make<platform::Sprite>();
    target->graphics().beginFill(0);
    target->graphics().drawRect(0, 0, 20, 20);
    // The clicked sprite lies two levels below the Hud, so looking at the target or its direct
    // parent alone would not find it.
    holder->addChild(*target);
    hud->addChild(*holder);
    platform.stage().addChild(*hud);
    click(*target);
    EXPECT_EQ(d->index(), 1u);
    // The drawn square covers 0 to 20 in both directions and so also the point 2, 2 that release()
    // uses. It has to go before the next release can count.
    platform.stage().removeChild(*hud);
    release();
    EXPECT_EQ(d->index(), 2u);
}

TEST_F(DialogTest, MisusedPartsFailOrWarnAsTheyShould)
{
    auto d = open(
        {Dialog::createPart("One"), Dialog::createPart("Handler only", {}, noting("anim"), std::nullopt, noting("h"))});
    // The error comes late: the index already stands at 2 and the part's "anim" callback has run.
    // A caller that catches it finds the dialog on the faulty part, not on the one before.
    EXPECT_EQ(thrown([&] { d->nextBlock(); }), "You've defined a handler but didn't defined any buttons to go with it");
    EXPECT_EQ(d->index(), 2u);
    EXPECT_EQ(log, (Lines{"anim"}));

    // The reverse case, buttons without a handler, is tolerated and leaves a trace that names the
    // text of the part.
    open({Dialog::createPart("No handler", {}, {}, options({"ok"}))});
    EXPECT_EQ(
        traces.count(
            "Warning: You've defined buttons but didn't define any handler to go with them (Dialog:\"No handler\")"),
        1);

    // A dialog without parts ends at its first nextBlock, and still announces its removal and runs
    // its finish function. The "anim" in the log comes from the first dialog of this test.
    auto empty = open({}, noting("finish"));
    EXPECT_EQ(log, (Lines{"anim", "remove", "finish"}));
}

TEST_F(DialogTest, ARelayoutRedrawsThePartWithoutRemakingIt)
{
    Dialog::setStamp(&enginetest::lampGraphic());
    auto d = open({Dialog::createPart("Pick", {}, noting("anim"), options({"a"}), noting("h"))});
    // The address is kept to tell a button that was moved from one that was made anew.
    const DialogBtn* button = &*(*d->btns())[0];
    double y = d->y();
    // Changing the offset lays out the open dialog at once. The part's "anim" callback runs again
    // and a second progress event is sent, so both must bear being repeated.
    Dialog::setStageOffset(platform::Point{0, 40}, 1);
    EXPECT_EQ(&*(*d->btns())[0], button);
    EXPECT_DOUBLE_EQ(d->y(), y + 40);
    EXPECT_EQ(log, (Lines{"anim", "anim"}));
    EXPECT_EQ(listener->progress, (std::vector<bool>{true, true}));
    // Counting the stamps shows that the redraw does not pile a second one on top of the first.
    int stamps = 0;
    for (std::size_t i = 0; i < d->numChildren(); ++i)
        stamps += d->getChildAt(i).objectClass().derivesFrom(enginetest::lampGraphic());
    EXPECT_EQ(stamps, 1);
    // An unhooked dialog is laid out no more.
    d->destroy();
    // The offset goes back to 0, yet the dialog stays at y + 40, because a destroyed dialog no
    // longer follows the setting.
    Dialog::setStageOffset(platform::Point{0, 0}, 1);
    EXPECT_DOUBLE_EQ(d->y(), y + 40);
}

TEST_F(DialogTest, PlacementWordsAndPointsPutTheBoxOnTheStage)
{
    auto centre = open({Dialog::createPart("Here")}, {}, std::string(Dialog::CENTER));
    // A point is an offset from the centred place, not a stage position: {0, 40} puts the box 40
    // below the centred one.
    auto shifted = open({Dialog::createPart("Here")}, {}, platform::Point{0, 40});
    auto top = open({Dialog::createPart("Here")}, {}, std::string(Dialog::TOP));
    EXPECT_DOUBLE_EQ(shifted->y(), centre->y() + 40);
    EXPECT_DOUBLE_EQ(top->y(), 0);
    double stageH = platform.stage().stageHeight();
    EXPECT_NEAR(centre->y(), stageH / 2 - centre->height() / 2, 1);
    EXPECT_NEAR(centre->x() + centre->width() / 2, platform.stage().stageWidth() / 2.0 + 1, 1);
}

TEST_F(DialogTest, ASavedDialogResumesAtThePartOnShow)
{
    auto d = open({Dialog::createPart("One"), Dialog::createPart("Two", {}, {}, options({"a", "b"}), {}),
                   Dialog::createPart("Three")},
                  {}, std::string(Dialog::BOTTOM));
    // Moves from "One" to "Two", so that the state is taken in the middle of the dialog.
    release();
    platform::Record r = d->getSavedState();
    const platform::Array& parts = r.find("partsData")->asArray();
    // The part already left is not saved: "Two" and "Three" remain. The check is fatal because the
    // next lines index into the array.
    ASSERT_EQ(parts.size(), 2u);
    // Index 3 of a stored part is its list of buttons, and each button is itself an array of four
    // values.
    const platform::Array& button = parts[0].asArray()[3].asArray()[0].asArray();
    EXPECT_EQ(button.size(), 4u);
    // The missing graphic of a button is stored as the word "null", not as a null value, so a
    // reader has to compare text here.
    EXPECT_EQ(button[2].asString(), "null");
    EXPECT_EQ(r.find("dialogLocOffset")->asString(), Dialog::BOTTOM);
    EXPECT_EQ(r.find("overrideGraphicsClass")->asString(), "[class DialogBox_GD]");

    // Reading the array back restores texts, buttons and option ids, so "b" still reports 2.
    Dialog::Parts back = Dialog::partsFromValue(parts);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].txt, "Two");
    ASSERT_TRUE(back[0].btns);
    EXPECT_EQ((*back[0].btns)[1].optionID.toText(), "2");
    EXPECT_EQ(std::get<std::string>(Dialog::placementFromValue(*r.find("dialogLocOffset"))), Dialog::BOTTOM);
}

TEST_F(DialogTest, PicturesSitLeftOfTheirOffsetAndTheHolderReportsThem)
{
    auto shape = platform::make<platform::Sprite>();
    shape->graphics().beginFill(0xff0000);
    shape->graphics().drawRect(0, 0, 30, 20);
    // With the default offset, the picture's width of 30 is part of the result: -10 - 30 = -40.
    auto pic = Dialog::createDialogPicFromDisplayObject(*shape);
    EXPECT_DOUBLE_EQ(pic->x(), -40);
    EXPECT_DOUBLE_EQ(pic->y(), 0);
    // A given offset has the picture's size taken off, 50 - 20 = 30 for y, while the offset of 0
    // leaves x at 0 and not at -30.
    auto below = Dialog::createDialogPicFromDisplayObject(*shape, platform::Point{0, 50});
    EXPECT_DOUBLE_EQ(below->x(), 0);
    EXPECT_DOUBLE_EQ(below->y(), 30);

    // The holder answers x() with the x of its picture, whatever its own position is. Code that
    // needs the holder's own place must read realX().
    auto holder = platform::make<PicContainer>(*pic);
    holder->setX(7);
    EXPECT_DOUBLE_EQ(holder->x(), -40);
    EXPECT_DOUBLE_EQ(holder->realX(), 7);
    EXPECT_DOUBLE_EQ(holder->width(), 30);
}

TEST_F(DialogTest, ButtonsGrowWithTheirTextAndReportTheirOption)
{
    EXPECT_EQ(DialogBtn::create("x", Value(1)).rawTxt, std::optional<bool>(false));
    auto btn = platform::make<DialogBtn>("A longer option", Value(3), nullptr, true);
    auto* bg = btn->getInner("bg");
    // The background is 10 larger than the text field in both directions.
    EXPECT_DOUBLE_EQ(bg->width(), btn->txt()->width() + 10);
    EXPECT_DOUBLE_EQ(bg->height(), btn->txt()->height() + 10);
    // Both halves are rounded down before the subtraction, which keeps the field on whole pixels:
    // widths 101 and 91 give 50 - 45 = 5.
    EXPECT_DOUBLE_EQ(btn->txt()->x(), std::floor(bg->width() / 2) - std::floor(btn->txt()->width() / 2));

    // Both settings are static, so they are changed before the next button is made and not on the
    // button itself.
    DialogBtn::setFlowH(DialogBtn::CENTER);
    DialogBtn::setAutoResize(false);
    auto fixed = platform::make<DialogBtn>("A much longer option\nin two lines", Value(4), nullptr, true);
    EXPECT_DOUBLE_EQ(fixed->txt()->height(), 20) << "the field keeps its designed height";
    EXPECT_DOUBLE_EQ(fixed->getInner("bg")->width(), 60) << "the background keeps its size";

    // A button may have no text, and its option may be a word as well as a number.
    auto blank = platform::make<DialogBtn>("", Value("quiet"));
    Value heard;
    blank->addEventListener(DialogEvent::CLICK, &listener.get(),
                            [&heard](platform::Event& e) { heard = static_cast<DialogEvent&>(e).option(); });
    // Hooks up the button so that the mouse click sent below comes out as a dialog event carrying
    // the option.
    blank->addListeners();
    platform::MouseEvent clickEvent(std::string(platform::MouseEvent::CLICK));
    blank->dispatchEvent(clickEvent);
    EXPECT_EQ(heard.toText(), "quiet");
}

TEST_F(DialogTest, AButtonWithFramesShowsTheSecondUnderThePointer)
{
    // Unlike the click case above, this test does not call addListeners, so the frame change must
    // work without it.
    auto btn = platform::make<DialogBtn>("Go", Value(1), &enginetest::dialogBtnGraphic(true), true);
    platform.stage().addChild(*btn);
    EXPECT_EQ(btn->currentFrame(), 1u);
    platform::MouseEvent over(std::string(platform::MouseEvent::MOUSE_OVER));
    btn->dispatchEvent(over);
    EXPECT_EQ(btn->currentFrame(), 2u);
    platform::MouseEvent out(std::string(platform::MouseEvent::MOUSE_OUT));
    btn->dispatchEvent(out);
    EXPECT_EQ(btn->currentFrame(), 1u);
}

namespace {

/// A room whose main character talks while a dialog is open.
class TalkingDen : public enginetest::Den {
    PLATFORM_CLASS()
public:
    TalkingDen() = default;
};

// Builds the class object on first use, with Den as its parent, and gives it three methods that
// can be found by name. Each one writes its own name into the log and returns an empty value.
const platform::Class& TalkingDen::staticClass()
{
    static platform::Class c("test::TalkingDen", &enginetest::Den::staticClass(), platform::factoryFor<TalkingDen>());
    // The initialiser of a static local runs once, so the methods are added a single time however
    // often staticClass() is called. It has to follow the class object it fills.
    static const bool methods = [] {
        for (const char* name : {"mainActorPlayer", "dontTalk", "done"})
            c.addMethod(name, [name](platform::Object&, std::span<const Value>) {
                note(name);
                return Value();
            });
        return true;
    }();
    (void)methods;
    return c;
}

struct RoomDialogTest : DialogTest {
    RoomDialogTest()
    {
        platform::ClassRegistry::global().addStatic(TalkingDen::staticClass());
        // Events of these four types are recorded as the room sends them, so types() gives their
        // order.
        tap->watch(den(), {DialogEvent::CREATE, DialogEvent::REMOVE, "disable_inventory", "enable_inventory"});
    }
    std::vector<std::string> types() const
    {
        std::vector<std::string> out;
        for (const auto& e : tap->seen)
            out.push_back(e->type());
        return out;
    }
};

} // namespace

TEST_F(RoomDialogTest, TheRoomLocksItsInputAroundEachPart)
{
    // The room drops the dialog at its end. This reference keeps the object alive for the checks
    // on d after that.
    platform::Ref<Dialog> pinned(den().createDialog(
        {Dialog::createPart("Pick", {}, {}, options({"a"}), noting("h")), Dialog::createPart("Then")}));
    Dialog& d = pinned.get();
    EXPECT_EQ(d.parent(), &den());
    // While options show, the room's input is not locked as a whole, since the buttons must stay
    // clickable. A lock just beneath the dialog covers the rest.
    EXPECT_FALSE(locked());
    // The back lock lies just under the dialog.
    const auto& lock = den().getChildAt(den().getChildIndex(d) - 1);
    EXPECT_NE(&lock, &d);
    EXPECT_DOUBLE_EQ(lock.alpha(), 1);
    EXPECT_EQ(types(), (Lines{"disable_inventory", "create_dialog"}));

    choose(d, 0);
    // The second part has no options, so the full lock takes over and the back lock no longer lies
    // under the dialog, which is now the topmost child.
    EXPECT_TRUE(locked());
    EXPECT_EQ(den().getChildIndex(d), den().numChildren() - 1);
    EXPECT_NE(&den().getChildAt(den().getChildIndex(d) - 1), &lock);

    release();
    EXPECT_FALSE(locked());
    EXPECT_EQ(den().dialog(), nullptr);
    EXPECT_EQ(d.parent(), nullptr);
    // Moving from part to part sends nothing: the inventory is disabled once before the dialog is
    // announced and enabled once before its removal is.
    EXPECT_EQ(types(), (Lines{"disable_inventory", "create_dialog", "enable_inventory", "remove_dialog"}));
}

TEST_F(RoomDialogTest, CodesAreRememberedUntilTheRoomIsDestroyed)
{
    EXPECT_FALSE(den().dialogAppeared(Value("intro")));
    // Removing when no dialog is open is allowed and sends no event.
    den().removeDialog();
    EXPECT_TRUE(tap->seen.empty());
    den().createDialog({Dialog::createPart("Hi")}, {}, {}, std::nullopt, nullptr, Value("intro"));
    release();
    // The code outlives its dialog. It is the room's destroy() that forgets it.
    EXPECT_TRUE(den().dialogAppeared(Value("intro")));
    den().destroy();
    EXPECT_FALSE(den().dialogAppeared(Value("intro")));
}

TEST_F(RoomDialogTest, PartsOfTheSameTextRunTheirOwnCallbacks)
{
    // Equal texts would mix up the callbacks if parts were looked up by their text.
    den().createDialog({Dialog::createPart("Again", {}, {}, std::nullopt, {}, {}, noting("first")),
                        Dialog::createPart("Again", {}, {}, std::nullopt, {}, {}, noting("second"))},
                       noting("finish"));
    release();
    release();
    EXPECT_EQ(log, (Lines{"first", "second", "finish"}));
}

TEST_F(RoomDialogTest, AFinishFunctionByNameMustBeAPublicMethod)
{
    // The name is resolved when the dialog is created, not when it finishes, and the failure
    // leaves no dialog open, so the next call starts from a clean room.
    EXPECT_EQ(thrown([&] { den().createDialog({Dialog::createPart("Hi")}, Callback("nowhere")); }),
              "Can't find function 'nowhere' inside object [Den], make sure function exists and PUBLIC");
    EXPECT_EQ(den().dialog(), nullptr);
    den().createDialog({Dialog::createPart("Hi")}, Callback("lightOn"));
    release();
    EXPECT_EQ(log, (Lines{"lightOn/0"}));
}

TEST_F(RoomDialogTest, TheMainCharacterTalksWhileItsSingleDialogIsOpen)
{
    // Replaces the fixture's room. The cast below relies on the shown screen being of exactly the
    // class loaded here.
    view->loadScreen(&TalkingDen::staticClass());
    auto& room = static_cast<TalkingDen&>(*view->shownScreen());
    struct Case {
        bool picture;
        Callback finish;
        Lines expected;
    };
    auto shape = platform::make<platform::Sprite>();
    // A picture suppresses the talking. Without one, the character starts at opening and stops at
    // the end, before the finish function. If the finish function is itself "dontTalk", it runs
    // once, not twice.
    for (auto& c : std::vector<Case>{{true, {}, {}},
                                     {false, {}, {"mainActorPlayer", "dontTalk"}},
                                     {false, Callback("done"), {"mainActorPlayer", "dontTalk", "done"}},
                                     {false, Callback("dontTalk"), {"mainActorPlayer", "dontTalk"}}}) {
        // The log is shared by the four cases, so it is emptied before each.
        log.clear();
        room.createSingleDialog("Hello", c.picture ? &shape.get() : nullptr, c.finish);
        release();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(RoomDialogTest, AnOpenDialogComesBackFromTheRoomsSavedState)
{
    den().createDialog({Dialog::createPart("One"), Dialog::createPart("Two", {}, {}, options({"x"}), noting("h")),
                        Dialog::createPart("Three")},
                       noting("finish"), platform::Point{0, 30}, std::nullopt, nullptr, Value("saved"));
    release();
    platform::Record saved = den().getSavedState();
    ASSERT_NE(saved.find("_dialog"), nullptr);

    // Destroying the room first proves that what follows comes from the saved record and not from
    // the old dialog.
    den().destroy();
    den().loadSavedState(saved);
    Dialog* back = den().dialog();
    ASSERT_NE(back, nullptr);
    // As with a dialog saved alone, the finished part is gone and the restored dialog opens on
    // "Two".
    EXPECT_EQ(back->partsData().size(), 2u);
    EXPECT_EQ(back->partsData()[0].txt, "Two");
    EXPECT_EQ(back->dialogCode().toText(), "saved");
    // The placement point, the code and the buttons all come back with the parts.
    EXPECT_EQ(std::get<platform::Point>(back->dialogLocOffset()).y, 30);
    EXPECT_EQ(traces.count("loaded saved dialog "), 1);
    ASSERT_NE(back->btns(), nullptr);
    // The option of a part that is not the last moves on; the stored finish function still runs.
    choose(*back, 0);
    release();
    // One "finish" and no "h": destroy() did not run the finish function, and the restored one
    // runs when "Three" is released.
    EXPECT_EQ(log, (Lines{"finish"}));
}

TEST_F(RoomDialogTest, AnUnloadedRoomUnhooksItsDialogAndHooksItAgain)
{
    auto& d = den().createDialog({Dialog::createPart("One"), Dialog::createPart("Two")});
    // Without listeners, a release goes unheard and the dialog stays on its part. Adding them
    // again lets the same dialog carry on from there.
    den().removeListeners();
    release();
    EXPECT_EQ(d.index(), 1u);
    den().addListeners();
    release();
    EXPECT_EQ(d.index(), 2u);
}

TEST_F(DialogTest, KeyedPartsLookForTheirDubAndRawPartsDoNot)
{
    enginetest::TableClass table("test::DubLang", {{"greet", "Hello there"}});
    com::quorvane::lexora::LangController::setLang(table.cls());
    // Texts are now taken as language keys, so "greet" shows its entry from the table. With the
    // last argument true, a missing sound is only warned about.
    Dialog::init(platform.stage(), &enginetest::dialogGraphic(), nullptr, {}, false, Value(false), true);
    auto d =
        open({Dialog::createPart("greet"), Dialog::createPart("as it stands", {}, {}, std::nullopt, {}, {}, {}, true)});
    EXPECT_EQ(d->txt().text(), "Hello there");
    EXPECT_EQ(traces.count("Warning: Missing sound: 'greet'"), 1);
    release();
    EXPECT_EQ(d->txt().text(), "as it stands");
    // The count stays at 1: the raw part has no key, so no sound is looked for.
    EXPECT_EQ(traces.count("Warning: Missing sound:"), 1);

    // Only the last argument differs from the first init, and it turns the missing sound from a
    // warning into an exception.
    Dialog::init(platform.stage(), &enginetest::dialogGraphic(), nullptr, {}, false, Value(false), false);
    EXPECT_ANY_THROW(open({Dialog::createPart("greet")}));
}

TEST_F(DialogTest, TheTwoLayoutsSizeTheBodyAroundTextAndPicture)
{
    struct Case {
        double margins;
        double extra;
    };
    for (auto c : {Case{0, 0}, Case{20, 0}, Case{0, 6}}) {
        Dialog::setNoPicExtraMargins(c.extra);
        auto d =
            open({Dialog::createPart("Left", {}, {}, std::nullopt, {}, {}, {}, std::nullopt, std::nullopt, c.margins)});
        // A margin of 0 means none was given, and the default of 15 applies.
        double m = c.margins != 0 ? c.margins : 15;
        double fw = d->txt().width();
        double fh = d->txt().height();
        // The margin is added once for both sides together: a text 60 wide with margin 15 gives a
        // body of 75.
        double w = fw + m + c.extra;
        double h = fh + m + c.extra;
        EXPECT_DOUBLE_EQ(d->bgCenter().width(), w) << m;
        EXPECT_DOUBLE_EQ(d->bgCenter().height(), h) << m;
        // Halves are cut to whole numbers before subtracting, so 75 and 60 give 37 - 30 = 7.
        EXPECT_DOUBLE_EQ(d->txt().x(), (int(w) >> 1) - (int(fw) >> 1)) << m;
        EXPECT_DOUBLE_EQ(d->txt().y(), (int(h) >> 1) - (int(fh) >> 1)) << m;
    }
    // The extra margin is static and would otherwise enter the sums of the second layout.
    Dialog::setNoPicExtraMargins(0);

    auto shape = platform::make<platform::Sprite>();
    shape->graphics().beginFill(0xff0000);
    shape->graphics().drawRect(0, 0, 30, 20);
    auto pic = Dialog::createDialogPicFromDisplayObject(*shape);
    // CENTER as the sixth argument selects the layout that stacks the picture under the text.
    auto d = open({Dialog::createPart("Centre", Value(platform::RefPtr<platform::Object>(pic)), {}, std::nullopt, {},
                                      std::string(Dialog::CENTER))});
    ASSERT_NE(d->pic(), nullptr);
    double m = 15;
    double fw = d->txt().width();
    double fh = d->txt().height();
    // The wider of picture and text decides the width. For a text 60 by 20 the body is 90 wide and
    // 20 + 45 + 20 + 60 = 145 high.
    double w = std::max(30.0, fw) + 2 * m;
    double h = fh + 3 * m + 20 + 4 * m;
    double inner = fh + 20 - m;
    EXPECT_DOUBLE_EQ(d->bgCenter().width(), w);
    EXPECT_DOUBLE_EQ(d->bgCenter().height(), h);
    // With a text 20 high, inner is 25, so the text starts at (145 - 25) / 2 - 5 = 55 and the
    // picture at 55 + 20 + 15 = 90.
    EXPECT_DOUBLE_EQ(d->txt().y(), (h - inner) / 2 - 5);
    EXPECT_DOUBLE_EQ(d->pic()->realY(), d->txt().y() + fh + m) << "the picture sits under the text";
    // The 40 makes up for the picture's own x of -40 inside its holder. realX() is needed because
    // x() would report the picture's.
    EXPECT_DOUBLE_EQ(d->pic()->realX(), (w - (30 + m / 2)) / 2 + 40);
}
