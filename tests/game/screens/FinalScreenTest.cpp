// The final and more-games screens played by taps: their links on each phone, and the new game
// that the final screen starts.

#include "ScreensLaunch.h"

#include "engine/utils/SaveSystem.h"
#include "game/registry/ENUM.h"
#include "game/screens/Finalscreen.h"
#include "game/screens/Moregamesscreen.h"
#include "platform/display/TextField.h"
#include "platform/services/LinkOpener.h"
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

namespace screentest {
namespace {

using Runequay::ENUM;
namespace settings = com::quorvane::utils::settings;
using Strings = std::vector<std::string>;

// Taps through the final and more-games screens and compares the links opened, the texts and the
// progress saved. takeLinks returns the links added since seen and then moves seen to the end:
// with three links and seen at 1 it returns the last two and sets it to 3. It relies on seen never
// being larger than the list, so a test takes the current size before its first tap. The last test
// goes on through the menu and a reload from the file to show what a new series keeps.
Strings takeLinks(std::size_t& seen)
{
    const Strings& all = platform::LinkOpener::current().opened();
    Strings fresh(all.begin() + static_cast<long>(seen), all.end());
    seen = all.size();
    return fresh;
}

TEST(FinalScreens, OnAndroidOnlyTheFirstScreenOfARunAddsTheSponsorLinkToItsOffer)
{
    Launch game(platform::DeviceKind::Android);
    game.play();
    std::size_t seen = platform::LinkOpener::current().opened().size();
    const std::string other(settings::OTHER_GAME_ANDROID), sponsor(settings::SPONSOR_LINK);

    game.open(Runequay::Moregamesscreen::staticClass());
    auto* message = dynamic_cast<platform::TextField*>(game.shown("finaltxt"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "THANK YOU FOR PLAYING!");
    game.tapShown("offerbtn");
    // The order counts as well: the offer's own link opens first and the sponsor's second.
    EXPECT_EQ(takeLinks(seen), (Strings{other, sponsor}));
    game.tapShown("ratebtn");
    EXPECT_EQ(takeLinks(seen), Strings{std::string(settings::RATING_ANDROID)});
    game.tapShown("closebtn");
    EXPECT_FALSE(game.panel<Runequay::Moregamesscreen>());

    // Opened a second time in the same run, the screen offers its own link alone.
    game.open(Runequay::Moregamesscreen::staticClass());
    game.tapShown("offerbtn");
    EXPECT_EQ(takeLinks(seen), Strings{other});
}

TEST(FinalScreens, OnIOSTheOfferOpensItsOwnLinkAndTheRatingNothing)
{
    Launch game(platform::DeviceKind::Ios);
    game.play();
    std::size_t seen = platform::LinkOpener::current().opened().size();
    game.open(Runequay::Moregamesscreen::staticClass());
    game.tapShown("offerbtn");
    game.tapShown("ratebtn");
    // One comparison after both taps: a link from the rating button would appear here as a second
    // entry.
    EXPECT_EQ(takeLinks(seen), Strings{std::string(settings::OTHER_GAME_IOS)});
}

TEST(FinalScreens, TheFinalScreenStartsANewSeriesAtTheTutorialKeepingDiamondsAndLevels)
{
    Launch game;
    game.resumeAt(ENUM::FINAL_LEVEL, ENUM::FINAL_LEVEL);
    // An odd amount on top of the starting diamonds, so that a reset to the start cannot pass for
    // keeping them.
    ENUM::alterDiamonds(23);
    game.play();
    ASSERT_EQ(game.shownScreen(), "Finalscreen");
    auto* message = dynamic_cast<platform::TextField*>(game.shown("finaltxt"));
    ASSERT_TRUE(message);
    // Only the first 12 characters are compared; the rest of the message is left open.
    EXPECT_EQ(message->text().substr(0, 12), "NICELY DONE,");

    game.tapShown("closebtn");
    // Gives the change from the final screen to the menu time to finish.
    game.p.advance(1000);
    EXPECT_TRUE(game.menuShown());
    EXPECT_EQ(ENUM::diamonds(), ENUM::STARTING_DIAMONDS + 23);
    EXPECT_EQ(ENUM::levelReached(), ENUM::FINAL_LEVEL);

    // The file names the tutorial, and so does Play.
    ENUM::hardReset();
    // The reset before this wipes the values in memory, so what is read next can only come from
    // the file.
    com::quorvane::utils::SaveSystem::load();
    EXPECT_EQ(ENUM::currentLevel(), 0u);
    EXPECT_EQ(ENUM::diamonds(), ENUM::STARTING_DIAMONDS + 23);
    game.play();
    // Play raises the count from 0 to 1 before it builds the room, so the tutorial is shown while
    // the level reads 1.
    EXPECT_EQ(ENUM::currentLevel(), 1u);
    EXPECT_EQ(game.shownScreen(), "TutorialRoom");
}

} // namespace
} // namespace screentest
