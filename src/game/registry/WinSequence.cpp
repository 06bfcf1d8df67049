/*
 * Plays the win as timed steps on the platform loop. start() launches the first firework and
 * schedules the others, the sound and the door step; doorStep() plays the door's opening, whose
 * callback doorFinished() picks the next step from the current level. With a popup the run stays
 * open until CLOSE_POPUP arrives; the other branches end it at once. Steps look the room up again
 * through the weak _room, and _live records which fireworks still need removing. Both the normal
 * ends and end() go through finish(), which reports to ENUM.
 */
#include "game/registry/WinSequence.h"

#include "game/registry/ENUM.h"
#include "game/registry/PARTICLES.h"
#include "game/rooms/InteractiveScreenGpu.h"

#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/display/Actor.h"
#include "engine/display/Engine.h"
#include "engine/display/GpuLayer.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/QVMath.h"
#include "engine/utils/QVSoundController.h"
#include "platform/core/Class.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "services/GameServicesWrapper.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace Runequay {

using com::quorvane::display::Actor;
using com::quorvane::display::Engine;
using com::quorvane::display::GpuLayer;
using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::utils::QVMath;
using com::quorvane::utils::QVSoundController;
using com::quorvane::Ventora::InteractiveScreen;
using com::quorvane::Ventora::QuestEngine;

namespace {

// Creating, stopping and removing a firework must build the same id, so the index alone tells the
// systems apart: index 3 gives the constant followed by "3".
std::string fireworkId(int i) { return std::string(PARTICLES::PARTICLE_FIREWORK) + std::to_string(i); }

} // namespace

WinSequence::WinSequence(InteractiveScreen& room, const platform::Class& door) : _room(&room), _door(door) {}

void WinSequence::start()
{
    _running = true;
    InteractiveScreen& room = *_room.get();
    room.addEventListener(EngineEvent::DESTROY, this, &WinSequence::onRoomDestroyed, 0, platform::Hold::Weak);
    Engine::instance()->engineView().setMouseChildren(false);
    // Firework 0 goes up at once as the answer to the solved word; the other seven start at random
    // times from 250 to 900 ms.
    launch(0);
    for (int i = 1; i < FIREWORKS_NUM; ++i) {
        double at = QVMath::randomRange(FIRST_FIREWORK_MS, LAST_FIREWORK_MS);
        _timers.push_back(platform::Loop::current().schedule(at, this, [this, i] { launch(i); }));
    }
    after(FIREWORKS_SOUND_MS, [] { QVSoundController::playSound("fireworks"); });
    ENUM::rewardWin();
    after(DOOR_MS, [this] { doorStep(); });
}

// Keeps the timer id in _timers so that end() can cancel the step; a step scheduled past this list
// would survive the end of the room.
void WinSequence::after(double ms, std::function<void()> step)
{
    _timers.push_back(platform::Loop::current().schedule(ms, this, std::move(step)));
}

// Precondition: i is from 0 to FIREWORKS_NUM - 1, as it indexes _live unchecked. A room that is
// gone or off the stage gets no firework, and its flag stays false.
void WinSequence::launch(int i)
{
    InteractiveScreen* room = _room.get();
    platform::Stage* stage = room ? room->stage() : nullptr;
    if (!stage)
        return;
    // One random scale serves both axes, which keeps the particles' proportions.
    double scale = QVMath::randomRangeFloat(0.1, 0.25);
    std::map<std::string, double> settings{
        {"x", QVMath::randomRange(100, stage->stageWidth())},
        {"y", QVMath::randomRange(100, stage->stageHeight())},
        {"scaleX", scale},
        {"scaleY", scale},
        {"alpha", QVMath::randomRangeFloat(0.75, 1)},
    };
    GpuLayer::createParticleSystem(PARTICLES::PARTICLE_FIREWORK_C, *PARTICLES::PARTICLE_FIREWORK_G(), fireworkId(i),
                                   settings);
    _live[static_cast<std::size_t>(i)] = true;
    after(EMIT_MS, [this, i] {
        if (_live[static_cast<std::size_t>(i)])
            GpuLayer::stopEmitter(fireworkId(i));
    });
    // Counts from the launch: a firework started at 900 ms would go at 2250 ms, but doorStep() at
    // 1650 ms takes it first, and this timer then finds the flag down and does nothing.
    after(EMIT_MS + FADE_MS, [this, i] { removeFirework(i); });
}

void WinSequence::removeFirework(int i)
{
    if (!_live[static_cast<std::size_t>(i)])
        return;
    // The flag falls before the system is removed, so the timer, doorStep() and end() may each ask
    // for the same firework and it is removed once.
    _live[static_cast<std::size_t>(i)] = false;
    GpuLayer::removeParticleSystem(fireworkId(i));
}

int WinSequence::liveFireworks() const { return static_cast<int>(std::count(_live.begin(), _live.end(), true)); }

