/*
 * Puts one current screen at a time on a view, keeps the screens it makes in a cache for reuse,
 * and passes their events on to the view's own listeners. loadScreen unloads the screen on stage,
 * takes the cut scene or the game screen path, then adds the result and announces it. Requests
 * come back from the screen through switchScreen, bubbleEvent and onInvoke, which are attached on
 * load and detached on unload. The main screen, the main view and the resize values are shared by
 * the views of one platform. Saving and restoring work by class name over the same cache.
 */
#include "engine/display/View.h"

#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace com::quorvane::display {

using events::EngineEvent;
using events::ScreenEvent;
using platform::Class;
using platform::Value;

namespace {

struct ViewState {
    platform::RefPtr<Screen> mainScreen;
    // Taken by the first view to be constructed; later views leave it alone.
    platform::RefPtr<View> mainView;
    // Optional, like the ratio, so that a value set before the first view exists is not
    // overwritten by the constructor's default.
    std::optional<double> offset;
    std::optional<platform::Point> ratio;
};

ViewState& state() { return platform::Platform::current().state<ViewState>(); }

// Names the listener that onInvoke adds as a lambda, which could not otherwise be pointed out for
// removal.
constexpr int RETURN_FROM_CALL = 1;

/// The cut scene base, once its folder has registered it.
const Class* cutSceneBase() { return platform::ClassRegistry::global().find("com.quorvane.display::CutScene"); }

bool isCutScene(const Class& c)
{
    const Class* base = cutSceneBase();
    // Until the base is registered, no class counts as a cut scene.
    return base && c.derivesFrom(*base);
}

Value self(platform::Object* o) { return Value(platform::RefPtr<platform::Object>(o)); }

} // namespace

PLATFORM_DEFINE_CLASS(View, "com.quorvane.display::View", platform::Sprite::staticClass())

View::View()
{
    ViewState& s = state();
    if (!s.mainView)
        s.mainView = this;
    if (!s.offset)
        s.offset = 0.0;
    if (!s.ratio)
        s.ratio = platform::Point{1, 1};
    setMouseChildren(true);
}

platform::Point View::getSize()
{
    View* main = state().mainView.get();
    if (!main) {
        platform::trace("Warning: no man view was set");
        return {};
    }
    return {main->width(), main->height()};
}

// The main screen of the platform, not this view's current one: a screen loaded with
// extendingClass set does not replace it.
Screen* View::currentScreen() { return state().mainScreen.get(); }

const Class* View::currentScreenClass()
{
    Screen* s = currentScreen();
    return s ? s->screenClass() : nullptr;
}

double View::resizeViewOffset() { return state().offset.value_or(0.0); }

void View::setResizeViewOffset(double offset) { state().offset = offset; }

platform::Point View::resizeViewRatio() { return state().ratio.value_or(platform::Point{1, 1}); }

void View::setResizeViewRatio(platform::Point ratio) { state().ratio = ratio; }

Screen* View::cached(const Class* key) const
{
    auto it = std::find_if(_cache.begin(), _cache.end(), [key](const auto& e) { return e.first == key; });
    return it == _cache.end() ? nullptr : &it->second.get();
}

void View::cache(const Class* key, Screen& screen)
{
    auto it = std::find_if(_cache.begin(), _cache.end(), [key](const auto& e) { return e.first == key; });
    if (it != _cache.end())
        it->second = platform::Ref<Screen>(screen);
    else
        _cache.emplace_back(key, platform::Ref<Screen>(screen));
}

// The graphic, when there is one, is the sole constructor argument and also the cache key. A class
// loaded with two graphics therefore gives two cached screens, neither of them under the class
// itself.
Screen& View::makeScreen(const Class& screen, const Class* overrideGraphicsClass)
{
    platform::Ref<platform::Object> made = [&] {
        if (!overrideGraphicsClass)
            return screen.construct();
        Value graphic(*overrideGraphicsClass);
        return screen.construct(&graphic);
    }();
    auto* s = dynamic_cast<Screen*>(made.operator->());
    if (!s)
        throw std::logic_error(screen.textForm() + " does not make a screen");
    // The cache takes its reference before the local one goes, so the returned screen stays alive.
    cache(overrideGraphicsClass ? overrideGraphicsClass : &screen, *s);
    return *s;
}

