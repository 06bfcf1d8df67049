// The printer rooms played by taps: the idle printer, the code box (a number safe, or the digit
// coder of the printworks), the printing that follows, and the printout shown ever after.

#include "game/kinds/KindsFixture.h"

#include "game/kinds/DigitCoder.h"

#include "engine/display/TextExtend.h"

namespace {

namespace at = kindstest::at;
using kindstest::PopupExtension;
using Runequay::PrinterContent;

// Plays the printer rooms by taps and checks them by what shows and sounds: the popup, the frames
// of box and printer, and the traced sounds. One helper opens the box whichever lock it has, the
// other probes whether the room still takes taps. The printing ends with the clock, so the first
// test steps it by hand between solving the box and asking for the printout.
struct PrinterRoomTest : kindstest::KindsFixture {
    void openTheBox(const PrinterContent& p)
    {
        tapAt(at::SAFE);
        // An empty coder marks a number safe, whose code is looked up by level; otherwise coder is
        // itself the string of digits to press.
        if (p.coder.empty())
            dial(opened(), Runequay::SafeCode::of(p.level).code);
        else
            press(opened(), p.coder);
    }
    bool keypadOpens()
    {
        tap(*room->getItem(&kindstest::named("Keypadhit_GD")));
        const bool opens = popup() != nullptr;
        // The probe must not leave its popup up, or the checks after it would find the keypad
        // there.
        if (opens)
            closeOpened();
        return opens;
    }
};

TEST_F(PrinterRoomTest, TheOpenedBoxSetsThePrinterPrintingAndThenItShowsItsPrintout)
{
    for (const PrinterContent& p : PrinterContent::all()) {
        SCOPED_TRACE(p.level);
        go(p.level);
        // Emptied for each room, so that the exact sound counts below are this room's alone.
        traces.lines.clear();
        tapAt(at::PRINTER);
        EXPECT_EQ(popup(), nullptr) << "the idle printer does nothing";

        openTheBox(p);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_FALSE(clickable(p.box));
        EXPECT_EQ(frameOf(p.box), p.boxFrame);
        EXPECT_EQ(frameOf(p.printer), 2) << "printing";
        EXPECT_EQ(played(std::string(p.sound)), 1);
        EXPECT_EQ(played("safe_solve"), p.coder.empty() ? 1 : 0) << "the coder has no sound of its own";
        if (p.coder.empty()) {
            EXPECT_LT(lineOfSound(std::string(p.sound)), lineOfSound("safe_solve")) << "the printer first";
        }
        tapAt(at::PRINTER);
        EXPECT_EQ(popup(), nullptr) << "not while it prints";
        // A room with roomWaits set must refuse the keypad until the printing is over; the others
        // take it at once.
        EXPECT_EQ(keypadOpens(), !p.roomWaits) << "the rest of the room, while it prints";

        platform.advance(500);
        EXPECT_EQ(frameOf(p.printer), 3) << "printed";
        EXPECT_TRUE(keypadOpens());
        for (int i = 0; i < 2; ++i) {
            tapAt(at::PRINTER);
            EXPECT_TRUE(shows(p.printout));
            closeOpened();
        }
        tapAt(at::SAFE);
        EXPECT_FALSE(shows(p.printout));
        EXPECT_EQ(popup(), nullptr) << "the open box is inert";
    }
}

TEST_F(PrinterRoomTest, TheCoderTakesTheLastFourDigitsPressedAndGivesNoSignOfAWrongOne)
{
    const PrinterContent& p = PrinterContent::of(94);
    go(94);
    tapAt(at::SAFE);
    PopupExtension& coder = opened();
    EXPECT_EQ(coder.objectClass().base(), &Runequay::DigitCoder::staticClass());
    auto shown = [&] { return com::quorvane::display::TextExtend(coder.getInner("txt")).text().value_or(""); };
    press(coder, "33201");
    EXPECT_EQ(shown(), "3201");
    EXPECT_EQ(popup(), &coder);
    closeOpened();

    tapAt(at::SAFE);
    EXPECT_EQ(&opened(), &coder) << "kept with what was entered";
    EXPECT_EQ(shown(), "3201");
    press(coder, p.coder.substr(0, 3)); // "33201" then "203": the last four are "1203"
    EXPECT_EQ(popup(), &coder);
    // The last digit pushes the leading 1 out, so the four digits kept are the code itself and the
    // popup closes without a confirming tap.
    press(coder, p.coder.substr(3));
    EXPECT_EQ(popup(), nullptr);
    // 5 + 3 + 1 presses, counted across the closing and reopening.
    EXPECT_EQ(played("punews_GD_buttons"), 9) << "one sound a press";
    EXPECT_EQ(played("wrong_word"), 0);
    EXPECT_EQ(frameOf(p.box), 1) << "the news rack stays as it was";
}

TEST_F(PrinterRoomTest, TheBlueprintAndTheBoxOfTheWorkshopAreSolvedInEitherOrder)
{
    const PrinterContent& p = PrinterContent::of(112);
    for (bool puzzleFirst : {true, false}) {
        SCOPED_TRACE(puzzleFirst);
        // Each order starts from a new visit, so nothing solved in the first pass helps the
        // second.
        go(112);
        if (!puzzleFirst) {
            openTheBox(p);
            EXPECT_TRUE(clickable(p.puzzle));
        }
        tapAt(at::PUZZLE);
        solvePicture(opened());
        EXPECT_FALSE(clickable(p.puzzle));
        EXPECT_EQ(frameOf(p.puzzle), 2);
        if (puzzleFirst) {
            EXPECT_TRUE(clickable(p.box));
            openTheBox(p);
        }
        EXPECT_EQ(frameOf(p.box), 2);
    }
}

} // namespace
