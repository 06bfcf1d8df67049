// The language table and the three confirm windows: each asks its own question, answers once,
// fits the width only when it stands alone, and follows a change of language while open.

#include "ShellAssets.h"
#include "ShellGraphics.h"

#include "engine/Ventora/MobileQuestEngine.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/lexora/LangController.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "game/lang/English.h"
#include "game/shell/ExitWindow.h"
#include "game/shell/QuitWindow.h"
#include "game/shell/ResetWindow.h"
#include "game/shell/ShellClasses.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Fixture.h"
#include "platform/runtime/Platform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using com::quorvane::display::events::EngineEvent;
using com::quorvane::lexora::LangController;
using com::quorvane::utils::AssetManagerWrapper;

namespace {

/// A second table, to change the language while a window is open.
class Plain : public com::quorvane::lexora::LangBase {
    PLATFORM_CLASS()
public:
    // Holds just the key of the reset question, the one text that is read while this table is in
    // use.
    Plain() { setTxt("beforereset", "Start again?"); }
};
PLATFORM_DEFINE_CLASS(Plain, "shelltest::Plain", com::quorvane::lexora::LangBase::staticClass())

/// The answers a window sent: none for cancel, the text "exit" for confirm.
struct Answers : platform::Object {
    // A cancel is stored as an empty optional, so it still adds an entry and differs from no
    // answer at all.
    std::vector<std::optional<std::string>> got;
    void on(EngineEvent& e)
    {
        const platform::Value& v = e.initiatingObject();
        got.push_back(v.isString() ? std::optional(v.asString()) : std::nullopt);
    }
};

// The order of the members matters: the platform's options read the storage path from files, and
// the engine is made while the platform is already running.
struct ShellWindows : ::testing::Test {
    shelltest::ShellAssets files;
    platform::Platform p{options(), platform::Platform::Screen::Headless};
    // Windows fit themselves through the engine.
    platform::Ref<com::quorvane::Ventora::MobileQuestEngine> engine =
        platform::make<com::quorvane::Ventora::MobileQuestEngine>();

    ShellWindows()
    {
        shelltest::drawShellGraphics();
        Runequay::registerShellClasses();
        p.device().setStageOrientation("rotatedRight"); // landscape, as the application sets it
        AssetManagerWrapper::init(files.app.path());
        AssetManagerWrapper::enqueue("hudhit.mp3");
        AssetManagerWrapper::loadQueue({});
        // The queued sound loads in later turns of the loop; this lets it finish before a test
        // opens a window.
        p.advance(20);
        // Has to come before any window is made, since the windows take their questions from the
        // current table.
        LangController::setLang(&Runequay::langs::English::staticClass(), false, 65);
    }

    platform::Options options() const
    {
        platform::Options o = platform::testing::fixtureOptions(1024, 768);
        o.dataDir = files.storage.path().string();
        return o;
    }

    // The cast to a reference throws when the child is not a text field, so a wrong graphic fails
    // here rather than giving an empty question.
    static std::string question(Runequay::ResetWindow& w)
    {
        return dynamic_cast<platform::TextField&>(*w.getInner("beforeresettxt")).text();
    }
    void tap(platform::DisplayObject& o) { platform::testing::tap(p, o); }
};

} // namespace

TEST_F(ShellWindows, TheTableHoldsEveryKeyOnce)
{
    ASSERT_NE(LangController::all(), nullptr);
    EXPECT_EQ(LangController::all()->size(), 26u);
    EXPECT_EQ(LangController::getString("gpachieements"), "GooglePlay Achievements") << "spelled as the art names it";
    EXPECT_EQ(LangController::getString("moregames"), "More\nGames");
    // The usual spelling is not a key of the table, and an unknown key throws instead of giving an
    // empty text.
    EXPECT_THROW((void)LangController::getString("gpachievements"), std::logic_error);
}

TEST_F(ShellWindows, EachAsksItsQuestionAndAnswersOnce)
{
    struct Case {
        const char* window;
        std::string question;
        bool fitsWidth;
    };
    const Case cases[] = {
        {"Runequay::ResetWindow", LangController::getString("beforereset"), false},
        {"Runequay::ExitWindow", "Are you sure you want\nto exit the game?", true},
        {"Runequay::QuitWindow", "Are you sure you want\nto quit to the main menu?", true},
    };
    for (const Case& c : cases) {
        // A window answers once, so each button gets a window of its own.
        for (const char* button : {"confirmbtn", "cancelbtn"}) {
            SCOPED_TRACE(std::string(c.window) + " " + button);
            auto made = platform::ClassRegistry::global().get(c.window).construct(); // as the owners make them
            // The exit and quit windows can be handled as reset windows, so one loop serves the
            // three.
            auto& window = dynamic_cast<Runequay::ResetWindow&>(made.get());
            auto answers = platform::make<Answers>();
            window.addEventListener(EngineEvent::DESTROY, &answers.get(), &Answers::on);
            p.stage().addChild(window);
            EXPECT_EQ(question(window), c.question);
            // The screen is 1024 wide and the design 1280: a window that fits is scaled down to
            // the screen, while the reset window keeps its design width.
            EXPECT_NEAR(window.width(), c.fitsWidth ? 1024 : 1280, 1);

            tap(*window.getInner(button));
            tap(*window.getInner(button));
            std::optional<std::string> expected;
            if (std::string(button) == "confirmbtn")
                expected = "exit";
            // Compares with a list of one entry, so a second answer and a missing one both fail,
            // for cancel as well.
            EXPECT_EQ(answers->got, std::vector{expected}) << "a second tap after the answer does nothing";
            // Taken off the stage so that it does not lie over the window of the next round.
            p.stage().removeChild(window);
        }
    }
}

TEST_F(ShellWindows, AnOpenWindowFollowsTheLanguageAndAClosedOneLetsGo)
{
    // Declared outside the block, so it can still be asked after the block has dropped the strong
    // reference.
    platform::Weak<Runequay::ResetWindow> gone;
    {
        auto window = platform::make<Runequay::ResetWindow>();
        gone = platform::Weak<Runequay::ResetWindow>(window);
        p.stage().addChild(*window);
        LangController::setLang(&Plain::staticClass());
        EXPECT_EQ(question(*window), "Start again?");

        tap(window->cancelbtn());
        // Changes the language after the window has closed. The question stays that of the other
        // table, which shows that the window no longer listens.
        LangController::setLang(&Runequay::langs::English::staticClass(), false, 65);
        EXPECT_EQ(question(*window), "Start again?") << "a closed window is no longer rewritten";
        p.stage().removeChild(*window);
    }
    // Gives pending work time to let go of its references before the weak one is checked.
    p.advance(100);
    EXPECT_EQ(gone.get(), nullptr) << "the language controller does not keep a closed window";
}