Screen& View::getScreen(const Class* screen)
{
    if (!screen)
        throw std::logic_error("The Screen to load cannot be null");
    if (Screen* s = cached(screen))
        return *s;
    // A class outside the Screen family is taken as a graphic and shown by a plain Screen, cached
    // under that graphic.
    if (!screen->derivesFrom(Screen::staticClass()))
        return makeScreen(Screen::staticClass(), screen);
    return makeScreen(*screen, nullptr);
}

void View::listenTo(Screen& s)
{
    s.addEventListener(ScreenEvent::SWITCH_SCREEN, this, &View::switchScreen);
    s.addEventListener(ScreenEvent::SWITCH_ROOT_SCREEN, this, &View::bubbleEvent);
    s.addEventListener(EngineEvent::DISABLE_ENGINE_VIEW, this, &View::bubbleEvent);
    s.addEventListener(EngineEvent::ENABLE_ENGINE_VIEW, this, &View::bubbleEvent);
    s.addEventListener(EngineEvent::INVOKE, this, &View::onInvoke);
}

// Must mirror listenTo line for line, or an unloaded screen could still steer the view.
void View::stopListening(Screen& s)
{
    s.removeEventListener(ScreenEvent::SWITCH_SCREEN, this, &View::switchScreen);
    s.removeEventListener(ScreenEvent::SWITCH_ROOT_SCREEN, this, &View::bubbleEvent);
    s.removeEventListener(EngineEvent::DISABLE_ENGINE_VIEW, this, &View::bubbleEvent);
    s.removeEventListener(EngineEvent::ENABLE_ENGINE_VIEW, this, &View::bubbleEvent);
    s.removeEventListener(EngineEvent::INVOKE, this, &View::onInvoke);
}

void View::loadScreen(const Class* screen, const Class* overrideGraphicsClass, bool extendingClass, Value data)
{
    // Stays null when no screen was on stage, and is then reported as such in the load events.
    const Class* previous = nullptr;
    if (_currentScreen && _currentScreen->stage()) {
        previous = _currentScreen->screenClass();
        // Asking for the class already on stage does nothing at all; the data is not delivered
        // either.
        if (screen == previous)
            return;
        // Called before the class is rewritten below, so the leaving screen hears what was really
        // asked for, even if that is a bare graphic.
        unloadScreen(screen);
    }
    // A bare graphic becomes the override for a plain Screen, and a graphic passed beside it is
    // dropped. Null gives a plain Screen without a graphic.
    if (!screen || !screen->derivesFrom(Screen::staticClass())) {
        overrideGraphicsClass = screen;
        screen = &Screen::staticClass();
    }
    if (isCutScene(*screen))
        loadCutScene(*screen, previous);
    else
        loadGameScreen(*screen, overrideGraphicsClass);

    // Listeners called below may load another screen and so change _currentScreen; this reference
    // keeps the rest of the steps on the same living screen.
    platform::Ref<Screen> current(*_currentScreen);
    current->setScreenClass(screen);
    if (!extendingClass)
        state().mainScreen = current.operator->();
    // The order matters to listeners: the view has already sent its own load event before the
    // screen was added, SCREEN_ADDED follows the adding, and the screen's own SCREEN_LOAD, which
    // carries the data, comes last.
    addChild(*current);
    dispatchEvent(ScreenEvent(ScreenEvent::SCREEN_ADDED, screen, current.operator->()));
    current->dispatchEvent(ScreenEvent(ScreenEvent::SCREEN_LOAD, previous, current.operator->(), {}, std::move(data)));
}

