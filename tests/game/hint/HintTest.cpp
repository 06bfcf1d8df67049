// The picture hint played by taps: the button on each side puzzle, one purchase per popup class
// and Play, the panel and its closing, the shop when the diamonds run short, and what is never
// charged for.

#include "game/hint/HintFixture.h"

#include "engine/utils/AssetManagerWrapper.h"
#include "platform/device/Device.h"
#include "platform/display/Bitmap.h"

using com::quorvane::utils::AssetManagerWrapper;
using com::quorvane::Ventora::PopupExtension;
using hinttest::HintFixture;
using Runequay::SimpleHintSystem;

namespace {

// Adds the steps that the tests repeat. They build on each other: pressHint and showsPrice
// dereference the hint button, so the popup must come from openWithButton, and closePanel needs a
// panel that is open.
struct HintTest : HintFixture {
    /// The popup of that hotspot, open, with its hint button on.
    PopupExtension& openWithButton(const char* spot)
    {
        PopupExtension& popup = open(spot);
        // On a first opening the button joins the popup one turn later; without this turn
        // hintButton would return null.
        platform.advance(1);
        return popup;
    }
    void pressHint(PopupExtension& popup) { tap(*hintButton(popup)); }
    // The price stands on the button until the hint is bought, so this also tells whether a
    // purchase was made. It is false as soon as either the number or the gem is hidden.
    static bool showsPrice(PopupExtension& popup)
    {
        auto& button = dynamic_cast<platform::DisplayObjectContainer&>(*hintButton(popup));
        return button.getChildByName("txt")->visible() && button.getChildByName("gem")->visible();
    }
    void closePanel()
    {
        tap(*panel());
        // Gives the panel its turn to leave the stage before a test looks for it again.
        platform.advance(1);
    }
};

TEST_F(HintTest, EachSidePuzzleGetsItsButtonOnTheTurnAfterItsFirstOpeningBelowTheCloseButton)
{
    enterPuzzleRoom();
    // Each popup is opened twice in its round, first to see the button arrive and then to see that
    // reopening keeps it.
    for (const char* spot : {"hinttest::Safespot_GD", "hinttest::Orderspot_GD", "hinttest::Mazespot_GD"}) {
        SCOPED_TRACE(spot);
        PopupExtension& popup = open(spot);
        EXPECT_EQ(hintButton(popup), nullptr) << "the popup layer places its close button first";
        platform.advance(1);
        platform::DisplayObject* button = hintButton(popup);
        ASSERT_NE(button, nullptr);
        // The last child is drawn on top, so nothing of the popup can cover the button.
        EXPECT_EQ(&popup.getChildAt(popup.numChildren() - 1), button) << "above the popup's own parts";
        // The close button's corner goes through stage coordinates into the popup's own, the space
        // in which the hint button's x is given.
        const platform::Point close = popup.globalToLocal(popup.closebtn()->localToGlobal({0, 0}));
        EXPECT_DOUBLE_EQ(button->x(), close.x);
        EXPECT_DOUBLE_EQ(button->y(), 320);
        EXPECT_EQ(dynamic_cast<platform::TextField&>(
                      *dynamic_cast<platform::DisplayObjectContainer&>(*button).getChildByName("txt"))
                      .text(),
                  "30");
        tap(*popup.closebtn());
        PopupExtension& again = open(spot);
        platform.advance(1);
        EXPECT_EQ(hintButton(again), button);
        // Counted by hand, because getChildByName returns a single child and would hide a second
        // button of the same name.
        long buttons = 0;
        for (std::size_t i = 0; i < again.numChildren(); ++i)
            buttons += again.getChildAt(i).name() == "hintbtn";
        EXPECT_EQ(buttons, 1);
        tap(*again.closebtn());
    }
}

TEST_F(HintTest, TheButtonDarkensUnderTheFingerAndLiftsWhereverItLeavesAndWhenItsPopupCloses)
{
    enterPuzzleRoom();
    PopupExtension& safe = openWithButton("hinttest::Safespot_GD");
    platform::DisplayObject& button = *hintButton(safe);
    // Presses the middle of the button and leaves the finger down. The returned red multiplier is
    // below 1 while the button is darkened and 1 when it is not.
    const auto press = [&] {
        const platform::Rectangle r = button.getBounds(nullptr);
        platform.pointerDown(r.x + r.width / 2, r.y + r.height / 2);
        platform.advance(20);
        return button.colorTransform().redMultiplier;
    };
    EXPECT_LT(press(), 1);
    // The finger is lifted in the corner of the stage, away from the button, so the button has to
    // notice a release that does not happen on it.
    platform.pointerUp(0, 0);
    platform.advance(20);
    EXPECT_EQ(button.colorTransform().redMultiplier, 1);
    EXPECT_LT(press(), 1);
    // The second press is still held when its popup goes, so no release has reached the button
    // before the popup opens again.
    engine->destroyPopups();
    PopupExtension& again = openWithButton("hinttest::Safespot_GD");
    ASSERT_EQ(hintButton(again), &button);
    EXPECT_EQ(button.colorTransform().redMultiplier, 1) << "the press ended with its popup";
    // Ends the press that was left held above.
    platform.pointerUp(0, 0);
}

TEST_F(HintTest, TheFirstPressChargesThirtyAndLaterOnesShowTheSamePictureFree)
{
    setDiamonds(100);
    enterPuzzleRoom();
    PopupExtension& safe = openWithButton("hinttest::Safespot_GD");
    auto& bulb = *dynamic_cast<platform::DisplayObjectContainer&>(*hintButton(safe)).getChildByName("bulb");
    // Read before the press, so that the drop is measured from the bulb's resting place.
    const double bulbY = bulb.y();
    pressHint(safe);
    // The price of 30 leaves 100 - 30 = 70.
    EXPECT_EQ(Runequay::ENUM::diamonds(), 70u);
    EXPECT_EQ(played("powerup_button"), 1);
    EXPECT_FALSE(showsPrice(safe));
    EXPECT_DOUBLE_EQ(bulb.y(), bulbY + SimpleHintSystem::BULB_DROP);
    platform.advance(100);
    ASSERT_NE(panel(), nullptr) << "the press that opened it does not close it";
    ASSERT_NE(panel()->picture(), nullptr);
    // Compares pointers: the panel shows the very bitmap data that the asset manager holds, not a
    // copy.
    EXPECT_EQ(panel()->picture()->bitmapData(), AssetManagerWrapper::getBitmapData(PICTURE).get());
    EXPECT_DOUBLE_EQ(panel()->picture()->x(), 290);
    EXPECT_DOUBLE_EQ(panel()->picture()->y(), 216);
    EXPECT_FALSE(panel()->closebtn().visible());

    closePanel();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(AssetManagerWrapper::getBitmapData(PICTURE), nullptr) << "no longer shown, so released";

    // Sounds are counted from the start of the trace, so the press is judged by the difference.
    const long hudhits = played("hudhit");
    pressHint(safe);
    platform.advance(5);
    EXPECT_EQ(Runequay::ENUM::diamonds(), 70u);
    EXPECT_EQ(played("hudhit") - hudhits, 1);
    // Still the one from the purchase: a free look sounds hudhit instead.
    EXPECT_EQ(played("powerup_button"), 1);
    ASSERT_NE(panel(), nullptr);
    ASSERT_NE(panel()->picture(), nullptr) << "loaded again for the second look";
    EXPECT_EQ(panel()->picture()->width(), 700);
}

TEST_F(HintTest, TapOrBackClosesThePanelAndReleasesThePicture)
{
    enum class Close { Tap, Back };
    // The purchase of the first round holds in the second, since initHints is not called between
    // them; that press is free, and only the closing is under test. Entering the room again also
    // brings back the picture that the first round released.
    for (Close how : {Close::Tap, Close::Back}) {
        SCOPED_TRACE(int(how));
        setDiamonds(100);
        enterPuzzleRoom();
        PopupExtension& maze = openWithButton("hinttest::Mazespot_GD");
        pressHint(maze);
        platform.advance(1);
        ASSERT_NE(panel(), nullptr);
        if (how == Close::Tap)
            closePanel();
        else
            platform.key(platform::Device::BACK_KEY);
        platform.advance(1);
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(AssetManagerWrapper::getBitmapData(PICTURE), nullptr);
        EXPECT_EQ(com::quorvane::Ventora::PopupScreen::popup(), &maze) << "the maze stays open beneath";
    }
}

TEST_F(HintTest, EveryPopupClassIsBoughtOnItsOwnOncePerPlay)
{
    setDiamonds(100);
    enterPuzzleRoom();
    PopupExtension& safe = openWithButton("hinttest::Safespot_GD");
    pressHint(safe);
    closePanel();
    tap(*safe.closebtn());
    PopupExtension& order = openWithButton("hinttest::Orderspot_GD");
    EXPECT_TRUE(showsPrice(order));
    pressHint(order);
    platform.advance(5);
    // Two classes bought, 100 - 30 - 30 = 40. It stays 40 when the safe is opened again, and falls
    // to 10 after a new Play sells that hint once more.
    EXPECT_EQ(Runequay::ENUM::diamonds(), 40u);
    ASSERT_NE(panel(), nullptr);
    EXPECT_NE(panel()->picture(), nullptr) << "the room's one picture";
    closePanel();
    tap(*order.closebtn());

    // The room entered again in the same Play: the same button, still bought.
    PopupExtension& safeAgain = [&]() -> PopupExtension& {
        enterPuzzleRoom();
        return openWithButton("hinttest::Safespot_GD");
    }();
    // A different popup object, so the purchase must be remembered by class and not by instance.
    EXPECT_NE(&safeAgain, &safe);
    EXPECT_FALSE(showsPrice(safeAgain));
    pressHint(safeAgain);
    EXPECT_EQ(Runequay::ENUM::diamonds(), 40u);
    closePanel();

    // A new Play forgets the purchases.
    tap(*safeAgain.closebtn());
    initHints();
    enterPuzzleRoom();
    PopupExtension& fresh = openWithButton("hinttest::Safespot_GD");
    EXPECT_TRUE(showsPrice(fresh));
    pressHint(fresh);
    EXPECT_EQ(Runequay::ENUM::diamonds(), 10u);
}

TEST_F(HintTest, TooFewDiamondsOpenTheShopAndChargeNothing)
{
    // One short of the price of 30, the closest amount that must be refused.
    setDiamonds(29);
    enterPuzzleRoom();
    PopupExtension& order = openWithButton("hinttest::Orderspot_GD");
    const long hudhits = played("hudhit");
    pressHint(order);
    EXPECT_EQ(Runequay::ENUM::diamonds(), 29u);
    EXPECT_NE(hudPanel(gametest::Purchasescreen::staticClass()), nullptr);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(showsPrice(order));
    EXPECT_EQ(played("hudhit") - hudhits, 0) << "the shop opens without a sound";
    EXPECT_EQ(played("powerup_button"), 0);
}

TEST_F(HintTest, NothingIsChargedWithoutAPictureOrOnceTheWordIsTyped)
{
    enum class Case { NoPicture, WordTyped };
    // NoPicture has to come first: once a round has written and queued the picture, it would be
    // there for the following one too.
    for (Case c : {Case::NoPicture, Case::WordTyped}) {
        SCOPED_TRACE(int(c));
        setDiamonds(100);
        auto& room = enterPuzzleRoom(c != Case::NoPicture);
        if (c == Case::WordTyped) {
            Runequay::Keypad& keypad = openKeypad(dynamic_cast<Runequay::InteractiveScreenGpu&>(room));
            type(keypad, "DISCOVERY");
            tap(*keypad.closebtn());
        }
        PopupExtension& safe = openWithButton("hinttest::Safespot_GD");
        pressHint(safe);
        platform.advance(1);
        EXPECT_EQ(Runequay::ENUM::diamonds(), 100u);
        EXPECT_TRUE(showsPrice(safe)) << "not bought";
        ASSERT_NE(panel(), nullptr);
        // The panel opens in both cases, but it is empty when the room has no picture. With the
        // word typed the picture is shown and still costs nothing.
        EXPECT_EQ(panel()->picture() != nullptr, c == Case::WordTyped);
        closePanel();
        tap(*safe.closebtn());
        platform.advance(1000);
    }
}

TEST_F(HintTest, ADestroyedPopupGivesItsButtonUp)
{
    setDiamonds(100);
    enterPuzzleRoom();
    PopupExtension& safe = openWithButton("hinttest::Safespot_GD");
    // Holds the button beyond the life of its popup, so that it can be examined after
    // destroyPopups.
    platform::Ref<platform::DisplayObject> button(*hintButton(safe));
    engine->destroyPopups();
    EXPECT_EQ(button->parent(), nullptr);
    // Back on the stage by hand, since a tap needs something shown to land on. A listener left on
    // the button would now charge 30 or open the panel.
    platform.stage().addChild(*button);
    tap(*button);
    EXPECT_EQ(Runequay::ENUM::diamonds(), 100u) << "no longer answers";
    EXPECT_EQ(panel(), nullptr);
    platform.stage().removeChild(*button);

    // Destroyed in the very turn of its first opening: no button comes after.
    enterPuzzleRoom();
    PopupExtension& order = open("hinttest::Orderspot_GD");
    // The popup is kept alive past its destruction, so that it can be asked for a button after the
    // turn in which one would have come.
    platform::Ref<PopupExtension> held(order);
    engine->destroyPopups();
    platform.advance(1);
    EXPECT_EQ(hintButton(*held), nullptr);
}

} // namespace
