/*
 * Checks music, ambient loops and effects on a headless platform whose clock is moved by hand.
 * playSound takes a name or a sound class and a mode: MUSIC_LOOP replaces the one music track,
 * LOOP makes a loop the current one, and without a mode the sound plays once. The switches for
 * music and effects silence playback but keep the positions of music and loops, so tests advance
 * the clock, switch off and on, and compare positions in milliseconds. The controller is used
 * through static calls, and the tests count on starting unmuted.
 */
#include "engine/utils/QVSoundController.h"
#include "engine/support/TempAssetDir.h"
#include "engine/support/TraceCapture.h"
#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/Loop.h"
#include "engine/utils/SoundToggles.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Class.h"
#include "platform/runtime/Fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using com::quorvane::utils::AssetManagerWrapper;
using com::quorvane::utils::QVSoundController;
using com::quorvane::utils::SoundKey;
using com::quorvane::utils::SoundToggles;
using SoundLoop = com::quorvane::utils::Loop;

namespace {

// Each sample holds the constant 100. Their number is the milliseconds times the rate over 1000,
// cut to a whole number, so 500 ms gives half the rate.
platform::PcmData silence(double ms)
{
    platform::PcmData pcm;
    pcm.samples.assign(std::size_t(ms * platform::PcmData::SAMPLE_RATE / 1000), 100);
    return pcm;
}

// An embedded sound class: each instance is a new sound of that length.
class EmbeddedSound {
public:
    // The name is registered for as long as this object lives, so a lookup finds it only within
    // that scope. The factory captures the length by value because it runs after the constructor
    // has returned.
    EmbeddedSound(const char* name, double ms)
        : _name(name), _class(platform::ClassRegistry::global().add(
                           name, &platform::objectClassInfo(), [ms](const platform::Class&, const platform::Value*) {
                               return platform::RefPtr<platform::Object>(platform::make<platform::Sound>(silence(ms)));
                           }))
    {}
    ~EmbeddedSound() { platform::ClassRegistry::global().remove(_name); }
    // A copy would remove the name from the registry when destroyed, while the first object still
    // counts on it.
    EmbeddedSound(const EmbeddedSound&) = delete;
    EmbeddedSound& operator=(const EmbeddedSound&) = delete;
    [[nodiscard]] const platform::Class& cls() const { return _class; }

private:
    std::string _name;
    const platform::Class& _class;
};

class SoundTest : public ::testing::Test {
protected:
    // Declared before the platform, the folder is destroyed after it.
    enginetest::TempAssetDir files;
    platform::Platform p{platform::testing::fixtureOptions(), platform::Platform::Screen::Headless};