void View::loadGameScreen(const Class& gameScreen, const Class* overrideGraphicsClass)
{
    const Class* key = overrideGraphicsClass ? overrideGraphicsClass : &gameScreen;
    if (Screen* s = cached(key)) {
        _currentScreen = s;
        // unloadScreen took the screen's listeners off, so a reused screen needs them back.
        s->addListeners();
    } else {
        _currentScreen = &makeScreen(gameScreen, overrideGraphicsClass);
    }
    listenTo(*_currentScreen);
    dispatchEvent(ScreenEvent(ScreenEvent::SCREEN_LOAD, key, _currentScreen.get()));
}

// The scene has to be constructed before it can be asked whether it shows only once. A cache entry
// for its class means that an earlier one was made; then the new object is dropped and the screen
// it names as next is loaded, or a plain Screen if it names no class.
void View::loadCutScene(const Class& cutSceneClass, const Class* previous)
{
    platform::Ref<platform::Object> made = cutSceneClass.construct();
    auto* scene = dynamic_cast<Screen*>(made.operator->());
    if (!scene)
        throw std::logic_error(cutSceneClass.textForm() + " does not make a screen");
    if (platform::invokeMethod(*scene, "showOnce").truthy() && cached(&cutSceneClass)) {
        Value next = platform::invokeMethod(*scene, "nextScreen");
        loadGameScreen(next.isClass() ? next.asClass() : Screen::staticClass(), nullptr);
        return;
    }
    cache(&cutSceneClass, *scene);
    _currentScreen = scene;
    listenTo(*scene);
    dispatchEvent(ScreenEvent(ScreenEvent::CUTSCENE_LOAD, previous, scene));
}

void View::unloadScreen(const Class* nextScreen)
{
    // _currentScreen is not cleared on unload, so being on stage is the real test, and a second
    // call does nothing.
    if (!_currentScreen || !_currentScreen->stage())
        return;
    platform::Ref<Screen> s(*_currentScreen);
    removeChild(*s);
    // Detached before the unload events, so a switch requested by the screen's own unload handler
    // no longer reaches this view.
    stopListening(*s);
    // The two unload events differ: the screen is told which class comes next, while the view's
    // listeners are told which screen is leaving.
    s->dispatchEvent(ScreenEvent(ScreenEvent::SCREEN_UNLOAD, nextScreen));
    dispatchEvent(ScreenEvent(ScreenEvent::SCREEN_UNLOAD, s->screenClass(), s.operator->()));
    s->removeListeners();
    // A screen that leaves while it holds the lock can no longer reach us to release it.
    if (_lockHolder.get() == s.operator->()) {
        _lockHolder = {};
        dispatchEvent(EngineEvent(EngineEvent::ENABLE_ENGINE_VIEW, self(this)));
    }
}

void View::removeScreen(const Class* screenClass)
{
    if (currentScreenClass() == screenClass)
        unloadScreen();
    auto it =
        std::find_if(_cache.begin(), _cache.end(), [screenClass](const auto& e) { return e.first == screenClass; });
    if (it == _cache.end())
        return;
    // Erasing the entry drops the cache's reference, so this one carries the screen through
    // destroy.
    platform::Ref<Screen> s = it->second;
    _cache.erase(it);
    s->destroy();
}

void View::destroy(bool destroyStaticScreen)
{
    unloadScreen();
    // Sent while _currentScreen is still set, so that listeners receive the last screen with it.
    dispatchEvent(EngineEvent(EngineEvent::DESTROY, self(_currentScreen.get())));
    _currentScreen = nullptr;
    // The main screen is shared state, so it is let go only on request.
    if (destroyStaticScreen)
        state().mainScreen = nullptr;
    // The cache is emptied before the screens are destroyed, so a call back into this view cannot
    // disturb the loop or find a screen that is being destroyed.
    Cache screens = std::move(_cache);
    _cache.clear();
    for (auto& [key, screen] : screens)
        screen->destroy();
}

double View::screenWidth() const { return _currentScreen ? _currentScreen->width() : 0; }

double View::screenHeight() const { return _currentScreen ? _currentScreen->height() : 0; }

