/*
 * Drives settings panels, confirm windows and sound panels on a headless stage and checks how each
 * one closes. The fixture builds the stage, and input goes in as taps, pointer moves and keys, so
 * the panels' own listeners do the work. Results come back through a recorder that hears DESTROY
 * events and the Back keys that get as far as the game. A test that wants its panel in the overlay
 * calls startGpuLayer() before open(), because a panel opened without the layer stays in its
 * parent.
 */
#include "engine/ext/Settings.h"
#include "engine/display/Engine.h"
#include "engine/display/GpuLayer.h"
#include "engine/display/Hover.h"
#include "engine/display/ResetWindowBase.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/ext/SettingsSound.h"
#include "engine/support/HeadlessPlatform.h"
#include "engine/support/PartGraphics.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/SoundToggles.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/Sound.h"
#include "platform/device/Device.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using com::quorvane::display::Engine;
using com::quorvane::display::GpuLayer;
using com::quorvane::display::Hover;
using com::quorvane::display::ResetWindowBase;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::ext::Settings;
using com::quorvane::ext::SettingsSound;
using com::quorvane::utils::QVSoundController;
using com::quorvane::utils::SoundToggles;
using enginetest::Part;
using enginetest::partGraphic;

namespace {

const platform::Class& panelGraphic()
{
    return partGraphic("Panel_GD", {{"closebtn", Part::Box}, {"quitbtn", Part::Box}});
}

// The part names matter: given a graphic without confirmbtn, the ResetWindowBase constructor
// throws std::logic_error.
const platform::Class& confirmGraphic()
{
    return partGraphic("Confirm_GD", {{"cancelbtn", Part::Box}, {"confirmbtn", Part::Box}});
}

/// The game's confirm window: one graphic, made by class without arguments.
class TestConfirm : public ResetWindowBase {
    PLATFORM_CLASS()
public:
    TestConfirm() : ResetWindowBase(&confirmGraphic()) {}
};
PLATFORM_DEFINE_CLASS(TestConfirm, "enginetest::TestConfirm", ResetWindowBase::staticClass())

/// A panel as the game derives one: it meets the stage in its own listener and opens a confirm window.
class TestPanel : public Settings {
    PLATFORM_CLASS()
public:
    explicit TestPanel(const platform::Class* graphics = &panelGraphic()) : Settings(graphics)
    {
        // Runs after the Settings constructor, so this listener is registered later than any that
        // the base adds there for the same event.
        addEventListener(platform::Event::ADDED_TO_STAGE, this, &TestPanel::onStage);
    }
    // Adds one entry per call, so the list shows both where the listener ran and how often.
    void onStage(platform::Event&) { parentsOnEntry.push_back(parent() ? parent()->name() : "none"); }
    // The panel is given a class, not a window, and makes the window itself; a test then finds it
    // as the panel's last child.
    void askReset() { createReset(&TestConfirm::staticClass()); }
    void disable() { disableButtons(); }
    void enable() { enableButtons(); }
    std::vector<std::string> parentsOnEntry;
};
PLATFORM_DEFINE_CLASS(TestPanel, "enginetest::TestPanel", Settings::staticClass())

/// What a panel said when it closed, and what the game's Back handler saw.
struct Recorder : platform::Object {
    std::vector<std::string> closes;
    int gameBacks = 0;
    void onDestroy(EngineEvent& e)
    {
        // A class becomes its simple name, such as "TestPanel", and a string such as "exit" is
        // kept as it is. Any other value is written as "null", so that entry means only that
        // neither a class nor a string was given.
        const platform::Value& v = e.initiatingObject();
        closes.push_back(v.isClass() ? v.asClass().simpleName() : v.isString() ? v.asString() : "null");
    }
    void onGameKey(platform::KeyboardEvent& e)
    {
        if (e.keyCode() == platform::Device::BACK_KEY)
            ++gameBacks;
    }
};

struct SettingsTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the platform exists before the
    // engine and sprites are made, and outlives them.
    enginetest::HeadlessPlatform hp;
    platform::Platform& p = hp.platform;
    platform::Ref<Engine> engine = platform::make<Engine>();
    platform::Ref<platform::Sprite> game = platform::make<platform::Sprite>();
    platform::Ref<platform::Sprite> hud = platform::make<platform::Sprite>();
    platform::Ref<Recorder> rec = platform::make<Recorder>();