    SoundTest()
    {
        files.writeWav("snds/Music.wav", 20000);
        files.writeWav("snds/hudhit.wav", 200);
        files.writeWav("snds/rain.wav", 1000);
        files.writeWav("snds/wind.wav", 1000);
        AssetManagerWrapper::init(files.path());
        AssetManagerWrapper::enqueue("snds");
        AssetManagerWrapper::loadQueue(nullptr);
        // The clock moves on after loadQueue so that the loading can finish before a test begins.
        // The files are then known by name, without folder or ending.
        p.advance(1);
    }
    [[nodiscard]] std::size_t playing() { return p.audio().playingCount(); }
    // Gives -1 when there is no channel or it is not playing, so a result below 0 means that no
    // music is heard and an old position cannot pass for playback.
    [[nodiscard]] double musicAt()
    {
        auto c = QVSoundController::musicChannel();
        return c && c->playing() ? c->position() : -1;
    }
};

TEST_F(SoundTest, MusicAskedForWhileMutedStartsAtTheCueOnUnmute)
{
    QVSoundController::switchMusic();
    // The request is remembered although nothing is heard, and the next switch starts the track.
    QVSoundController::playSound("Music", QVSoundController::MUSIC_LOOP);
    EXPECT_EQ(playing(), 0u);
    QVSoundController::switchMusic();
    EXPECT_NEAR(musicAt(), 0, 1);
    EXPECT_FALSE(QVSoundController::isMusicMute());
}

TEST_F(SoundTest, UnmutingResumesTheMusicWhereItStoppedAndTheTrackRepeatsFromTheStart)
{
    QVSoundController::playSound("Music", QVSoundController::MUSIC_LOOP);
    p.advance(12500);
    QVSoundController::switchMusic();
    EXPECT_EQ(QVSoundController::musicCue(), 12500);
    EXPECT_EQ(playing(), 0u);
    // Time spent muted does not move the cue from 12500. The track is 20000 long, so 7500 more
    // reaches its end and another 400 lands at 400 of the next round.
    p.advance(3000);
    QVSoundController::switchMusic();
    EXPECT_NEAR(musicAt(), 12500, 1);
    p.advance(7500 + 400);
    EXPECT_NEAR(musicAt(), 400, 20) << "after its end the track plays again from 0";
    EXPECT_EQ(playing(), 1u);
}

TEST_F(SoundTest, ThePlayersMusicSwitchOutranksBackgroundMuting)
{
    QVSoundController::playSound("Music", QVSoundController::MUSIC_LOOP);
    // SoundToggles holds the player's choice, apart from the controller's own mute state. While
    // the choice is off, musicOff and musicOn leave the controller's state alone, and only
    // switchMusic changes it.
    SoundToggles::setMusicMute(true);
    QVSoundController::musicOff();
    EXPECT_FALSE(QVSoundController::isMusicMute());
    QVSoundController::switchMusic();
    QVSoundController::musicOn();
    EXPECT_TRUE(QVSoundController::isMusicMute()) << "the music stays off";

    // The controller is still muted from above. musicOff must not act as a toggle here, and
    // musicOn may now unmute.
    SoundToggles::setMusicMute(false);
    QVSoundController::musicOff();
    EXPECT_TRUE(QVSoundController::isMusicMute()) << "already muted: no switch back on";
    QVSoundController::musicOn();
    EXPECT_FALSE(QVSoundController::isMusicMute());
    EXPECT_GE(musicAt(), 0);
}

TEST_F(SoundTest, EffectsPlayOnceUnlessMuted)
{
    QVSoundController::playSound("hudhit");
    EXPECT_EQ(playing(), 1u);
    // The effect lasts 200 ms, so it has ended after 300.
    p.advance(300);
    EXPECT_EQ(playing(), 0u) << "played once";
    QVSoundController::switchSound();
    EXPECT_NO_THROW(QVSoundController::playSound("hudhit"));
    EXPECT_EQ(playing(), 0u);
    EXPECT_TRUE(QVSoundController::isSoundMute());
}

TEST_F(SoundTest, ACurrentAmbientLoopKeepsTheMusicFromComingBackOnUnmute)
{
    QVSoundController::playSound("Music", QVSoundController::MUSIC_LOOP);
    QVSoundController::playSound("rain", QVSoundController::LOOP);
    EXPECT_EQ(playing(), 2u);
    ASSERT_TRUE(SoundLoop::currentLoop());
    EXPECT_EQ(*SoundLoop::currentLoop(), SoundKey("rain"));
    // Off and on again: the current loop goes on playing, and the one playback left is rain, not
    // the music.
    QVSoundController::switchMusic();
    QVSoundController::switchMusic();
    EXPECT_LT(musicAt(), 0) << "the loop is the current theme";
    EXPECT_EQ(playing(), 1u);
    EXPECT_TRUE(QVSoundController::isLoopPlaying());
}

TEST_F(SoundTest, MutingEffectsKeepsLoopPositionsAndUnmutingResumesOnlyTheCurrentLoop)
{
    QVSoundController::playSound("rain", QVSoundController::LOOP);
    // Mode 3 still starts a loop, which getLoop finds below, but rain remains the current one, and
    // that decides what unmuting brings back.
    QVSoundController::playSound("wind", 3);
    EXPECT_EQ(*SoundLoop::currentLoop(), SoundKey("rain")) << "any other mode does not make the loop current";
    p.advance(300);
    QVSoundController::switchSound();
    EXPECT_EQ(playing(), 0u);
    EXPECT_FALSE(QVSoundController::isLoopPlaying());
    p.advance(500);
    QVSoundController::switchSound();
    EXPECT_EQ(playing(), 1u);
    auto rain = QVSoundController::getLoop("rain");
    ASSERT_TRUE(rain);
    EXPECT_TRUE(rain->isPlaying());
    EXPECT_FALSE(QVSoundController::getLoop("wind")->isPlaying());
    EXPECT_NEAR(rain->position(), 300, 1);
    // rain went on from 300, as the 500 ms spent muted did not count. Another 800 makes 1100,
    // which is 100 into the next round of a 1000 ms sound.
    p.advance(800);
    EXPECT_NEAR(rain->position(), 100, 20) << "after the end of the sound it starts from the beginning";
    QVSoundController::stopLoop("rain");
    EXPECT_FALSE(QVSoundController::isLoopPlaying());
}

TEST_F(SoundTest, StopLoopStoresTheCueOrResetsIt)
{
    struct Case {
        bool reset;
        int resumedAt;
    };
    // The first round stops at 600 and resumes there; the second stops with a reset and resumes at
    // 0. The last stopLoop of each round clears the cue, so the next one begins from the start.
    for (Case c : {Case{false, 600}, Case{true, 0}}) {
        QVSoundController::playSound("rain", QVSoundController::LOOP);
        p.advance(600);
        QVSoundController::stopLoop("rain", c.reset);
        EXPECT_FALSE(QVSoundController::getLoop("rain")->isPlaying());
        QVSoundController::playSound("rain", QVSoundController::LOOP);
        EXPECT_NEAR(QVSoundController::getLoop("rain")->position(), c.resumedAt, 1) << c.reset;
        EXPECT_EQ(playing(), 1u) << "a loop keeps one playback";
        QVSoundController::stopLoop("rain", true);
    }
    // A name that was not played has no loop, and stopping it raises no error.
    EXPECT_FALSE(QVSoundController::getLoop("never played"));
    EXPECT_NO_THROW(QVSoundController::stopLoop("never played"));
}

TEST_F(SoundTest, AnAmbientLoopStartsAgainWhenItEnds)
{
    QVSoundController::playSound("rain", QVSoundController::LOOP);
    // 2500 ms is two full rounds of 1000 and half of a third.
    p.advance(2500);
    EXPECT_EQ(playing(), 1u);
    EXPECT_TRUE(QVSoundController::isLoopPlaying());
}

TEST_F(SoundTest, UnknownSoundsThrowWhileQueuedOnesNotYetLoadedAreSkipped)
{
    try {
        QVSoundController::playSound("nothing");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "'nothing' is not a sound class");
    }
    files.writeWav("late/door.wav", 100);
    // A queued sound that is not loaded yet differs from an unknown name: it gives a warning
    // instead of an error.
    AssetManagerWrapper::enqueue("late/door.wav");
    {
        enginetest::TraceCapture traced;
        EXPECT_NO_THROW(QVSoundController::playSound("door"));
        EXPECT_EQ(traced.count("Warning: sound 'door'"), 1);
    }
    AssetManagerWrapper::loadQueue(nullptr);
    p.advance(1);
    // The skipped request is not made up for after loading, so the one playback counted is the one
    // asked for here.
    QVSoundController::playSound("door");
    EXPECT_EQ(playing(), 1u);
}

