/*
 * Connects one main view to the engine's container sprite and passes screen, state and size
 * requests on. The instance is kept in state that belongs to the current platform, and the static
 * resize functions work through it. Input is locked by turning off mouse children on the
 * container, in answer to events from the view or another sender. Construct the engine, call init,
 * then load screens; endGame undoes init and then runs the stored end function.
 */
#include "engine/display/Engine.h"

#include "engine/display/events/EngineEvent.h"
#include "platform/core/Loop.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>

namespace com::quorvane::display {

using events::EngineEvent;

namespace {

struct EngineState {
    // A strong reference: it keeps an engine alive until another one takes its place.
    platform::RefPtr<Engine> instance;
    std::function<void()> fixMainCursor;
};

EngineState& state() { return platform::Platform::current().state<EngineState>(); }

Engine& requireInstance()
{
    Engine* engine = state().instance.get();
    if (!engine)
        throw std::logic_error("The engine is used before it was constructed");
    return *engine;
}

} // namespace

PLATFORM_DEFINE_CLASS(Engine, "com.quorvane.display::Engine", platform::objectClassInfo())

Engine::Engine() : _engineView(platform::make<platform::Sprite>())
{
    _engineView->setName("engineView");
    state().instance = this;
}

Engine* Engine::instance() { return state().instance.get(); }

void Engine::setMainCursorFixer(std::function<void()> fix) { state().fixMainCursor = std::move(fix); }

void Engine::init(View& view)
{
    _view = &view;
    view.setName("view");
    view.addEventListener(EngineEvent::END_GAME, this, &Engine::onEndGame);
    view.addEventListener(EngineEvent::DISABLE_ENGINE_VIEW, this, &Engine::disableEngineView);
    _engineView->addChild(view);
    dispatchEvent(EngineEvent(EngineEvent::INIT, platform::Value(platform::RefPtr<platform::Object>(&view))));
}

void Engine::loadScreen(const platform::Class* screen, const platform::Class* overrideGraphicsClass)
{
    if (!_view)
        throw std::logic_error("The view was not created, Engine.init(view) may need to be called first");
    _view->loadScreen(screen, overrideGraphicsClass, false);
}

void Engine::removeScreen(const platform::Class* screen) { _view->removeScreen(screen); }

Screen& Engine::getScreen(const platform::Class* screen) { return _view->getScreen(screen); }

namespace {
// The object named in the event comes first; the object being listened to serves when none is
// named or when it is no dispatcher.
platform::EventDispatcher* senderOf(EngineEvent& e)
{
    if (auto* sender = e.initiatingObject().as<platform::EventDispatcher>())
        return sender;
    return e.currentTarget();
}
} // namespace

// This handler and enableEngineView each take themselves off the sender and put the other on, so
// the two listeners alternate with the lock.
void Engine::disableEngineView(EngineEvent& e)
{
    platform::EventDispatcher* sender = senderOf(e);
    if (sender)
        sender->removeEventListener(EngineEvent::DISABLE_ENGINE_VIEW, this, &Engine::disableEngineView);
    _engineView->setButtonMode(e.useHandCursor());
    _engineView->setMouseChildren(false);
    if (sender)
        sender->addEventListener(EngineEvent::ENABLE_ENGINE_VIEW, this, &Engine::enableEngineView);
}

void Engine::enableEngineView(EngineEvent& e)
{
    platform::EventDispatcher* sender = senderOf(e);
    if (sender)
        sender->removeEventListener(EngineEvent::ENABLE_ENGINE_VIEW, this, &Engine::enableEngineView);
    releaseInput();
    if (sender)
        sender->addEventListener(EngineEvent::DISABLE_ENGINE_VIEW, this, &Engine::disableEngineView);
}

void Engine::releaseInput()
{
    _engineView->setButtonMode(false);
    _engineView->setMouseChildren(true);
}

void Engine::endGame(platform::Event*)
{
    // Listeners and the end function may drop the last outside reference to the engine.
    platform::Ref<Engine> pin(*this);
    // A game ended while locked would otherwise leave the engine view without input, because the
    // listener that unlocks it is taken off below.
    releaseInput();
    // Moving the view out clears _view, so a nested endGame skips this block.
    if (platform::RefPtr<View> view = std::move(_view)) {
        view->removeEventListener(EngineEvent::END_GAME, this, &Engine::onEndGame);
        // Either of the two lock listeners can be the one in place, so both are removed.
        view->removeEventListener(EngineEvent::DISABLE_ENGINE_VIEW, this, &Engine::disableEngineView);
        view->removeEventListener(EngineEvent::ENABLE_ENGINE_VIEW, this, &Engine::enableEngineView);
        view->destroy();
        // destroy may already have taken the view off its parent.
        if (view->parent() == _engineView.operator->())
            _engineView->removeChild(*view);
    }
    dispatchEvent(EngineEvent(EngineEvent::DESTROY));
    // Reference counts free the ended game at once; there is no collection to hurry.
    if (_endGame) {
        _endGame();
        // Runs after the end function, and is skipped along with it when none is set.
        if (auto& fix = state().fixMainCursor)
            fix();
    }
}

platform::Record Engine::getSavedState() const
{
    platform::Record r;
    r["_view"] = _view ? platform::Value(_view->getSavedState()) : platform::Value(nullptr);
    return r;
}

void Engine::loadSavedState(const platform::Record& data)
{
    platform::trace("Load view screens saved data");
    const platform::Value* view = data.find("_view");
    // Data without a record under "_view", such as the null saved when there was no view, leaves
    // the view as it is.
    if (_view && view && view->isRecord())
        _view->loadSavedState(view->asRecord());
}

void Engine::resize() { resize(std::nullopt, -1); }

void Engine::resize(std::optional<platform::Point> forcedSize, int delay)
{
    platform::Ref<Engine> engine(requireInstance());
    if (delay < 0) {
        engine->resize(forcedSize);
        return;
    }
    Engine* target = engine.operator->();
    platform::Loop::current().schedule(delay, target, [target, forcedSize] { target->resize(forcedSize); });
}

// Does nothing here; the static overloads call it virtually, so a subclass gives resizing its
// effect.
void Engine::resize(std::optional<platform::Point>) {}

platform::Point Engine::getRawSize(platform::Stage& stage) const { return getDimensions(stage); }

platform::Point Engine::getDimensions(platform::Stage& stage)
{
    platform::Device& device = platform::Platform::current().device();
    if (device.isPhone())
        return device.screenResolution();
    return {static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())};
}

platform::Point Engine::getScreenSize(platform::Stage& stage) { return requireInstance().getRawSize(stage); }

void Engine::resizeDisplayObject(platform::DisplayObject& obj, std::optional<platform::Point> forceOriginalSize)
{
    platform::Stage* stage = obj.stage();
    if (!stage && instance())
        stage = instance()->engineView().stage();
    if (!stage)
        throw std::logic_error(obj.toString() + " has no stage, must be added to stage before trying to resize it");
    platform::Point screen = getScreenSize(*stage);
    // Read before the width is set, because the aspect must come from the size the object had.
    platform::Point reference = forceOriginalSize.value_or(platform::Point{obj.width(), obj.height()});
    double aspect = reference.x / reference.y;
    obj.setWidth(screen.x);
    obj.setHeight(screen.x / aspect);
    // A 400 by 200 object on an 800 by 600 screen has aspect 2, so it becomes 800 by 400 at y =
    // -(400 - 600) / 2 = 100. One taller than the screen gets a negative y and overhangs equally
    // at top and bottom.
    obj.setY(-(obj.height() - screen.y) / 2);
}

} // namespace com::quorvane::display