    SettingsTest()
    {
        // A panel that met the stage under its first parent would put this name into
        // parentsOnEntry.
        hud->setName("hud");
        game->addChild(enginetest::box("backdrop", 0));
        p.stage().addChild(*game);
        game->addChild(engine->engineView());
        p.stage().addChild(*hud);
        // Registered before any panel exists, so when gameBacks stays 0 the panel got the key
        // first without having registered first.
        p.stage().addEventListener(platform::KeyboardEvent::KEY_DOWN, rec.operator->(), &Recorder::onGameKey);
    }
    // Must run before open() for a panel to move into the overlay. The clock is moved on by 50
    // after loading so that the layer is ready by then.
    void startGpuLayer()
    {
        GpuLayer::init(*game, 1, false, false);
        GpuLayer::loadGpuLayer();
        p.advance(50);
    }
    // The recorder is attached before the panel joins the stage, so even a close during entry
    // would be heard. The returned Ref lets a test go on reading the panel after it has closed.
    platform::Ref<TestPanel> open()
    {
        auto panel = platform::make<TestPanel>();
        panel->addEventListener(EngineEvent::DESTROY, rec.operator->(), &Recorder::onDestroy);
        hud->addChild(*panel);
        return panel;
    }
    // Looks the part up by name inside the panel's graphic and taps it through the platform, so
    // the click has to pass the panel's own listeners.
    void tapPart(com::quorvane::utils::GraphicsDesignExtension& shown, std::string_view path)
    {
        platform::testing::tap(p, platform::testing::find(*shown.raw(), path));
    }
    void back() { p.key(platform::Device::BACK_KEY); }
};

} // namespace

TEST_F(SettingsTest, APanelMovesIntoTheOverlayAndItsSubclassMeetsTheStageThere)
{
    startGpuLayer();
    auto panel = open();
    // Stops the test here on null, because the next line dereferences the parent.
    ASSERT_NE(panel->parent(), nullptr);
    EXPECT_EQ(panel->parent()->name(), "nativeOverlayContainer");
    // A single entry proves two things: the subclass listener never ran while the panel was under
    // "hud", and it ran just once in the overlay.
    EXPECT_EQ(panel->parentsOnEntry, (std::vector<std::string>{"nativeOverlayContainer"}));

    tapPart(*panel, "closebtn");
    EXPECT_EQ(rec->closes, (std::vector<std::string>{"null"}));
    EXPECT_EQ(panel->parent(), hud.operator->()) << "closing puts it back on its former parent";
}

TEST_F(SettingsTest, APanelMadeBeforeTheLayerIsReadyStaysInItsParent)
{
    auto panel = open();
    EXPECT_EQ(panel->parent(), hud.operator->());
    // The panel is on the stage, since hud is, yet the subclass listener has not run.
    EXPECT_TRUE(panel->parentsOnEntry.empty());
    back();
    EXPECT_EQ(rec->closes.size(), 1u) << "it still takes the Back key";
}

TEST_F(SettingsTest, TheBackKeyClosesThePanelBeforeTheGameSeesIt)
{
    startGpuLayer();
    auto panel = open();
    p.key('A', 'a');
    EXPECT_TRUE(rec->closes.empty()) << "other keys pass";
    back();
    EXPECT_EQ(rec->closes, (std::vector<std::string>{"null"}));
    // The first Back press is used up by the panel. The second finds no open panel, so closes
    // stays at 1 and gameBacks goes to 1.
    EXPECT_EQ(rec->gameBacks, 0);
    back();
    EXPECT_EQ(rec->closes.size(), 1u);
    EXPECT_EQ(rec->gameBacks, 1);
}

TEST_F(SettingsTest, DestroyNamesTheNextPanel)
{
    auto panel = open();
    // The class passed here travels as the event's initiating object, and the recorder turns it
    // into its simple name.
    panel->destroy(&TestPanel::staticClass());
    EXPECT_EQ(rec->closes, (std::vector<std::string>{"TestPanel"}));
    tapPart(*panel, "closebtn");
    EXPECT_EQ(rec->closes.size(), 1u) << "a closed panel's button is dead";
}

TEST_F(SettingsTest, TheCursorGoesNativeSoonAfterOpeningAndTheMainOneComesBackOnClosing)
{
    // The factory ignores its arguments and draws a 10 by 10 square, which is enough for a main
    // cursor that can be told from the native one.
    const platform::Class& cursor = platform::ClassRegistry::global().add(
        "test::SmallCursor_GD", &platform::Sprite::staticClass(), [](const platform::Class&, const platform::Value*) {
            auto s = platform::make<platform::Sprite>();
            s->graphics().beginFill(0);
            s->graphics().drawRect(0, 0, 10, 10);
            return platform::RefPtr<platform::Object>(s);
        });
    Hover::setMainCursor(&cursor);
    auto panel = open();
    // The clock stands at 40 at the first check and at 60 at the second, so the change to "auto"
    // must fall between them. Closing brings "main" back without the clock moving.
    p.advance(40);
    EXPECT_EQ(p.stage().cursorName(), "main");
    p.advance(20);
    EXPECT_EQ(p.stage().cursorName(), "auto");
    panel->destroy();
    EXPECT_EQ(p.stage().cursorName(), "main");
}

