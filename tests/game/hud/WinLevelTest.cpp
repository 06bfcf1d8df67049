/*
 * Opens the level-solved popup over a real room and checks how its watch and close buttons behave
 * when a video pays out and when it fails. The Solved helper sets the registry, opens the popup
 * and counts the CLOSE_POPUP events from the room, so a test can tell both when the popup closed
 * and that it did so once. The player's taps and the sandbox video then drive it through the same
 * path as in the game.
 */
#include "HudGame.h"

#include "game/hud/WinLevel.h"

#include "engine/Ventora/PopupScreen.h"
#include "engine/display/events/ScreenEvent.h"

#include <gtest/gtest.h>

namespace {

using hudtest::HudGame;
using Runequay::ENUM;
using Runequay::WinLevel;

/// The level-solved popup over the room, as the win sequence opens it, with the registry on
/// the level after `solved`.
struct Solved : platform::Object {
    explicit Solved(HudGame& g, unsigned solved) : game(g)
    {
        // The state is loaded before the popup opens. For a solved level of 14 the record says 16.
        platform::Record record;
        record["_currentLevel"] = platform::Value(double(solved + 2)); // the file names the level to resume
        ENUM::loadSavedState(platform::Value(std::move(record)));
        room().addEventListener(com::quorvane::display::events::ScreenEvent::CLOSE_POPUP, this, &Solved::onClose);
        room().createPopup(&WinLevel::staticClass(), false);
        // The popup is looked up only after this short run, and it must be open by then, because
        // update is called on it without a check.
        game.run(20);
        popup = dynamic_cast<WinLevel*>(game.engine->getPopupScreen(&WinLevel::staticClass()));
        popup->update(solved);
    }
    com::quorvane::Ventora::InteractiveScreen& room() const
    {
        return dynamic_cast<com::quorvane::Ventora::InteractiveScreen&>(*game.view->shownScreen());
    }
    void onClose(platform::Event&) { ++closed; }
    // Anything passed here must be an InteractiveObject; the reference cast throws for other
    // display objects.
    [[nodiscard]] bool takesInput(platform::DisplayObject* o) const
    {
        return dynamic_cast<platform::InteractiveObject&>(*o).mouseEnabled();
    }

    HudGame& game;
    // A plain pointer that does not keep the popup alive, so use it only until the popup has
    // closed.
    WinLevel* popup = nullptr;
    int closed = 0;
};

TEST(WinLevel, AfterAWatchedVideoItClosesAtOnceOrOnceTheDiamondsAreSeenBeforeTheMap)
{
    // Level 14 closes straight after the video, while level 15 first waits for MAP_DELAY_MS.
    struct Case {
        unsigned solved;
        double delay;
    } cases[] = {{14, 0}, {15, WinLevel::MAP_DELAY_MS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solved);
        HudGame game;
        auto solved = platform::make<Solved>(game, c.solved);
        EXPECT_EQ(game.shown("txt") ? dynamic_cast<platform::TextField*>(game.shown("txt"))->text() : "",
                  "LEVEL " + std::to_string(c.solved) + " SOLVED!");
        game.tap(*solved->popup->watch());
        // Both buttons go dead on the tap itself, before the video has answered, so a second press
        // cannot start another video or close the popup under it.
        EXPECT_FALSE(solved->takesInput(solved->popup->watch()));
        EXPECT_FALSE(solved->takesInput(solved->popup->closebtn()));
        game.watchVideo();
        EXPECT_EQ(ENUM::diamonds(), ENUM::STARTING_DIAMONDS + ENUM::DIAMONDS_PER_AD_POSTLEVEL);
        if (c.delay > 0) {
            // Checks 100 ms before the delay ends; the run of 200 below then ends 100 ms after it,
            // so the close must fall between the two.
            game.run(c.delay - 100);
            EXPECT_EQ(solved->closed, 0);
            EXPECT_FALSE(solved->takesInput(solved->popup->watch())) << "nothing to press meanwhile";
        }
        game.run(200);
        EXPECT_EQ(solved->closed, 1);
        EXPECT_EQ(com::quorvane::Ventora::PopupScreen::popup(), nullptr);
    }
}

TEST(WinLevel, AVideoThatGivesNothingLeavesThePopupToThePlayer)
{
    HudGame game;
    auto solved = platform::make<Solved>(game, 3);
    HudGame::ads().failNextShow(platform::MediationSandbox::ShowFailure::BeforeOpening);
    game.tap(*solved->popup->watch());
    game.run(HudGame::ads().latency() + 10);
    EXPECT_TRUE(solved->takesInput(solved->popup->watch()));
    EXPECT_TRUE(solved->takesInput(solved->popup->closebtn()));
    EXPECT_EQ(ENUM::diamonds(), ENUM::STARTING_DIAMONDS);
    // The close button has to work after the failure too, not just look enabled: the tap must
    // bring the one close event.
    game.tap(*solved->popup->closebtn());
    EXPECT_EQ(solved->closed, 1);
}

} // namespace
