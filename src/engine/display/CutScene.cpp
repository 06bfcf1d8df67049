/*
 * Runs a scene through event listeners: loading locks the input and starts the clip, each entered
 * frame is reported as a CutSceneEvent, and the last frame unlocks the input and dispatches
 * SWITCH_SCREEN with the next screen's class. The load and unload listeners replace each other, so
 * a scene that is loaded again plays from frame 1. Frame callbacks hang on the same CutSceneEvent,
 * so they run before the check for the end. _playing ties the parts together: it lets the last
 * frame finish the scene and tells destroy whether the input lock is still held.
 */
#include "engine/display/CutScene.h"

#include "engine/display/Engine.h"
#include "engine/display/events/CutSceneEvent.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace com::quorvane::display {

using events::CutSceneEvent;
using events::EngineEvent;
using events::ScreenEvent;
using platform::Value;

namespace {

Value classValue(const platform::Class* c) { return c ? Value(*c) : Value(nullptr); }

} // namespace

const platform::Class& CutScene::staticClass()
{
    // Built only by its subclasses, which pass their graphics and next screen.
    static platform::Class c("com.quorvane.display::CutScene", &Screen::staticClass());
    // The initialiser of a function-local static runs once, so the methods are added a single time
    // however often staticClass is called.
    static const bool methods = [] {
        auto self = [](platform::Object& o) -> CutScene& { return dynamic_cast<CutScene&>(o); };
        c.addMethod("showOnce",
                    [self](platform::Object& o, std::span<const Value>) { return Value(self(o).showOnce()); });
        c.addMethod("nextScreen",
                    [self](platform::Object& o, std::span<const Value>) { return classValue(self(o).nextScreen()); });
        c.addMethod("graphicsClass", [self](platform::Object& o, std::span<const Value>) {
            return classValue(self(o).graphicsClass());
        });
        c.addMethod("isPlaying",
                    [self](platform::Object& o, std::span<const Value>) { return Value(self(o).isPlaying()); });
        return true;
    }();
    (void)methods;
    return c;
}

CutScene::CutScene(const platform::Class* graphicsClass, const platform::Class* nextScreen, bool showOnce)
    : Screen(graphicsClass), _graphicsClass(graphicsClass), _nextScreen(nextScreen), _showOnce(showOnce)
{
    platform::DisplayObject* anim = getInner("anim");
    _anim = dynamic_cast<platform::MovieClip*>(anim);
    // The cast gives null for a part of another type as well as for a null part, and both stop the
    // construction.
    if (!_anim)
        throw std::logic_error("The \"anim\" of a cut scene must be a clip with frames");
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &CutScene::onLoaded);
}

platform::Ref<CutScene> CutScene::create(const platform::Class* graphicsClass, const platform::Class* nextScreen,
                                         bool showOnce)
{
    return platform::make<CutScene>(graphicsClass, nextScreen, showOnce);
}

void CutScene::onLoaded(ScreenEvent&)
{
    // onUnloaded adds this listener back, so the load and unload listeners take turns.
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &CutScene::onLoaded);
    disableEngine();
    // The view is fitted to the design size measured for this scene just now.
    Engine::resize();
    playCutscene(1);
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &CutScene::onUnloaded);
}

void CutScene::onUnloaded(ScreenEvent&)
{
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &CutScene::onUnloaded);
    // Frame checks stop first, so a clip leaving the screen can no longer finish the scene and ask
    // for another one.
    stopWatching(_anim.get());
    // Taken off before its end: it will not play on unseen (the view gives the input back).
    pauseCutscene();
    // On the next turn, once the next screen is in place.
    Engine::resize(std::nullopt, 0);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &CutScene::onLoaded);
}

void CutScene::playCutscene(int frame)
{
    if (!_anim)
        return;
    // A resumed clip that stands on its last frame has nothing left to play, so the scene ends at
    // once. With 40 frames, playCutscene(0) at frame 40 calls finished, while at frame 12 it plays
    // on from there.
    if (frame == 0 && _anim->currentFrame() == _anim->totalFrames()) {
        finished();
        return;
    }
    _anim->addEventListener(platform::Event::ENTER_FRAME, this, &CutScene::checkFrame);
    if (frame == 0)
        _anim->play();
    else
        _anim->gotoAndPlay(frame);
    _playing = true;
}

void CutScene::pauseCutscene()
{
    if (_anim)
        _anim->stop();
    // checkFrame reads this flag, so a clip paused on its last frame does not end the scene.
    _playing = false;
}