TEST_F(SettingsTest, OnlyAClipCloseButtonGetsTheFrameHover)
{
    // Neither graphic here has a quitbtn, so a panel must also work with a close button alone.
    auto clipPanel = platform::make<TestPanel>(&partGraphic("ClipClose_GD", {{"closebtn", Part::Clip}}));
    auto buttonPanel = platform::make<TestPanel>(&partGraphic("ButtonClose_GD", {{"closebtn", Part::Button}}));
    hud->addChild(*clipPanel);
    // A cast to a reference throws std::bad_cast if the close button is not a clip, so the test
    // can't go on with the wrong kind of part.
    auto& close = dynamic_cast<platform::MovieClip&>(clipPanel->closebtn());
    platform::Rectangle r = close.getBounds(nullptr);
    // Aims at the middle of the button: x plus half the width, y plus half the height. The hover
    // shows as frame 2, and a move far away returns it to frame 1.
    p.pointerMove(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(close.currentFrame(), 2);
    p.pointerMove(1000, 700);
    EXPECT_EQ(close.currentFrame(), 1);

    // The first panel is still open but has no recorder, so the one close counted below can only
    // come from this panel.
    buttonPanel->addEventListener(EngineEvent::DESTROY, rec.operator->(), &Recorder::onDestroy);
    hud->addChild(*buttonPanel);
    tapPart(*buttonPanel, "closebtn");
    EXPECT_EQ(rec->closes.size(), 1u) << "a simple close button closes as well";
}

TEST_F(SettingsTest, DisabledButtonsTakeNoClicks)
{
    auto panel = open();
    panel->disable();
    tapPart(*panel, "closebtn");
    EXPECT_TRUE(rec->closes.empty());
    // The same tap is repeated on the same button, so enabling is the only thing that can explain
    // the different result.
    panel->enable();
    tapPart(*panel, "closebtn");
    EXPECT_EQ(rec->closes.size(), 1u);
}

TEST_F(SettingsTest, ACancelledConfirmKeepsThePanelAndAConfirmedOneEndsIt)
{
    startGpuLayer();
    auto panel = open();
    panel->askReset();
    // The newest child is taken as the window. The pointer cast gives null for anything else,
    // which the assertion catches before use.
    auto* window = dynamic_cast<TestConfirm*>(&panel->getChildAt(panel->numChildren() - 1));
    ASSERT_NE(window, nullptr);
    // Holds the window across the tap, because the panel lets go of it and its parent is read
    // afterwards.
    platform::Ref<TestConfirm> cancelled(*window);
    tapPart(*window, "cancelbtn");
    EXPECT_EQ(cancelled->parent(), nullptr) << "the panel removes its window";
    EXPECT_TRUE(rec->closes.empty());

    panel->askReset();
    // Looked up afresh, since the second request makes another window and the first one has been
    // removed.
    window = dynamic_cast<TestConfirm*>(&panel->getChildAt(panel->numChildren() - 1));
    ASSERT_NE(window, nullptr);
    platform::Ref<TestConfirm> held(*window);
    tapPart(*window, "confirmbtn");
    EXPECT_EQ(held->parent(), nullptr);
    // Confirming the window closes the panel too, and the panel reports "exit". After the cancel
    // above, nothing was recorded.
    EXPECT_EQ(rec->closes, (std::vector<std::string>{"exit"}));
    back();
    EXPECT_EQ(rec->closes.size(), 1u) << "the ended panel no longer takes the Back key";
    EXPECT_EQ(rec->gameBacks, 1);
}

TEST_F(SettingsTest, TheBackKeyClosesThePanelNotItsConfirmWindow)
{
    startGpuLayer();
    auto panel = open();
    panel->askReset();
    back();
    // One "null" entry means the Back key closed the panel directly; a confirmed window would have
    // given "exit".
    EXPECT_EQ(rec->closes, (std::vector<std::string>{"null"}));
}

TEST_F(SettingsTest, AConfirmWindowSaysWhichButtonWasClicked)
{
    auto window = platform::make<TestConfirm>();
    window->addEventListener(EngineEvent::DESTROY, rec.operator->(), &Recorder::onDestroy);
    p.stage().addChild(*window);
    tapPart(*window, "confirmbtn");
    EXPECT_EQ(rec->closes, (std::vector<std::string>{"exit"}));
    EXPECT_EQ(window->parent(), &p.stage()) << "its owner removes it";
    tapPart(*window, "cancelbtn");
    EXPECT_EQ(rec->closes.size(), 1u) << "a closed window's buttons are dead";

    // A new window is needed because the first one no longer reacts. The recorder keeps its list,
    // so the expected result holds both closes in order.
    auto other = platform::make<TestConfirm>();
    other->addEventListener(EngineEvent::DESTROY, rec.operator->(), &Recorder::onDestroy);
    p.stage().addChild(*other);
    tapPart(*other, "cancelbtn");
    EXPECT_EQ(rec->closes, (std::vector<std::string>{"exit", "null"}));
}

TEST_F(SettingsTest, AWindowNeedsBothButtons)
{
    EXPECT_THROW(ResetWindowBase(&partGraphic("NoConfirm_GD", {{"cancelbtn", Part::Box}})), std::logic_error);
}

// Sound panels.

namespace {

const platform::Class& clickSound()
{
    return platform::ClassRegistry::global().add(
        "enginetest::ClickSound", &platform::objectClassInfo(), [](const platform::Class&, const platform::Value*) {
            platform::PcmData pcm;
            // The length matters because the toggle test counts playing sounds right after a tap;
            // a click that had already ended would not be counted.
            pcm.samples.assign(std::size_t(platform::PcmData::SAMPLE_RATE) * 60, 100); // plays through the test
            return platform::RefPtr<platform::Object>(platform::make<platform::Sound>(pcm));
        });
}

// The two graphics differ in their toggle names, with or without a final b, and have separate
// class names so that both can be registered.
const platform::Class& soundGraphic(bool bNames)
{
    return bNames ? partGraphic("SoundB_GD", {{"closebtn", Part::Box}, {"musicb", Part::Clip}, {"sfxb", Part::Clip}})
                  : partGraphic("Sound_GD", {{"closebtn", Part::Box}, {"music", Part::Clip}, {"sfx", Part::Clip}});
}

// The frame shows the toggle's state: 1 while the sound is on and 2 while it is muted.
int frameOf(SettingsSound& panel, std::string_view name)
{
    return dynamic_cast<platform::MovieClip&>(platform::testing::find(*panel.raw(), name)).currentFrame();
}

} // namespace

TEST_F(SettingsTest, TogglesStartFromTheControllersMutesNotThePlayersFlags)
{
    // Sets the player's flag for music but switches the controller for effects, so the two sources
    // disagree. Music on frame 1 and sfx on frame 2 show that the panel follows the controller.
    SoundToggles::setMusicMute(true);
    QVSoundController::switchSound();
    auto panel = platform::make<SettingsSound>(&soundGraphic(false));
    EXPECT_EQ(frameOf(*panel, "music"), 1);
    EXPECT_EQ(frameOf(*panel, "sfx"), 2);
}

TEST_F(SettingsTest, TogglingSwitchesTheSoundAndRecordsThePlayersChoice)
{
    for (bool bNames : {false, true}) {
        SCOPED_TRACE(bNames ? "musicb and sfxb" : "music and sfx");
        const std::string music = bNames ? "musicb" : "music";
        const std::string sfx = bNames ? "sfxb" : "sfx";
        auto panel = platform::make<SettingsSound>(&soundGraphic(bNames), clickSound());
        p.stage().addChild(*panel);

        // Clicks from earlier taps may still be playing, so the check compares with the count just
        // before the tap and not with a fixed number.
        const std::size_t playingBefore = p.audio().playingCount();
        tapPart(*panel, music);
        EXPECT_EQ(p.audio().playingCount(), playingBefore + 1) << "the click sound";
        EXPECT_EQ(frameOf(*panel, music), 2);
        EXPECT_TRUE(QVSoundController::isMusicMute());
        EXPECT_TRUE(SettingsSound::musicMute());
        EXPECT_FALSE(SettingsSound::sfxMute());
        tapPart(*panel, music);
        EXPECT_EQ(frameOf(*panel, music), 1);
        EXPECT_FALSE(QVSoundController::isMusicMute());
        EXPECT_FALSE(SettingsSound::musicMute());

        tapPart(*panel, sfx);
        EXPECT_TRUE(QVSoundController::isSoundMute());
        EXPECT_TRUE(SettingsSound::sfxMute());

        panel->destroy();
        tapPart(*panel, sfx);
        // The sound was muted before the panel closed, so a toggle that still worked would have
        // switched it back on and made this false.
        EXPECT_TRUE(QVSoundController::isSoundMute()) << "a closed panel's toggles are dead";
        // Music was toggled twice and is back where it began, but effects were toggled once. Both
        // the controller and the player's flag are put back so that the second round starts
        // unmuted.
        QVSoundController::switchSound();
        SoundToggles::setSfxMute(false);
        p.stage().removeChild(*panel);
    }
}

TEST_F(SettingsTest, ASoundPanelWithoutAMusicToggleFails)
{
    EXPECT_THROW(SettingsSound(&partGraphic("NoMusic_GD", {{"closebtn", Part::Box}, {"sfx", Part::Clip}})),
                 std::logic_error);
}