TEST_F(SoundTest, AClassWhoseInstanceIsNoSoundThrows)
{
    const platform::Class& notSound = platform::ClassRegistry::global().add("NotASound", &platform::objectClassInfo(),
                                                                            platform::factoryFor<platform::Object>());
    // The inner catch checks the text and throws again, so that the outer check still sees the
    // error type.
    EXPECT_THROW(
        {
            try {
                QVSoundController::playSound(notSound);
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "'[class NotASound]' is not a sound class");
                throw;
            }
        },
        std::logic_error);
    platform::ClassRegistry::global().remove("NotASound");
}

TEST_F(SoundTest, TheMusicVolumeIsPassedOnUnchangedAndAppliedAtOnce)
{
    QVSoundController::playSound("Music", QVSoundController::MUSIC_LOOP);
    // A volume above 1 is not cut down. The check after the two switches covers the playback
    // started on unmuting, which must take over the stored volume.
    QVSoundController::setMusicVolume(1.4);
    EXPECT_DOUBLE_EQ(QVSoundController::musicChannel()->soundTransform().volume, 1.4);
    QVSoundController::switchMusic();
    QVSoundController::switchMusic();
    EXPECT_DOUBLE_EQ(QVSoundController::musicChannel()->soundTransform().volume, 1.4);
}

TEST_F(SoundTest, StopAllSoundsLeavesTheStateAndANewTrackReplacesTheOld)
{
    QVSoundController::playSound("Music", QVSoundController::MUSIC_LOOP);
    p.advance(1000);
    // rain is asked for as music here, not as an ambient loop, so it pushes out the first track.
    QVSoundController::playSound("rain", QVSoundController::MUSIC_LOOP);
    EXPECT_EQ(playing(), 1u) << "one music track at a time";
    QVSoundController::stopAllSounds();
    EXPECT_EQ(playing(), 0u);
    // Stopping the sounds does not count as muting.
    EXPECT_FALSE(QVSoundController::isMusicMute());
}

TEST_F(SoundTest, WithoutAMusicKeyTheEmbeddedTrackComesFirstThenTheLoadedMusic)
{
    // The music is muted first because unmuting is what starts a track without a key. The embedded
    // class must be registered before that switch.
    QVSoundController::switchMusic();
    {
        EmbeddedSound embedded("Music_mp3", 5000);
        QVSoundController::switchMusic();
        ASSERT_GE(musicAt(), 0);
        EXPECT_DOUBLE_EQ(QVSoundController::musicChannel()->sound().length(), 5000);
        // Once the block ends, the name Music_mp3 is gone too, so the next unmute falls back to
        // the loaded Music of 20000 ms.
        QVSoundController::destroyMusic();
        EXPECT_FALSE(QVSoundController::musicChannel());
    }
    QVSoundController::switchMusic();
    QVSoundController::switchMusic();
    ASSERT_GE(musicAt(), 0);
    EXPECT_NEAR(QVSoundController::musicChannel()->sound().length(), 20000, 1);
}

TEST_F(SoundTest, ASoundClassPlaysLikeAName)
{
    EmbeddedSound bell("Bell_mp3", 100);
    QVSoundController::playSound(bell.cls());
    EXPECT_EQ(playing(), 1u);
    // One call flips both states, here from unmuted to muted.
    QVSoundController::switchBoth();
    EXPECT_TRUE(QVSoundController::isSoundMute());
    EXPECT_TRUE(QVSoundController::isMusicMute());
}

} // namespace