// A switch without a class is how a screen ends the game.
void View::switchScreen(ScreenEvent& e)
{
    if (e.screen())
        loadScreen(e.screen(), nullptr, false, e.data());
    else
        dispatchEvent(EngineEvent(EngineEvent::END_GAME));
}

void View::bubbleEvent(platform::Event& e)
{
    auto* engineEvent = dynamic_cast<EngineEvent*>(&e);
    // Other events go on unchanged. An engine event is built anew below, with this view in place
    // of the screen as the initiating object.
    if (!engineEvent) {
        dispatchEvent(e);
        return;
    }
    auto* sender = dynamic_cast<Screen*>(e.currentTarget());
    // The last screen to disable the engine view holds the lock, and only its own enable event
    // clears the record. If A disables and B enables, B's event is still passed on, but A remains
    // the holder and unloadScreen will release the lock when A leaves.
    if (e.type() == EngineEvent::DISABLE_ENGINE_VIEW)
        _lockHolder = sender;
    else if (e.type() == EngineEvent::ENABLE_ENGINE_VIEW && _lockHolder.get() == sender)
        _lockHolder = {};
    dispatchEvent(EngineEvent(e.type(), self(this), engineEvent->useHandCursor()));
}

// Carries out a call from one screen to another: load the target, run the named method on it, then
// load the initiator again. The initiator must be a class, since getScreen throws on null.
void View::onInvoke(EngineEvent& e)
{
    if (!e.initiatingObject().isRecord())
        return;
    const platform::Record& call = e.initiatingObject().asRecord();
    auto classOf = [&](std::string_view field) -> const Class* {
        const Value* v = call.find(field);
        return v && v->isClass() ? &v->asClass() : nullptr;
    };
    const Class* target = classOf("screen");
    const Class* graphics = classOf("graphics");
    const Class* initiator = classOf("initiator");
    const Value* popup = call.find("isPopup");
    bool isPopup = popup && popup->truthy();
    const Value* func = call.find("func");
    const Value* args = call.find("args");

    // Fetched before the load, which leaves it in the cache, so that for a game screen loadScreen
    // shows the same object the method is then called on.
    Screen& shown = graphics ? getScreenAs(*target, *graphics) : getScreen(target);
    platform::Record invoking;
    invoking["invoking"] = true;
    loadScreen(target, graphics, isPopup, Value(std::move(invoking)));
    platform::Array argList = args && args->isArray() ? args->asArray() : platform::Array{};
    platform::invokeMethod(shown, func && func->isString() ? func->asString() : std::string(), argList);

    Screen& back = getScreen(initiator);
    // The listener is stored on this very screen; a strong reference inside it would keep the
    // screen alive through itself.
    platform::Weak<Screen> weakBack(back);
    // Must be in place before the loadScreen at the end, whose SCREEN_LOAD it catches. It replaces
    // that event with a copy marked "invoking", so the screen can tell a return from a call from
    // an ordinary load.
    back.addEventListener(
        ScreenEvent::SCREEN_LOAD, this,
        [this, weakBack](platform::Event& loaded) {
            Screen* s = weakBack.get();
            if (!s)
                return;
            loaded.stopImmediatePropagation();
            // Removed before the event is sent again; otherwise the copy would be caught here too,
            // without end.
            s->removeEventListener(ScreenEvent::SCREEN_LOAD, this, RETURN_FROM_CALL);
            auto& se = dynamic_cast<ScreenEvent&>(loaded);
            // Other fields of the data are kept; the mark is added to a copy.
            platform::Record data = se.data().isRecord() ? se.data().asRecord() : platform::Record{};
            data["invoking"] = true;
            s->dispatchEvent(
                ScreenEvent(se.type(), se.screen(), se.screenInstance(), se.preAnim(), Value(std::move(data))));
        },
        RETURN_FROM_CALL, 2);
    loadScreen(initiator, nullptr, isPopup);
}

