// A win played on the virtual clock: fireworks, reward, door, then the popup, the tutorial's
// continuation or the final screen; and a win whose room goes away half-way.

#include "RegistryFixture.h"

#include "engine/display/GpuLayer.h"

using com::quorvane::display::GpuLayer;
using com::quorvane::Ventora::InteractiveScreen;
using registrytest::notes;
using Runequay::ENUM;
using Runequay::LevelTable;

namespace {

// Plays wins on a virtual clock and looks at the fireworks, the input lock, the saved record and
// the screen shown at chosen moments. A test calls enter to reach a level, hands the room and a
// door graphic to ENUM::win, and then moves time on with run. The constructor has to load the GPU
// layer first, because fireworks finds its particle systems there. The run times in the tests lie
// between the steps of a win, so changing a step's delay can move a check to the wrong side of it.
struct Win : registrytest::RegistryFixture {
    platform::Ref<platform::Sprite> game = platform::make<platform::Sprite>();

    Win()
    {
        // The layer starts once the game has a size.
        game->graphics().beginFill(0x102030);
        // An empty sprite measures zero by zero; this square gives it a size before init.
        game->graphics().drawRect(0, 0, 50, 50);
        platform.stage().addChild(*game);
        GpuLayer::init(*game, 1, false, false);
        GpuLayer::loadGpuLayer();
        run(100);
    }
    InteractiveScreen& enter(unsigned level, unsigned reached)
    {
        // The record counts one higher than ENUM does. For enter(2, 2) it holds 3, which loads as
        // 2; nextLevel then moves the count to 3 and shows room 2.
        platform::Record r;
        r["_currentLevel"] = platform::Value(level + 1);
        r["_levelReached"] = platform::Value(reached + 1);
        ENUM::loadSavedState(platform::Value(r));
        ENUM::nextLevel(true);
        run(100);
        notes().clear();
        // A cast to a reference throws when another kind of screen is shown, so a test stops here
        // instead of using a wrong room.
        return dynamic_cast<InteractiveScreen&>(*view->shownScreen());
    }
    [[nodiscard]] static int fireworks()
    {
        int n = 0;
        for (int i = 0; i < 8; ++i)
            n += GpuLayer::getParticleSystem("PARTICLE_FIREWORK" + std::to_string(i)) != nullptr;
        return n;
    }
    [[nodiscard]] bool locked() const { return !engine->engineView().mouseChildren(); }
    [[nodiscard]] registrytest::WinLevel* popup() const
    {
        return dynamic_cast<registrytest::WinLevel*>(
            engine->getPopupScreen(platform::ClassRegistry::global().find("regtest::WinLevel")));
    }
};

} // namespace

TEST_F(Win, ASolvedRoomRewardsOpensItsDoorAndMovesOnWhenThePopupCloses)
{
    InteractiveScreen& room = enter(2, 2);
    ENUM::win(room, registrytest::doorGraphic());
    EXPECT_TRUE(locked());
    EXPECT_EQ(fireworks(), 1);
    EXPECT_EQ(savedField("_currentLevel"), 4) << "the file names the level after the solved one";
    // The game starts with 100 diamonds, so the reward is between 1 and 5.
    EXPECT_GE(ENUM::diamonds(), 101u);
    EXPECT_LE(ENUM::diamonds(), 105u);
    EXPECT_EQ(ENUM::currentLevel(), 3u);

    run(1000);
    EXPECT_GE(fireworks(), 1);
    EXPECT_TRUE(locked());
    // At 1700 in all the door step has run, but the input stays locked until some time before
    // 2200.
    run(700);
    EXPECT_EQ(fireworks(), 0) << "the door step removes every firework";
    EXPECT_TRUE(room.getActor(&registrytest::doorGraphic())->visible());
    run(500);
    EXPECT_FALSE(locked());
    ASSERT_NE(popup(), nullptr);
    EXPECT_NE(std::find(notes().begin(), notes().end(), "solved 2"), notes().end());

    popup()->closePopup();
    run(100);
    EXPECT_EQ(shown(), LevelTable::row(3).room);
    // The count moves on before the room is built: room 3 is shown and the level reached is 4.
    EXPECT_EQ(ENUM::levelReached(), 4u);
}

TEST_F(Win, AReplayedLevelGivesNoReward)
{
    InteractiveScreen& room = enter(5, 30);
    ENUM::win(room, registrytest::doorGraphic());
    EXPECT_EQ(ENUM::diamonds(), 100u);
    EXPECT_EQ(savedField("_currentLevel"), 7);
}

TEST_F(Win, LeavingDuringTheWinDropsItsStepsAndReleasesTheInput)
{
    // The first time falls while fireworks still fly, the second after the door step but before
    // the input comes back.
    for (double leaveAt : {1000.0, 1720.0}) {
        SCOPED_TRACE(leaveAt);
        InteractiveScreen& room = enter(2, 2);
        ENUM::win(room, registrytest::doorGraphic());
        run(leaveAt);
        ENUM::decreaseLevelUponExitToMenu();
        engine->removeScreen(view->shownScreen()->screenClass());
        EXPECT_EQ(fireworks(), 0);
        EXPECT_FALSE(locked());
        // Cleared after the room has gone, so whatever is noted from here on comes from a step
        // that outlived it.
        notes().clear();
        run(3000);
        EXPECT_EQ(notes(), std::vector<std::string>{}) << "a pending step acted after its room went";
        EXPECT_FALSE(locked());
        EXPECT_EQ(fireworks(), 0);
    }
}

TEST_F(Win, TheTutorialContinuesByItself)
{
    InteractiveScreen& room = enter(0, 0);
    struct Heard : platform::Object {
        int completes = 0;
        void onComplete(platform::Event&) { ++completes; }
    };
    auto heard = platform::make<Heard>();
    room.addEventListener("complete", &heard.get(), &Heard::onComplete);
    ENUM::win(room, registrytest::doorGraphic());
    run(2500);
    EXPECT_EQ(heard->completes, 1);
    // A popup that exists but is not on the stage counts as none.
    EXPECT_EQ(popup() ? popup()->stage() : nullptr, nullptr) << "no level-solved popup after the tutorial";
    EXPECT_FALSE(locked());
}

TEST_F(Win, TheLastRoomLeadsToTheFinalScreen)
{
    InteractiveScreen& room = enter(200, 200);
    ENUM::win(room, registrytest::doorGraphic());
    run(2500);
    EXPECT_EQ(shown(), "Finalscreen");
    EXPECT_EQ(ENUM::currentLevel(), 202u);
    EXPECT_EQ(ENUM::levelReached(), 202u);
    // An ordinary win saves one more than currentLevel, as 4 against 3 for room 2. After the last
    // room both are 202.
    EXPECT_EQ(savedField("_currentLevel"), 202);
    EXPECT_FALSE(held("200_" + std::string(LevelTable::row(200).room)));
}
