// The level keypads played by taps: the right word, a wrong word, closing and reopening, the
// paid assists and what a solved keypad still does once its room is gone.

#include "game/keypad/KeypadFixture.h"

#include "game/keypad/AssistPanel.h"
#include "game/keypad/LevelKeypad.h"

#include "engine/display/Hud.h"
#include "engine/support/Thrown.h"

#include <algorithm>
#include <set>

using gametest::RoomsFixture;
using Runequay::Keypad;
using Runequay::LevelRow;
using Runequay::LevelTable;

namespace {

// Plays a level keypad by pointer taps on a stage whose clock moves when a test calls
// platform.advance, so timed steps can be checked just before and just after they fall due. A test
// enters a room, opens its keypad, types or taps, and then reads the strip, the colour, the popup
// shown, the diamonds and the recorded wins. Sound counts and recorded wins pile up within a test,
// so loops either clear them or compare against a count taken earlier. Rows of the level table are
// picked by property where a rule depends on repeated letters or decoys.
struct KeypadTest : RoomsFixture {
    static std::string typedText(Keypad& k) { return k.txt()->text().value_or(""); }
    // Reads letter0, letter1 and so on until the lookup gives null, so the names must run without
    // a gap or the list ends early. The cast to a reference throws if a caption is not a text
    // field.
    static std::vector<std::string> order(Keypad& k)
    {
        std::vector<std::string> letters;
        for (std::size_t i = 0; auto* c = k.getInner("letter" + std::to_string(i), true); ++i)
            letters.push_back(dynamic_cast<platform::TextField&>(*c).text());
        return letters;
    }
    // Counts the decoys: keys on the pad less the distinct letters of the word. DOOR needs three
    // keys (D, O, R), so a pad of five has two decoys. The sum is unsigned and relies on the pad
    // holding at least the word's letters.
    static std::size_t excess(const LevelRow& row)
    {
        return row.letters.size() - std::set<char>(row.word.begin(), row.word.end()).size();
    }
    // Skips level 0 and throws when no row fits, so a change to the table that removes the needed
    // case fails the test instead of passing it by.
    static const LevelRow& firstRow(const std::function<bool(const LevelRow&)>& test)
    {
        for (const LevelRow& row : LevelTable::rows())
            if (row.level > 0 && test(row))
                return row;
        throw std::runtime_error("no such row");
    }
    static bool dimmed(platform::DisplayObject& button) { return button.alpha() < 1; }
};

TEST_F(KeypadTest, TheRightWordShowsGreenThenClosesAndWinsTheRoomOnce)
{
    auto& room = enter(1);
    Keypad& keypad = openKeypad(room);
    EXPECT_EQ(played("hudhit"), 1);
    type(keypad, "ORANGE");
    EXPECT_EQ(keypad.txt()->textColor(), Keypad::COLOR_CORRECT);
    EXPECT_TRUE(keypad.isSolved());
    // 500 ms stays short of the 550 ms that the green word lasts, and the next 100 ms carries the
    // clock past it.
    platform.advance(500);
    EXPECT_TRUE(wins.calls.empty()) << "the green word shows for 550 ms first";
    EXPECT_EQ(com::quorvane::Ventora::PopupScreen::popup(), &keypad);
    platform.advance(100);
    ASSERT_EQ(wins.calls.size(), 1u);
    // A recorded win holds the class of the room it was won in, then the class of the win.
    EXPECT_EQ(wins.calls[0].first, &room.objectClass());
    EXPECT_EQ(wins.calls[0].second->simpleName(), "Winlevel_GD");
    EXPECT_EQ(com::quorvane::Ventora::PopupScreen::popup(), nullptr);
    EXPECT_EQ(played("wrong_word"), 0);
    EXPECT_EQ(played("keypad_solve"), 1);
    EXPECT_EQ(played("bubblepop"), 0) << "no closing pop after the word";
    // A second win, if one were still scheduled, would land in this longer wait.
    platform.advance(2000);
    EXPECT_EQ(wins.calls.size(), 1u);
}

TEST_F(KeypadTest, AFullLengthWrongWordLocksTheKeysInRedThenStartsAgain)
{
    Keypad& keypad = openKeypad(enter(1));
    // Differs from ORANGE in the sixth letter alone, so the verdict has to come from the full
    // word.
    type(keypad, "ORANGU");
    EXPECT_EQ(keypad.txt()->textColor(), Keypad::COLOR_WRONG);
    EXPECT_EQ(played("wrong_word"), 1);
    tap(key(keypad, 'C'));
    EXPECT_EQ(typedText(keypad), "ORANGU") << "the keys ignore presses while the word is red";
    platform.advance(560);
    EXPECT_EQ(typedText(keypad), "");
    EXPECT_EQ(keypad.txt()->textColor(), Keypad::COLOR_REG);
    type(keypad, "ORANGE");
    EXPECT_TRUE(keypad.isSolved());
    platform.advance(600);
    EXPECT_EQ(wins.calls.size(), 1u);
    // Still the one from ORANGU: the right word adds no wrong sound.
    EXPECT_EQ(played("wrong_word"), 1);
}

TEST_F(KeypadTest, ClosingDuringTheGreenWordStillWinsAndDoesNotPop)
{
    Keypad& keypad = openKeypad(enter(1));
    type(keypad, "ORANGE");
    tap(*keypad.closebtn());
    EXPECT_EQ(com::quorvane::Ventora::PopupScreen::popup(), nullptr);
    EXPECT_EQ(played("bubblepop"), 0);
    // The popup is already gone here, so the win cannot depend on the keypad staying open.
    platform.advance(600);
    EXPECT_EQ(wins.calls.size(), 1u);
}

// Leaves the room in three ways while the win is still pending, and expects no win and no input
// lock left behind in any of them.
TEST_F(KeypadTest, TheDelayedWinEndsWithItsRoomAndLeavesTheInputFree)
{
    enum class Leave { NextLevel, Removed, SwitchedAway };
    for (Leave leave : {Leave::NextLevel, Leave::Removed, Leave::SwitchedAway}) {
        SCOPED_TRACE(int(leave));
        // All three ways run on one fixture, so a win left from the pass before would spoil this
        // one.
        wins.calls.clear();
        Keypad& keypad = openKeypad(enter(1));
        type(keypad, "ORANGE");
        // Well short of 550 ms, so the win is still to come when the room goes.
        platform.advance(100);
        switch (leave) {
        case Leave::NextLevel:
            enter(2);
            break;
        case Leave::Removed:
            // The popups go before the room they were opened from.
            engine->destroyPopups();
            engine->removeScreen(&Runequay::LevelRooms::roomClass(1));
            break;
        case Leave::SwitchedAway:
            // The popups stay built: only the room shown has changed.
            engine->loadScreen(&Runequay::LevelRooms::roomClass(3));
            break;
        }
        platform.advance(1000);
        EXPECT_TRUE(wins.calls.empty()) << "no win on a room that is gone, nor on the next one";
        // Both the engine's view and the stage view are checked, since a lock left on either would
        // keep taps from what lies inside it.
        EXPECT_TRUE(engine->engineView().mouseChildren());
        EXPECT_TRUE(view->mouseChildren());
    }
}

TEST_F(KeypadTest, ClosingAndReopeningKeepsTheKeypadAsItWas)
{
    auto& room = enter(1);
    Keypad& keypad = openKeypad(room);
    // Taken before the close, so that a fresh shuffle on reopening would show as a different
    // order.
    const auto letters = order(keypad);
    type(keypad, "ORA");
    tap(*keypad.closebtn());
    EXPECT_EQ(played("bubblepop"), 1);
    Keypad& again = openKeypad(room);
    // The same object comes back, which is why ORA is still on the strip and NGE is enough to
    // finish the word.
    EXPECT_EQ(&again, &keypad);
    EXPECT_EQ(played("hudhit"), 2);
    EXPECT_EQ(order(again), letters);
    EXPECT_EQ(typedText(again), "ORA");
    type(again, "NGE");
    EXPECT_TRUE(again.isSolved());
}

TEST_F(KeypadTest, EveryOccurrenceOfALetterHasItsBlankAndHintButOneButton)
{
    // A word repeats a letter when its set of letters is smaller than its length, as DOOR has
    // three distinct letters in four places.
    const LevelRow& row =
        firstRow([](const LevelRow& r) { return std::set<char>(r.word.begin(), r.word.end()).size() < r.word.size(); });
    Runequay::LevelKeypad keypad(row, Runequay::LevelKeypad::staticClass());
    EXPECT_EQ(keypad.blanks().size(), row.word.size());
    EXPECT_EQ(keypad.hintLetters().size(), row.word.size());
    EXPECT_EQ(dynamic_cast<platform::TextField&>(*keypad.getInner("lettersnumtxt")).text(),
              std::to_string(row.word.size()) + " LETTERS");
    auto letters = order(keypad);
    EXPECT_EQ(letters.size(), row.letters.size());
    // adjacent_find sees equal neighbours only, so the captions are sorted first to bring any
    // duplicates together.
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(std::adjacent_find(letters.begin(), letters.end()), letters.end());
    for (std::size_t i = 1; i < keypad.blanks().size(); ++i)
        EXPECT_NEAR(keypad.blanks()[i]->x() - keypad.blanks()[i - 1]->x(), Keypad::BLANK_STEP, 1e-9);
}

// The mapping is what refuses a repeat: its two O keys stand at positions 1 and 4, counted from 0.
// A repeated letter in the word is allowed, as the test above shows. For missing settings just the
// fact of an error is checked, not its text.
TEST_F(KeypadTest, ARepeatedLetterOrNoSettingsRefusesTheKeypad)
{
    const platform::Class& graphic = platform::ClassRegistry::global().get("Pu6btn_GD");
    EXPECT_EQ(enginetest::thrown([&] {
                  Keypad k(&graphic, {},
                           Keypad::Code::createCoderSettings(Keypad::Code::Mapping{"D", "O", "R", "E", "O", "S"},
                                                             std::string("DOOR")));
              }),
              "Duplicate button value 'O', positions in mapping: 1,4. Coder class: 'Runequay::Keypad'");
    EXPECT_FALSE(enginetest::thrown([&] { Keypad k(&graphic); }).empty());
}

TEST_F(KeypadTest, ASolvedKeypadSellsNoMoreAssists)
{
    // Enough for three assists at 30, so a refused tap cannot be put down to the price.
    setDiamonds(100);
    Keypad& keypad = openKeypad(enter(1));
    type(keypad, "ORANGE");
    for (const char* name : {"eliminatebtn", "revealbtn"}) {
        EXPECT_TRUE(dimmed(assist(keypad, name))) << name;
        tap(assist(keypad, name));
    }
    EXPECT_EQ(Runequay::ENUM::diamonds(), 100u);
    // The balance is read again once the closing delay has run, in case a charge came late.
    platform.advance(600);
    EXPECT_EQ(Runequay::ENUM::diamonds(), 100u);
}

TEST_F(KeypadTest, EliminationRemovesHalfTheDecoysEachTimeUntilNoneIsLeft)
{
    // Uses by number of decoys: one decoy goes at a time once fewer than four are left.
    const std::map<std::size_t, int> uses{{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 4}};
    // Half the decoys go each time, rounded down but at least one. Five go 5, 3, 2, 1, 0 in four
    // uses; four go 4, 2, 1, 0 in three.
    for (auto [decoys, expected] : uses) {
        SCOPED_TRACE(std::to_string(decoys) + " decoys");
        // The init-capture makes a copy under the same name, because a C++17 lambda cannot capture
        // a structured binding directly.
        const LevelRow& row = firstRow([decoys = decoys](const LevelRow& r) { return excess(r) == decoys; });
        setDiamonds(1000);
        Keypad& keypad = openKeypad(enter(row.level), row.hotspot().data());
        const long hammers = played("powerup_Hammer");
        int bought = 0;
        // The cap of ten ends the loop if the button never dims, and the count below then fails.
        while (!dimmed(assist(keypad, "eliminatebtn")) && bought < 10) {
            tap(assist(keypad, "eliminatebtn"));
            ++bought;
            // Lets the purchase play out before the loop reads the button again.
            platform.advance(600);
        }
        EXPECT_EQ(bought, expected);
        EXPECT_EQ(Runequay::ENUM::diamonds(), 1000u - 30u * unsigned(bought));
        // Five decoys give ten hammer sounds, counted from the figure taken before the first
        // purchase.
        EXPECT_EQ(played("powerup_Hammer") - hammers, long(2 * decoys)) << "the key and its caption burst";
        for (char c : row.letters) {
            const bool inWord = row.word.find(c) != std::string_view::npos;
            EXPECT_EQ(key(keypad, c).visible(), inWord) << c;
        }
        platform.advance(1000);
        EXPECT_TRUE(dimmed(assist(keypad, "eliminatebtn"))) << "off for good";
        tap(assist(keypad, "eliminatebtn"));
        EXPECT_EQ(Runequay::ENUM::diamonds(), 1000u - 30u * unsigned(bought));
    }
}

TEST_F(KeypadTest, AnAssistDarkensUnderTheFingerOnlyWhileItIsOn)
{
    // Without decoys elimination is off from the start while reveal is on, which gives one button
    // of each kind on the same keypad.
    const LevelRow& row = firstRow([](const LevelRow& r) { return excess(r) == 0; });
    Keypad& keypad = openKeypad(enter(row.level), row.hotspot().data());
    // Reads the red multiplier while the finger is down, then lifts at the stage corner, away from
    // the button, to show that the shade does not depend on where the release happens.
    const auto shadeUnderFinger = [&](platform::DisplayObject& button) {
        platform::Rectangle r = button.getBounds(nullptr);
        platform.pointerDown(r.x + r.width / 2, r.y + r.height / 2);
        platform.advance(20);
        const double shade = button.colorTransform().redMultiplier;
        platform.pointerUp(0, 0);
        platform.advance(20);
        EXPECT_EQ(button.colorTransform().redMultiplier, 1) << "lifts wherever the finger leaves";
        return shade;
    };
    EXPECT_LT(shadeUnderFinger(assist(keypad, "revealbtn")), 1);
    ASSERT_TRUE(dimmed(assist(keypad, "eliminatebtn")));
    EXPECT_EQ(shadeUnderFinger(assist(keypad, "eliminatebtn")), 1) << "a button that is off does not answer";
}

TEST_F(KeypadTest, AKeypadWithoutDecoysNeverSellsElimination)
{
    const LevelRow& row = firstRow([](const LevelRow& r) { return excess(r) == 0; });
    setDiamonds(100);
    Keypad& keypad = openKeypad(enter(row.level), row.hotspot().data());
    EXPECT_TRUE(dimmed(assist(keypad, "eliminatebtn")));
    tap(assist(keypad, "eliminatebtn"));
    EXPECT_EQ(Runequay::ENUM::diamonds(), 100u);
    // Reveal stays lit, so the dimmed elimination comes from the missing decoys and not from a
    // lack of diamonds.
    EXPECT_FALSE(dimmed(assist(keypad, "revealbtn")));
}

TEST_F(KeypadTest, RevealShowsOneHiddenPositionAtATimeUntilTheWordIsShown)
{
    setDiamonds(1000);
    Keypad& keypad = openKeypad(enter(1));
    // Puts two letters on the strip so that the first reveal has something to clear.
    type(keypad, "OR");
    for (std::size_t n = 1; n <= 6; ++n) {
        tap(assist(keypad, "revealbtn"));
        EXPECT_EQ(typedText(keypad), "") << "revealing clears what was typed";
        EXPECT_TRUE(dimmed(assist(keypad, "revealbtn")));
        platform.advance(600);
        // Hidden hints have alpha 0, so this counts the shown ones: after the nth purchase there
        // must be exactly n.
        const auto shown = std::count_if(keypad.hintLetters().begin(), keypad.hintLetters().end(),
                                         [](const auto& letter) { return letter->alpha() > 0; });
        EXPECT_EQ(std::size_t(shown), n);
    }
    platform.advance(2000);
    EXPECT_TRUE(dimmed(assist(keypad, "revealbtn"))) << "the last letter is shown: off for good";
    // Six reveals at 30 leave 820.
    EXPECT_EQ(Runequay::ENUM::diamonds(), 1000u - 6 * 30u);
    for (const auto& letter : keypad.hintLetters())
        EXPECT_NEAR(letter->alpha(), 0.5, 1e-9);
    type(keypad, "ORANGE");
    EXPECT_TRUE(keypad.isSolved()) << "the word is still typed";
}

TEST_F(KeypadTest, TooFewDiamondsOpenTheShopAndChargeNothing)
{
    // The two amounts sit on either side of the price of 30: 29 is refused and stays 29, 30 is
    // spent down to 0.
    for (unsigned diamonds : {29u, 30u}) {
        SCOPED_TRACE(diamonds);
        setDiamonds(diamonds);
        Keypad& keypad = openKeypad(enter(1));
        // Taken after the keypad opens, because opening plays the same sound.
        const long pops = played("hudhit");
        tap(assist(keypad, "revealbtn"));
        EXPECT_EQ(Runequay::ENUM::diamonds(), diamonds >= 30 ? 0u : diamonds);
        EXPECT_EQ(played("hudhit") - pops, diamonds >= 30 ? 0 : 1) << "the shop opens with its click";
        EXPECT_EQ(keypad.hintLetters().size(), 6u);
    }
}

} // namespace