void CutScene::checkFrame(platform::Event&)
{
    // Listeners may destroy the scene or clear _anim during the dispatch, so references to both
    // are held until the end check.
    platform::Ref<CutScene> pin(*this);
    platform::RefPtr<platform::MovieClip> anim = _anim;
    if (!anim)
        return;
    dispatchEvent(CutSceneEvent(CutSceneEvent::ENTER_FRAME, anim->currentFrame()));
    // A callback that paused, destroyed or finished the scene has cleared _playing, so the scene
    // is not finished a second time.
    if (_playing && _anim == anim && anim->currentFrame() == anim->totalFrames())
        finished(anim.get());
}

void CutScene::finished(platform::MovieClip* anim)
{
    stopWatching(anim ? anim : _anim.get());
    // Cleared before the switch, so a destroy that the switch leads to does not enable the engine
    // again.
    _playing = false;
    enableEngine();
    switchToOther(_nextScreen);
}

void CutScene::stopWatching(platform::MovieClip* anim)
{
    if (anim)
        anim->removeEventListener(platform::Event::ENTER_FRAME, this, &CutScene::checkFrame);
}

void CutScene::switchToOther(const platform::Class* screen)
{
    dispatchEvent(ScreenEvent(ScreenEvent::SWITCH_SCREEN, screen));
}

platform::DisplayObject* CutScene::getAnimInner(std::string_view name) const
{
    return _anim ? _anim->getChildByName(name) : nullptr;
}

void CutScene::removeInnerGraphics(std::string_view name)
{
    if (platform::DisplayObject* child = getAnimInner(name))
        _anim->removeChild(*child);
}

void CutScene::alterInnerGraphics(std::string_view name, int frame)
{
    if (auto* clip = dynamic_cast<platform::MovieClip*>(getAnimInner(name)))
        clip->gotoAndStop(frame);
}

void CutScene::alterInnerGraphics(std::string_view name, std::string_view label)
{
    if (auto* clip = dynamic_cast<platform::MovieClip*>(getAnimInner(name)))
        clip->gotoAndStop(label);
}

CutScene::FrameFunctionId CutScene::funcOnFrame(unsigned frame, FrameFunction func)
{
    if (!_frameFunctions)
        _frameFunctions.emplace();
    addEventListener(CutSceneEvent::ENTER_FRAME, this, &CutScene::onCutsceneFrame);
    // A std::function cannot be compared with another, so removal goes by this id, which counts
    // from 1 across all frames of the scene.
    FrameFunctionId id = ++_lastFunctionId;
    (*_frameFunctions)[frame].emplace_back(id, std::move(func));
    return id;
}

void CutScene::funcOnFrameRemove(unsigned frame, FrameFunctionId func)
{
    if (!_frameFunctions)
        throw std::logic_error("No frame functions");
    auto list = _frameFunctions->find(frame);
    if (list == _frameFunctions->end())
        throw std::logic_error("No functions for this frame");
    // An id that is not in the list removes nothing and raises no error. A list left empty is
    // dropped, so a further removal for that frame throws.
    std::erase_if(list->second, [func](const auto& entry) { return entry.first == func; });
    if (list->second.empty())
        _frameFunctions->erase(list);
}

void CutScene::onCutsceneFrame(CutSceneEvent& e)
{
    if (!_frameFunctions || !e.frame().isNumber())
        return;
    auto frame = static_cast<unsigned>(e.frame().asNumber());
    auto list = _frameFunctions->find(frame);
    if (list == _frameFunctions->end())
        return;
    // The loop runs over a copy, since a callback may call funcOnFrame or funcOnFrameRemove and
    // change the stored list.
    FrameList due = list->second;
    for (const auto& [id, func] : due)
        func();
    // Each runs once; the table may have been dropped by a callback that destroyed the scene.
    if (_frameFunctions)
        _frameFunctions->erase(frame);
}

void CutScene::destroy(bool dontDispatch)
{
    // Listeners to DESTROY may let go of the scene while it is still being dispatched.
    platform::Ref<CutScene> pin(*this);
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &CutScene::onLoaded);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &CutScene::onUnloaded);
    stopWatching(_anim.get());
    // Without the clip, playCutscene returns at once and getSavedState records frame 0.
    _anim = nullptr;
    // A scene ended before its last frame still holds the lock it took.
    if (std::exchange(_playing, false))
        enableEngine();
    if (!dontDispatch)
        dispatchEvent(EngineEvent(EngineEvent::DESTROY, Value(platform::RefPtr<platform::Object>(this))));
}

platform::Record CutScene::getSavedState() const
{
    platform::Record r = Screen::getSavedState();
    r["animCurrentFrame"] = _anim ? _anim->currentFrame() : 0;
    r["isPlaying"] = _playing;
    return r;
}

} // namespace com::quorvane::display
