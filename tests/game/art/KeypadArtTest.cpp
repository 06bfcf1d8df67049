// The five letter keypads as drawn: what the keypad code finds and lays out on them, the typed
// word's advance that the blanks follow, keys that answer a press, and the assists beside them.

#include "ArtFixture.h"

#include "game/keypad/AssistPanel.h"
#include "game/keypad/LevelKeypad.h"

#include "platform/display/MovieClip.h"

#include <string>

namespace {

using arttest::ArtFixture;
using platform::Rectangle;

// Checks the keypads for 6 to 10 letters in two ways. The first test creates each graphic straight
// from the library, with no room or keypad code, and measures its parts by name. The second goes
// through the game: roomWithLetters picks a level, enter shows its room, open taps the hotspot,
// and key finds the buttons to tap. Both rely on the same advance of 42.35 per letter, which keeps
// typed letters over their blanks.
struct KeypadArt : ArtFixture {
    // Takes the first matching row. The helpers here throw because they return values, and ASSERT
    // macros work only in functions that return void.
    static const Runequay::LevelRow& roomWithLetters(std::size_t letters)
    {
        for (const Runequay::LevelRow& row : Runequay::LevelTable::rows())
            if (row.level > 0 && row.letters.size() == letters && row.variant == Runequay::Variant::None)
                return row;
        throw std::runtime_error("no plain room has " + std::to_string(letters) + " letters");
    }
    // The room must already be the one shown for this row. The clock runs on by 600 before the
    // keypad is handed over, so callers can tap at once.
    Runequay::Keypad& open(Runequay::InteractiveScreenGpu& room, const Runequay::LevelRow& row)
    {
        tap(*room.getItem(&platform::ClassRegistry::global().get(std::string(row.hotspot()))));
        auto* keypad = dynamic_cast<Runequay::Keypad*>(com::quorvane::Ventora::PopupScreen::popup());
        if (!keypad)
            throw std::runtime_error("no keypad opened");
        platform.advance(600);
        return *keypad;
    }
    // Walks letter0, letter1 and so on until a caption matches, then returns the button with the
    // same number. A missing caption ends the search with a throw. If two keys carry the same
    // letter, the lower number is returned each time.
    static platform::DisplayObject& key(Runequay::Keypad& keypad, char letter)
    {
        for (std::size_t i = 0;; ++i) {
            auto* caption = dynamic_cast<platform::TextField*>(keypad.getInner("letter" + std::to_string(i), true));
            if (!caption)
                throw std::runtime_error(std::string("no key shows ") + letter);
            if (caption->text() == std::string(1, letter))
                return *keypad.getInner("btn" + std::to_string(i));
        }
    }
};

TEST_F(KeypadArt, EachKeypadHoldsWhatItsCodeFindsWhereItsLayoutNeedsIt)
{
    for (std::size_t n = 6; n <= 10; ++n) {
        const std::string name = Runequay::LevelKeypad::graphicName(n);
        SCOPED_TRACE(name);
        platform::Ref<platform::DisplayObject> made = platform.graphics().create(name);
        auto& art = dynamic_cast<platform::DisplayObjectContainer&>(made.get());
        EXPECT_EQ(art.getChildByName("btndone"), nullptr) << "the word is judged at every letter";
        // Together with the loop below this fixes the count: for n = 6, btn0 to btn5 exist and
        // btn6 does not.
        EXPECT_EQ(art.getChildByName("btn" + std::to_string(n)), nullptr);
        std::vector<Rectangle> taken;
        for (std::size_t i = 0; i < n; ++i) {
            platform::DisplayObject* btn = art.getChildByName("btn" + std::to_string(i));
            platform::DisplayObject* caption = art.getChildByName("letter" + std::to_string(i));
            ASSERT_NE(btn, nullptr);
            ASSERT_NE(caption, nullptr);
            auto* clip = dynamic_cast<platform::MovieClip*>(btn);
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->totalFrames(), 2) << "up and pressed";
            EXPECT_EQ(btn->alpha(), 1);
            EXPECT_EQ(caption->alpha(), 1);
            EXPECT_GE(btn->width(), 88);
            EXPECT_GE(btn->height(), 88);
            EXPECT_TRUE(arttest::inside(caption->getBounds(&art), btn->getBounds(&art), 0))
                << "the caption is on its key";
            taken.push_back(btn->getBounds(&art));
        }
        platform::DisplayObject& close = *art.getChildByName("closebtn");
        EXPECT_GE(close.width(), 88);
        taken.push_back(close.getBounds(&art));

        // The word starts where the label's box does, and the letters advance as the blanks do.
        auto& label = dynamic_cast<platform::TextField&>(*art.getChildByName("lettersnumtxt"));
        auto& typed = dynamic_cast<platform::TextField&>(*art.getChildByName("txt"));
        EXPECT_DOUBLE_EQ(typed.x(), label.x());
        typed.setAutoSize(platform::TextFieldAutoSize::Left);
        typed.setText("W");
        const double one = typed.textWidth();
        typed.setText("WWWWWWWWWWWW");
        // Subtracting the width of one letter leaves eleven advances and cancels any fixed part of
        // the measured width.
        EXPECT_NEAR((typed.textWidth() - one) / 11, 42.35, 0.05);
        EXPECT_LE(typed.width(), label.width() + 2 * 22) << "a word of twelve letters fits the screen";

        // Hint letters go in at the word's length, at least 4: the case beneath them is drawn before that.
        bool opaque = false;
        // Each of the four lowest children is drawn alone on a clear picture and probed at a point
        // just inside the start of the typed word. One opaque child is enough. Something inserted
        // at index 4 or higher lies above all four.
        for (std::size_t i = 0; i < 4; ++i) {
            auto picture = platform::make<platform::BitmapData>(1280, 960, true, 0);
            platform.drawToBitmap(*picture, art.getChildAt(i), art.getChildAt(i).matrix());
            opaque = opaque || (picture->getPixel32(int(typed.x() + 30), int(typed.y() + 20)) >> 24) == 0xFF;
        }
        EXPECT_TRUE(opaque);
        // A hint letter for a word of twelve goes in at index 12, so the typed word has to start
        // out above that.
        EXPECT_GT(art.getChildIndex(typed), 12u) << "the typed word lies over the hint letters of any word";

        platform::Ref<platform::DisplayObject> assists = platform.graphics().create("AssistPanel_GD");
        for (const char* button : {"eliminatebtn", "revealbtn"}) {
            auto& b = *dynamic_cast<platform::DisplayObjectContainer&>(assists.get()).getChildByName(button);
            const Rectangle r = b.getBounds(&assists.get());
            EXPECT_GE(r.width, 88) << button;
            EXPECT_TRUE(arttest::inside(r, {0, 0, 1280, 960}, 0)) << button;
            // The keys and the close button were measured in the keypad's coordinates and the
            // assists in their own panel's, so this comparison takes both graphics to share one
            // origin.
            for (const Rectangle& other : taken)
                EXPECT_TRUE(r.intersected(other).isEmpty()) << button << " covers a key";
        }
    }
}