// Writes names instead of pointers. A screen of class "game.Shop" loaded with the graphic
// "art.Night" is stored under "art.Night" with "game.Shop" as its _screenClass, and if it is the
// current one, _currentScreenGraphics is "art.Night".
platform::Record View::getSavedState() const
{
    platform::Record r;
    r["_currentScreen"] =
        _currentScreen && _currentScreen->screenClass() ? Value(_currentScreen->screenClass()->name()) : Value(nullptr);
    platform::Record screens;
    for (const auto& [key, screen] : _cache) {
        // A screen of its own class loaded with another graphic is kept under that graphic and
        // says its class; a bare graphic shown as a plain screen is not kept.
        const Class* own = screen->screenClass() ? screen->screenClass() : &screen->objectClass();
        // The key alone tells the two cases apart: a graphic does not derive from Screen.
        bool overridden = !key->derivesFrom(Screen::staticClass());
        if (overridden && own == &Screen::staticClass())
            continue;
        platform::Record record = screen->getSavedState();
        if (overridden)
            record["_screenClass"] = own->name();
        if (overridden && screen.operator->() == _currentScreen.get())
            r["_currentScreenGraphics"] = key->name();
        screens[key->name()] = Value(std::move(record));
    }
    r["_screens"] = Value(std::move(screens));
    return r;
}

Screen& View::getScreenAs(const Class& screen, const Class& graphics)
{
    // Looks up by graphic alone, so a screen already kept under that graphic is returned whatever
    // class was asked for.
    if (Screen* s = cached(&graphics))
        return *s;
    return makeScreen(screen, &graphics);
}

// Restores in two passes: first the other screens, through calls made by the current one, then the
// saved current screen, so that it ends up on show. The first pass needs a current screen and is
// skipped without one.
void View::loadSavedState(const platform::Record& data)
{
    auto text = [&data](std::string_view field) {
        const Value* v = data.find(field);
        return v && v->isString() ? v->asString() : std::string();
    };
    std::string current = text("_currentScreen");
    // The record of the current screen is under its graphic when it was loaded with one.
    std::string currentKey = text("_currentScreenGraphics");
    if (currentKey.empty())
        currentKey = current;
    const Value* screensValue = data.find("_screens");
    platform::Record screens = screensValue && screensValue->isRecord() ? screensValue->asRecord() : platform::Record{};
    auto& registry = platform::ClassRegistry::global();

    for (const auto& [name, record] : screens.fields) {
        if (name == currentKey || !record.isRecord() || record.asRecord().empty() || !_currentScreen)
            continue;
        const Value* ownName = record.asRecord().find("_screenClass");
        // A stored _screenClass means that the record's name is a graphic. If that graphic is not
        // registered, the name itself is tried as the class, and failing that the record is
        // skipped with a warning.
        const Class* graphics = ownName && ownName->isString() ? registry.find(name) : nullptr;
        const Class* c = registry.find(graphics ? ownName->asString() : name);
        if (!c) {
            platform::trace("Warning: no screen class named '" + name + "' to restore");
            continue;
        }
        if (isCutScene(*c))
            continue;
        _currentScreen->invokeAnotherScreen(*c, "loadSavedState", {record}, graphics);
    }
    const Class* currentClass = current.empty() ? nullptr : registry.find(current);
    // Equal names mean that the screen was saved without a graphic.
    const Class* currentGraphics = currentKey != current ? registry.find(currentKey) : nullptr;
    std::string shownName =
        _currentScreen && _currentScreen->screenClass() ? _currentScreen->screenClass()->name() : std::string();
    // A screen of the right class already on show is not loaded again; its record is still applied
    // below.
    if (currentClass && shownName != current) {
        platform::Record invoking;
        invoking["invoking"] = true;
        loadScreen(currentClass, currentGraphics, _currentScreen && _currentScreen->isPopup(),
                   Value(std::move(invoking)));
    }
    // Looked up under the graphic's name when there was one, and applied after the load so that it
    // reaches the screen now current.
    if (const Value* own = screens.find(currentKey); own && own->isRecord() && _currentScreen)
        _currentScreen->loadSavedState(own->asRecord());
}

} // namespace com::quorvane::display