void WinSequence::doorStep()
{
    InteractiveScreen* room = _room.get();
    if (!room)
        return;
    // The still image of the closed door must leave the GPU layer before the door actor opens, or
    // both would show. Other kinds of room have no such image.
    if (auto* gpuRoom = dynamic_cast<InteractiveScreenGpu*>(room))
        gpuRoom->removeStaticDoorImage();
    for (int i = 0; i < FIREWORKS_NUM; ++i)
        removeFirework(i);
    after(CHIME_MS, [] { QVSoundController::playSound("achievement_chime"); });
    // Without a door actor there is no animation to wait for, so the sequence moves straight on to
    // doorFinished().
    Actor* door = room->getActor(&_door);
    if (!door) {
        releaseInput();
        doorFinished();
        return;
    }
    room->bumpDepth(*door);
    door->setVisible(true);
    // This callback is not a timer and end() cannot cancel it, which is why doorFinished() checks
    // _running.
    door->playAnim(2, [this](std::span<const platform::Value>) { doorFinished(); });
}

void WinSequence::doorFinished()
{
    // Holds a reference for the length of the call: finish() hands this object to ENUM, which may
    // let go of it while the method still runs.
    platform::RefPtr<WinSequence> pin(this);
    InteractiveScreen* room = _room.get();
    if (!room || !_running)
        return;
    if (Actor* door = room->getActor(&_door)) {
        if (platform::MovieClip* anim = door->inner())
            anim->stop();
        // The art's looping clip: the last child of the door graphic's first child.
        if (auto* graphic = door->raw(); graphic && graphic->numChildren() > 0)
            if (auto* first = dynamic_cast<platform::DisplayObjectContainer*>(&graphic->getChildAt(0));
                first && first->numChildren() > 0)
                if (auto* loop = dynamic_cast<platform::MovieClip*>(&first->getChildAt(first->numChildren() - 1)))
                    loop->stop();
    }
    // Reference counts free at once, so there is no collection to hint at.
    unsigned current = ENUM::currentLevel();
    // currentLevel() counts the tutorial as 1, while achievements and the popup count it as 0: a
    // current level of 13 asks for the achievement of level 12.
    if (std::optional<std::string_view> id = ENUM::achievementFor(current - 1))
        GameServicesWrapper::achievementUnlock(*id);
    if (current == 1) {
        // The run is closed before the event goes out, so listeners find the sequence already
        // ended.
        finish();
        room->dispatchEvent(platform::Event("complete"));
        return;
    }
    if (current >= ENUM::NUM_LEVELS) {
        finish();
        ENUM::showFinalScreen();
        return;
    }
    ENUM::preloadNextLevel(nullptr);
    const platform::Class& popup = platform::ClassRegistry::global().get("WinLevel");
    room->createPopup(&popup, false);
    // The popup's "update" is looked up by name, so this code needs no WinLevel type; a popup
    // without that method is shown as it is.
    if (auto* engine = dynamic_cast<QuestEngine*>(Engine::instance()))
        if (auto* shown = engine->getPopupScreen(&popup); shown && shown->objectClass().findMethod("update"))
            platform::invokeMethod(*shown, "update", std::array{platform::Value(current - 1)});
    room->addEventListener(ScreenEvent::CLOSE_POPUP, this, &WinSequence::onPopupClosed, 0, platform::Hold::Weak);
}

void WinSequence::onPopupClosed(platform::Event& e)
{
    platform::RefPtr<WinSequence> pin(this);
    if (platform::EventDispatcher* room = e.currentTarget())
        room->removeEventListener(ScreenEvent::CLOSE_POPUP, this, &WinSequence::onPopupClosed);
    // Must come before nextLevel(): it takes off the DESTROY listener and clears _running, so a
    // room torn down by the level change does not lead back into end().
    finish();
    ENUM::nextLevel();
}

void WinSequence::onRoomDestroyed(platform::Event&)
{
    platform::RefPtr<WinSequence> pin(this);
    end();
}

void WinSequence::releaseInput()
{
    if (Engine* engine = Engine::instance()) {
        engine->engineView().setButtonMode(false);
        engine->engineView().setMouseChildren(true);
    }
}

void WinSequence::end()
{
    // Makes a second call harmless, and also a call after finish() has run.
    if (!_running)
        return;
    // Timers are cancelled before the fireworks go, so no pending launch can add a new one
    // afterwards.
    for (platform::Loop::TimerId id : _timers)
        platform::Loop::current().cancel(id);
    _timers.clear();
    for (int i = 0; i < FIREWORKS_NUM; ++i)
        removeFirework(i);
    releaseInput();
    finish();
}

void WinSequence::finish()
{
    _running = false;
    if (InteractiveScreen* room = _room.get())
        room->removeEventListener(EngineEvent::DESTROY, this, &WinSequence::onRoomDestroyed);
    ENUM::winEnded(*this);
}

} // namespace Runequay