TEST_F(KeypadArt, AWordTypedShowsOnItsBlanksAndAKeyPressedSinksIn)
{
    for (std::size_t n = 6; n <= 10; ++n) {
        const Runequay::LevelRow& row = roomWithLetters(n);
        SCOPED_TRACE(row.room);
        Runequay::InteractiveScreenGpu& room = enter(row);
        Runequay::Keypad& keypad = open(room, row);
        for (char c : row.word.substr(0, 3))
            tap(key(keypad, c));
        EXPECT_EQ(keypad.typed(), row.word.substr(0, 3));
        // Each typed letter stands over its blank.
        const auto& typed = dynamic_cast<const platform::TextField&>(*keypad.txt()->txt());
        const Rectangle word = typed.getBounds(&keypad);
        EXPECT_NEAR(word.x, keypad.blanks()[0]->x(), 1);
        // Three letters should measure 3 * 42.35 = 127.05. With the start matched to the first
        // blank, the right width puts the later letters over theirs.
        EXPECT_NEAR(typed.textWidth(), 3 * 42.35, 3);
        shot(std::string(Runequay::LevelKeypad::graphicName(n)) + "-typed");

        platform::DisplayObject& pressed = key(keypad, row.word[3]);
        // Measured before the press, so that the release goes to the same point even though the
        // key has changed its frame by then.
        const Rectangle at = pressed.getBounds(nullptr);
        // Press and release are sent separately to leave a moment in which the pressed frame can
        // be read.
        platform.pointerDown(at.x + at.width / 2, at.y + at.height / 2);
        platform.advance(30);
        EXPECT_EQ(dynamic_cast<platform::MovieClip&>(pressed).currentFrame(), 2);
        shot(std::string(Runequay::LevelKeypad::graphicName(n)) + "-pressed");
        platform.pointerUp(at.x + at.width / 2, at.y + at.height / 2);
        platform.advance(30);
        // The whole press adds exactly one letter to the three already typed.
        EXPECT_EQ(keypad.typed(), row.word.substr(0, 4));
    }
}

} // namespace
