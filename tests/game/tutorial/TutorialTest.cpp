// The tutorial played by taps: the cover, the green button, the cover again, the word on the
// keypad, the door, and the last tap that leads through the map to level 1; what its first
// solution earns and what a replay does not.

#include "TutorialFixture.h"

#include "game/tutorial/TutorialKeypad.h"
#include "game/tutorial/TutorialRoom.h"

#include "engine/Ventora/UseItem.h"
#include "engine/display/Actor.h"

using Runequay::ENUM;
using Runequay::InteractiveScreenGpu;
using Runequay::TutorialRoom;
using tutorialtest::shownCount;

namespace {

constexpr std::string_view FIRST_ACHIEVEMENT = "CgkIqL3u9ZQbEAIQ01";
// Waited after a tap on the green button, which shows pressed for this long before the cover
// returns and can be tapped again.
constexpr double PRESSED_SHOWS_MS = 500;

struct Tutorial : tutorialtest::TutorialFixture {
    static unsigned message(InteractiveScreenGpu& room)
    {
        // The bubble's frame is the room's message, so tests compare it with the TutorialRoom
        // constants. The actor is dereferenced unchecked, so the bubble must be in the room.
        return room.getActor(&named("Tutorialbbl_GD"))->currentFrame();
    }
    static com::quorvane::Ventora::Item* item(InteractiveScreenGpu& room, std::string_view graphic)
    {
        return room.getItem(&named(graphic));
    }
    // True only for an item that is still registered, visible and on the stage; an item the room
    // has given up yields false instead of a crash.
    static bool showing(InteractiveScreenGpu& room, std::string_view graphic)
    {
        auto* found = item(room, graphic);
        return found && found->visible() && found->stage();
    }
    /// The word typed on the keypad, and on until the door has opened.
    void typeWord(InteractiveScreenGpu& room)
    {
        tap(*item(room, "Keypadhit_GD"));
        auto* keypad = dynamic_cast<Runequay::TutorialKeypad*>(com::quorvane::Ventora::PopupScreen::popup());
        // A fatal assertion returns from this helper alone, so the calling test runs on; its own
        // check of the message then fails too.
        ASSERT_NE(keypad, nullptr) << "the hotspot opens the tutorial's keypad, without a frame";
        for (char c : std::string_view("DOORSTEP"))
            tap(gametest::RoomsFixture::key(*keypad, c));
        // The two waits catch two states: SOLVED 600 ms after the last letter, and 3000 ms later
        // the opened door with its next message.
        platform.advance(600);
        ASSERT_EQ(message(room), TutorialRoom::SOLVED);
        platform.advance(3000);
    }
    void solve(InteractiveScreenGpu& room)
    {
        // The cover comes twice because the first tap uncovers the button and the second uncovers
        // the keypad hotspot.
        for (std::string_view step : {"Tutorialcover_GD", "Tugrnbtn_GD", "Tutorialcover_GD"}) {
            tap(*item(room, step));
            platform.advance(PRESSED_SHOWS_MS);
        }
        typeWord(room);
    }
};

} // namespace

TEST_F(Tutorial, FourTapsAndTheWordLeadThroughTheMapToLevelOne)
{
    InteractiveScreenGpu& room = start();
    ASSERT_EQ(shown(), "TutorialRoom");
    EXPECT_EQ(message(room), TutorialRoom::WELCOME);
    EXPECT_NE(room.door(), nullptr) << "the closed door shows as its GPU image";
    EXPECT_EQ(item(room, "Tugrnbtn_GD"), nullptr);
    EXPECT_EQ(item(room, "Keypadhit_GD"), nullptr) << "the keypad waits under the cover";

    tap(*item(room, "Tutorialcover_GD"));
    EXPECT_EQ(message(room), TutorialRoom::PRESS_BUTTON);
    EXPECT_FALSE(showing(room, "Tutorialcover_GD"));
    ASSERT_TRUE(showing(room, "Tugrnbtn_GD"));

    tap(*item(room, "Tugrnbtn_GD"));
    EXPECT_EQ(message(room), TutorialRoom::COVER_AGAIN);
    // Once pressed, the button is no longer an item but remains an actor, stopped on its second
    // frame; hence the null check here and the non-null one below.
    EXPECT_EQ(item(room, "Tugrnbtn_GD"), nullptr) << "the pressed button takes no more taps";
    ASSERT_NE(room.getActor(&named("Tugrnbtn_GD")), nullptr);
    EXPECT_EQ(room.getActor(&named("Tugrnbtn_GD"))->currentFrame(), 2u);
    EXPECT_FALSE(showing(room, "Tutorialcover_GD")) << "the pressed button shows before the cover returns";
    platform.advance(PRESSED_SHOWS_MS);
    ASSERT_TRUE(showing(room, "Tutorialcover_GD"));
    // The last child is drawn on top.
    EXPECT_EQ(&room.getChildAt(room.numChildren() - 1), item(room, "Tutorialcover_GD")) << "back over the button";

    tap(*item(room, "Tutorialcover_GD"));
    EXPECT_EQ(message(room), TutorialRoom::TYPE_WORD);
    EXPECT_FALSE(showing(room, "Tutorialcover_GD"));
    ASSERT_TRUE(showing(room, "Keypadhit_GD"));

    typeWord(room);
    EXPECT_EQ(item(room, "Keypadhit_GD"), nullptr);
    EXPECT_EQ(message(room), TutorialRoom::GO_ON);
    EXPECT_EQ(shownCount().winPopups, 0) << "no level-solved popup after the tutorial";
    EXPECT_EQ(shown(), "TutorialRoom") << "the room waits for the last tap";
    // The reward is checked as a range, 101 to 105 inclusive, not as one exact total.
    EXPECT_GE(ENUM::diamonds(), 101u);
    EXPECT_LE(ENUM::diamonds(), 105u);
    EXPECT_TRUE(unlocked(FIRST_ACHIEVEMENT));

    ASSERT_TRUE(showing(room, "Tutorialcover_GD"));
    tap(*item(room, "Tutorialcover_GD"));
    platform.advance(100);
    EXPECT_EQ(shown(), "MapNew");
    view->unloadScreen();
    platform.advance(100);
    EXPECT_EQ(shown(), "Orange");
    // The saved number runs one ahead of the table's level: the tutorial, row 0, is 1, and Orange,
    // row 1, is 2.
    EXPECT_EQ(ENUM::currentLevel(), 2u);
    EXPECT_EQ(shownCount().maps, 1);
}

TEST_F(Tutorial, AReplayAfterANewGameCreditsNothing)
{
    platform::Record record;
    // 1 resumes at the tutorial while 202 records progress far beyond it, which makes this
    // solution a replay.
    record["_currentLevel"] = platform::Value(1);
    record["_levelReached"] = platform::Value(202);
    record["_diamonds"] = platform::Value(40);
    // Must precede start(), which picks the room from this state.
    ENUM::loadSavedState(platform::Value(record));
    InteractiveScreenGpu& room = start();
    ASSERT_EQ(shown(), "TutorialRoom");
    solve(room);
    EXPECT_EQ(message(room), TutorialRoom::GO_ON);
    // Exactly the 40 loaded above, so even the smallest credit would fail.
    EXPECT_EQ(ENUM::diamonds(), 40u);
}
