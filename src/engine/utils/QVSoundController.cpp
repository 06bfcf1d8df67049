/*
 * Plays one music track, any number of keyed loops and one-shot effects, with one mute flag for
 * music and another for the rest. All state sits in a SoundState held by the current platform.
 * playSound() resolves the key through findSound() and then branches on the mode, which also
 * decides whether music or a loop is the current theme. Muting stores playback positions as cues,
 * and unmuting resumes the theme from its cue. Music repeats because MusicRepeat starts the track
 * again when its channel completes.
 */
#include "engine/utils/QVSoundController.h"

#include "engine/utils/AssetManagerWrapper.h"
#include "engine/utils/Loop.h"
#include "engine/utils/SoundToggles.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Platform.h"

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

namespace com::quorvane::utils {

namespace {

// Owns the weak completion listener of the music channel.
class MusicRepeat : public platform::Object {
public:
    void onMusicComplete(platform::Event& e);
};

struct SoundState {
    std::map<SoundKey, platform::RefPtr<platform::Sound>> cache;
    std::map<SoundKey, platform::Ref<Loop>> loops;
    // Start positions in milliseconds for the next playback of a loop; a missing entry or 0 means
    // the beginning.
    std::map<SoundKey, int> cues;
    std::optional<SoundKey> musicKey;
    int musicCue = 0;
    // Null stands for the empty channel held until some music plays, at position 0.
    platform::RefPtr<platform::SoundChannel> musicChannel;
    bool musicMute = false;
    bool sfxMute = false;
    // True while music is the theme, false once a sound is played as LOOP. It decides which of the
    // two comes back on unmuting.
    bool mainTheme = true;
    platform::SoundTransform musicVolume{1, 0};
    platform::Ref<MusicRepeat> repeat = platform::make<MusicRepeat>();
};

SoundState& sounds() { return platform::Platform::current().state<SoundState>(); }

// Lookups that found nothing are not kept, so a file that arrives later is found.
platform::RefPtr<platform::Sound> findSound(SoundState& s, const SoundKey& key)
{
    // A miss leaves a null entry in the map, which the test below treats as not cached, so the
    // next call searches again. The reference lets either branch fill the entry in place.
    auto& cached = s.cache[key];
    if (cached)
        return cached;
    if (const platform::Class* c = key.soundClass()) {
        if (c->canConstruct()) {
            platform::Ref<platform::Object> made = c->construct();
            cached = platform::RefPtr<platform::Sound>(dynamic_cast<platform::Sound*>(&made.get()));
        }
    } else {
        cached = AssetManagerWrapper::getSound(key.name());
    }
    return cached;
}

void listenForMusicEnd(SoundState& s)
{
    if (s.musicChannel)
        s.musicChannel->addEventListener(platform::Event::SOUND_COMPLETE, &s.repeat.get(),
                                         &MusicRepeat::onMusicComplete);
}

void silenceMusicChannel(SoundState& s)
{
    if (!s.musicChannel)
        return;
    // Detached before the stop, so that a deliberate stop cannot set off the repeat. The channel
    // object itself is kept.
    s.musicChannel->removeEventListener(platform::Event::SOUND_COMPLETE, &s.repeat.get(),
                                        &MusicRepeat::onMusicComplete);
    s.musicChannel->stop();
}

void startMusic(SoundState& s, platform::Sound& sound, double fromMs)
{
    // Overwrites the channel without stopping the old one, so callers must have silenced it first.
    s.musicChannel = sound.play(fromMs, 0, s.musicVolume);
    listenForMusicEnd(s);
}

// The music key, else an embedded "Music_mp3", else a loaded sound "Music".
std::optional<SoundKey> knownTrack(SoundState& s)
{
    if (s.musicKey)
        return s.musicKey;
    // A fallback that is found is stored as the music key, so later calls return it without
    // searching until destroyMusic() clears the key.
    if (const platform::Class* embedded = platform::ClassRegistry::global().find("Music_mp3"))
        s.musicKey = SoundKey(*embedded);
    else if (AssetManagerWrapper::getSound("Music"))
        s.musicKey = SoundKey("Music");
    return s.musicKey;
}

void MusicRepeat::onMusicComplete(platform::Event&)
{
    SoundState& s = sounds();
    silenceMusicChannel(s);
    std::optional<SoundKey> track = knownTrack(s);
    if (!track)
        return;
    // A repeat starts at 0 and ignores `musicCue`, which serves only for resuming after a mute.
    if (platform::RefPtr<platform::Sound> sound = findSound(s, *track))
        startMusic(s, *sound, 0);
}

void playLoop(SoundState& s, const SoundKey& key, platform::Sound& sound)
{
    // While muted, no Loop is created or started; switchSound() later plays the current loop
    // through playSound() again.
    if (s.sfxMute)
        return;
    auto found = s.loops.find(key);
    if (found == s.loops.end())
        found = s.loops.emplace(key, platform::make<Loop>(platform::Ref<platform::Sound>(sound))).first;
    auto cue = s.cues.find(key);
    // A loop stopped at 2500 without reset resumes at 2500; its later repeats start from 0.
    found->second->play(cue != s.cues.end() && cue->second != 0 ? cue->second : 0);
}

} // namespace

void QVSoundController::playSound(const SoundKey& sound, Mode loopIt)
{
    SoundState& s = sounds();
    platform::RefPtr<platform::Sound> found = findSound(s, sound);
    if (!found) {
        // Throwing here would end a handler half-way (an assist already paid for).
        if (!sound.soundClass() && AssetManagerWrapper::wasQueued(sound.name())) {
            platform::trace("Warning: sound '" + sound.toText() + "' has not been loaded, skipped");
            return;
        }
        throw std::logic_error("'" + sound.toText() + "' is not a sound class");
    }
    if (loopIt == MUSIC_LOOP) {
        s.mainTheme = true;
        Loop::setCurrentLoop(std::nullopt);
        silenceMusicChannel(s);
        // The key is stored even while music is muted, so that switchMusic() finds this track on
        // unmuting.
        s.musicKey = sound;
        if (!s.musicMute)
            startMusic(s, *found, 0);
        return;
    }
    if (loopIt == SOUND_ONCE) {
        // The channel of a one-shot is not kept, so muting holds back later effects but does not
        // cut off one that is already playing.
        if (!s.sfxMute)
            found->play();
        return;
    }
    // Other modes also reach playLoop() but leave the theme alone. For LOOP the theme is recorded
    // before the mute check, so a loop requested while muted can still start on unmuting.
    if (loopIt == LOOP) {
        s.mainTheme = false;
        Loop::setCurrentLoop(sound);
    }
    playLoop(s, sound, *found);
}

void QVSoundController::switchMusic()
{
    SoundState& s = sounds();
    s.musicMute = !s.musicMute;
    if (s.musicMute) {
        stopMusic();
        return;
    }
    // With a loop as the theme, unmuting music just clears the flag and starts nothing.
    if (!s.mainTheme)
        return;
    std::optional<SoundKey> track = knownTrack(s);
    if (!track)
        return;
    // Music muted at 12000 ms starts again at 12000.
    if (platform::RefPtr<platform::Sound> sound = findSound(s, *track))
        startMusic(s, *sound, s.musicCue);
}

void QVSoundController::switchSound()
{
    SoundState& s = sounds();
    s.sfxMute = !s.sfxMute;
    if (!s.sfxMute) {
        std::optional<SoundKey> current = Loop::currentLoop();
        // The flag has to be cleared before this call, because playLoop() returns at once while
        // effects are muted. Only the current loop comes back; others wait until they are played
        // again.
        if (!s.mainTheme && current)
            playSound(*current, LOOP);
        return;
    }
    for (auto& [key, loop] : s.loops) {
        s.cues[key] = loop->position();
        loop->stop();
    }
}

// Flips each flag separately, so flags that differ stay different: muted effects with audible
// music become audible effects with muted music.
void QVSoundController::switchBoth()
{
    switchSound();
    switchMusic();
}

void QVSoundController::musicOff()
{
    // switchMusic() toggles, so the flag is tested first to make a repeated call harmless. Nothing
    // happens while SoundToggles reports music as muted; musicOn() follows the same rule.
    if (!SoundToggles::musicMute() && !sounds().musicMute)
        switchMusic();
}

void QVSoundController::musicOn()
{
    if (!SoundToggles::musicMute() && sounds().musicMute)
        switchMusic();
}

void QVSoundController::setMusicVolume(double volume)
{
    SoundState& s = sounds();
    // Kept for channels started later, and applied at once to the present one if there is one.
    s.musicVolume = {volume, 0};
    if (s.musicChannel)
        s.musicChannel->setSoundTransform(s.musicVolume);
}

// Saves the position and silences the channel but leaves `musicMute` unchanged. Without a channel
// the cue becomes 0.
void QVSoundController::stopMusic()
{
    SoundState& s = sounds();
    s.musicCue = s.musicChannel ? int(std::floor(s.musicChannel->position())) : 0;
    silenceMusicChannel(s);
}

void QVSoundController::stopLoop(const SoundKey& loopClass, bool reset)
{
    SoundState& s = sounds();
    auto found = s.loops.find(loopClass);
    if (found == s.loops.end())
        return;
    // With `reset` the next playback begins at 0, otherwise where this one stopped. A key without
    // a Loop returned above, so no cue is written for it.
    s.cues[loopClass] = reset ? 0 : found->second->position();
    found->second->stop();
}

void QVSoundController::stopAllSounds() { platform::Platform::current().audio().stopAll(); }

bool QVSoundController::isLoopPlaying()
{
    // Relies on the flag that Loop sets in play() and clears in stop(), so a loop counts as
    // playing across its repeats.
    for (const auto& [key, loop] : sounds().loops)
        if (loop->isPlaying())
            return true;
    return false;
}

platform::RefPtr<Loop> QVSoundController::getLoop(const SoundKey& sound)
{
    auto& loops = sounds().loops;
    auto found = loops.find(sound);
    // Null means that no Loop has been created for this key; asking does not create one.
    return found == loops.end() ? nullptr : platform::RefPtr<Loop>(found->second);
}

void QVSoundController::destroyMusic()
{
    SoundState& s = sounds();
    // Must run while the channel is still set, since it reads the position from it and detaches
    // the listener.
    stopMusic();
    s.musicChannel = nullptr;
    // The cache entry is erased while the key is still known. With the key cleared afterwards, the
    // next knownTrack() searches for a fallback afresh.
    if (s.musicKey)
        s.cache.erase(*s.musicKey);
    s.musicKey.reset();
}

bool QVSoundController::isMusicMute() { return sounds().musicMute; }
bool QVSoundController::isSoundMute() { return sounds().sfxMute; }
platform::RefPtr<platform::SoundChannel> QVSoundController::musicChannel() { return sounds().musicChannel; }
int QVSoundController::musicCue() { return sounds().musicCue; }

} // namespace com::quorvane::utils
