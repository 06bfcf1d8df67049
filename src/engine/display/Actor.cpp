/*
 * Shows frames of a graphic and, when a completion callback is given, runs the frame's inner clip
 * and acts once it reaches its last frame. playAnim stores the callback as a reference, shows the
 * frame, sends the disabling events and starts listening; onInnerFrame stops listening, sends the
 * enabling events, announces the end and runs the callback. Pausing, idling and removal are named
 * by sentinel references kept in the platform's state, so a saved state can hold them like other
 * callbacks. Locking and removal are only announced as events, for listeners to carry out.
 */
#include "engine/display/Actor.h"

#include "engine/display/events/ActorEvent.h"
#include "engine/display/events/EngineEvent.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>
#include <string>

namespace com::quorvane::display {

using events::ActorEvent;
using platform::Value;
using utils::FunctionReference;

namespace {

using Sentinel = Value (*)(std::span<const Value>);

// The three bodies are empty because onInnerFrame recognises them by address and calls the
// matching method itself.
Value pauseFunc(std::span<const Value>) { return {}; }
Value idleFunc(std::span<const Value>) { return {}; }
Value removeFunc(std::span<const Value>) { return {}; }

struct ActorState {
    platform::RefPtr<FunctionReference> pause, idle, remove;
};

ActorState& sentinels() { return platform::Platform::current().state<ActorState>(); }

// target() yields a pointer only if the function holds exactly this pointer type, so a lambda
// wrapped around a sentinel would not match and would run as an ordinary callback.
bool isSentinel(const Actor::Function& f, Sentinel s)
{
    const auto* target = f.target<Sentinel>();
    return target && *target == s;
}

// The cast is needed because a Value holds a non-const reference; no object becomes a null value.
Value objectValue(const platform::Object* o)
{
    return o ? Value(platform::RefPtr<platform::Object>(const_cast<platform::Object*>(o))) : Value(nullptr);
}

Value classValue(const platform::Class* c) { return c ? Value(*c) : Value(nullptr); }

bool isEmptyFrame(const Value& anim) { return !anim.truthy(); }

} // namespace

const platform::Class& Actor::staticClass()
{
    static platform::Class c("com.quorvane.display::Actor", &utils::GraphicsDesignExtension::staticClass(),
                             platform::factoryFor<Actor>());
    // The initialiser of this static runs once, so repeated calls of staticClass do not add the
    // methods again.
    static const bool methods = [] {
        c.addStaticMethod("PAUSE_FUNC", &pauseFunc);
        c.addStaticMethod("IDLE_FUNC", &idleFunc);
        c.addStaticMethod("REMOVE_FUNC", &removeFunc);
        auto self = [](platform::Object& o) -> Actor& { return dynamic_cast<Actor&>(o); };
        // Arguments left out by a caller read as missing values instead of running past the span.
        auto arg = [](std::span<const Value> args, std::size_t i) { return i < args.size() ? args[i] : Value(); };
        c.addMethod("idle", [self](platform::Object& o, std::span<const Value>) {
            self(o).idle();
            return Value();
        });
        c.addMethod("pauseAnim", [self](platform::Object& o, std::span<const Value>) {
            self(o).pauseAnim();
            return Value();
        });
        c.addMethod("removeSelf", [self](platform::Object& o, std::span<const Value>) {
            self(o).removeSelf();
            return Value();
        });
        c.addMethod("setIdle", [self, arg](platform::Object& o, std::span<const Value> args) {
            self(o).setIdle(arg(args, 0));
            return objectValue(&o);
        });
        c.addMethod("playAnim", [self, arg](platform::Object& o, std::span<const Value> args) {
            Value enabled = arg(args, 3);
            // A missing fourth argument counts as enabled, and a third that is no record leaves
            // the lock settings unset, so a call with a frame alone acts like the C++ defaults.
            self(o).playAnim(arg(args, 0), utils::Callback::fromValue(arg(args, 1)),
                             lockSettingsFromValue(arg(args, 2)), enabled.isMissing() || enabled.truthy());
            return objectValue(&o);
        });
        for (auto [name, fn] : {std::pair{"enable", &Actor::enable}, std::pair{"disable", &Actor::disable}})
            c.addMethod(name, [self, method = fn](platform::Object& o, std::span<const Value>) {
                (self(o).*method)();
                return Value();
            });
        return true;
    }();
    (void)methods;
    return c;
}

void Actor::ensureSentinels()
{
    ActorState& s = sentinels();
    // The three references are filled together, so testing the first is enough.
    if (s.pause)
        return;
    // The references name a method on the class, so staticClass must have added the three static
    // methods by now; it does so before it returns.
    Value owner(staticClass());
    s.pause = FunctionReference::createFunctionReference(owner, "PAUSE_FUNC");
    s.idle = FunctionReference::createFunctionReference(owner, "IDLE_FUNC");
    s.remove = FunctionReference::createFunctionReference(owner, "REMOVE_FUNC");
}

platform::Ref<FunctionReference> Actor::PAUSE()
{
    ensureSentinels();
    return platform::Ref<FunctionReference>(*sentinels().pause);
}

platform::Ref<FunctionReference> Actor::IDLE()
{
    ensureSentinels();
    return platform::Ref<FunctionReference>(*sentinels().idle);
}

platform::Ref<FunctionReference> Actor::REMOVE()
{
    ensureSentinels();
    return platform::Ref<FunctionReference>(*sentinels().remove);
}

// Shows the idle frame at once, so a number above 1 for a graphic without frames throws out of the
// constructor.
Actor::Actor(const platform::Class* graphicsClass, Value initialAnim)
    : GraphicsDesignExtension(graphicsClass), _actorClass(graphicsClass), _idleAnim(std::move(initialAnim))
{
    // Saved states name the sentinels; they must resolve before any actor reads one back.
    ensureSentinels();
    // Needed when the idle frame is empty: playAnim then returns before it stores any lock
    // settings.
    _deEngine = {false, false};
    setMouseChildren(false);
    idle();
}

// A value that is no class gives a null graphics class.
Actor::Actor(const Value& graphicsClass) : Actor(graphicsClass.isClass() ? &graphicsClass.asClass() : nullptr) {}

// Only stores the frame; it shows at the next idle().
Actor& Actor::setIdle(Value initialAnim)
{
    _idleAnim = std::move(initialAnim);
    return *this;
}

// No callback means nothing is watched, and with both flags off only the plain ENABLE event goes
// out.
void Actor::idle(Actor*) { playAnim(_idleAnim, {}, LockSettings{false, false}); }

Actor& Actor::playAnim(const Value& anim, const utils::Callback& func, std::optional<LockSettings> deEngine,
                       bool enabled, std::shared_ptr<const platform::Event> postAnimEvent)
{
    // Leaves everything as it was, including an animation still being watched and its callback.
    if (isEmptyFrame(anim))
        return *this;
    // Registered before anything changes: a method name that cannot be found throws here while the
    // previous animation keeps its watch and callback.
    platform::RefPtr<FunctionReference> callback;
    if (func)
        callback = registerAnimReference(anim, func, deEngine, enabled, postAnimEvent).anim.func;
    // Only the newest animation is watched; its end runs the completion.
    unwatch();
    _func = callback;
    // Omitted settings take the defaults of LockSettings. They are stored before enable or disable
    // below, which read them.
    _deEngine = deEngine.value_or(LockSettings{});
    _postAnimEvent = std::move(postAnimEvent);

    if (isMC()) {
        // A string is a label; a number loses its fraction, so 2.7 shows frame 2.
        if (anim.isString())
            stopAtFrame(anim.asString());
        else
            stopAtFrame(static_cast<int>(anim.asNumber()));
    } else if (anim.isNumber() && anim.asNumber() > 1) {
        // A graphic without frames accepts frame 1 and ignores labels, but a number such as 3 is
        // an error.
        throw std::logic_error(classValue(_actorClass).toText() + " is not a multi-frame clip (MovieClip), frame " +
                               anim.toText() + " cannot be shown; look at the graphic in the editor's asset document");
    }

    platform::DisplayObject* child = raw() ? getInner("anim", true) : nullptr;
    // Null when there is no child or it is no MovieClip. This must follow the frame change, as the
    // child belongs to the frame now shown.
    _anim = dynamic_cast<platform::MovieClip*>(child);
    if (!_anim.get() && _func)
        platform::trace("Warning: no inner animation 'anim' found in " + classValue(_actorClass).toText() +
                        " at frame " + anim.toText() + ", the callback will not be called");
    // The disabling events go out before the clip starts, so listeners are locked for its whole
    // run. With no callback or no clip the actor is enabled at once; in the latter case _func
    // stays set and is still saved.
    if (platform::MovieClip* clip = _anim.get(); clip && _func) {
        disable();
        watch(*clip);
        clip->gotoAndPlay(1);
    } else {
        enable();
    }
    return *this;
}

void Actor::watch(platform::MovieClip& clip)
{
    clip.addEventListener(platform::Event::ENTER_FRAME, this, &Actor::onInnerFrame);
    _watching = true;
}

// Does no harm when nothing is watched: a clip already gone reads as null and just the flag is
// cleared.
void Actor::unwatch()
{
    if (platform::MovieClip* clip = _anim.get())
        clip->removeEventListener(platform::Event::ENTER_FRAME, this, &Actor::onInnerFrame);
    _watching = false;
}

// Runs on every frame of the watched clip and acts on the last: with 20 frames, the calls at 1 to
// 19 return early. A clip with one frame ends at the first call.
void Actor::onInnerFrame(platform::Event&)
{
    platform::MovieClip* clip = _anim.get();
    if (!clip || clip->currentFrame() != clip->totalFrames())
        return;
    // Listeners and the callback may drop the last reference to this actor, which must live until
    // the method returns.
    platform::Ref<Actor> pin(*this);
    // Comes before the events, so that a listener starting a new animation does not have its watch
    // removed here.
    unwatch();
    enable();
    dispatchEvent(ActorEvent(ActorEvent::ANIM_FINISHED, _postAnimEvent));
    // Cleared before the callback runs, so one that calls playAnim keeps the new _func it sets;
    // the local reference keeps the old one alive meanwhile.
    platform::RefPtr<FunctionReference> held = std::exchange(_func, nullptr);
    if (!held)
        return;
    Function f = FunctionReference::reconstructFunctionReference(objectValue(held.get()));
    if (isSentinel(f, &pauseFunc))
        pauseAnim(this);
    else if (isSentinel(f, &removeFunc))
        removeSelf(this);
    else if (isSentinel(f, &idleFunc))
        idle(this);
    else if (f) {
        // An ordinary callback gets the actor as its single argument.
        Value self = objectValue(this);
        f(std::span<const Value>(&self, 1));
    }
}

// As a completion step this holds the last frame, where a playing clip would loop back to its
// first.
void Actor::pauseAnim(Actor*)
{
    if (platform::MovieClip* clip = _anim.get())
        clip->stop();
}

// Only asks for removal; the actor stays on its parent until a listener acts.
void Actor::removeSelf(Actor*) { dispatchEvent(ActorEvent(ActorEvent::REMOVE)); }

// The engine-wide event depends on the lock settings and goes first; ENABLE for the actor itself
// is sent regardless. disable mirrors this.
void Actor::enable()
{
    if (_deEngine.enable)
        dispatchEvent(ActorEvent(ActorEvent::ANIM_ENABLED));
    dispatchEvent(ActorEvent(ActorEvent::ENABLE));
}

void Actor::disable()
{
    if (_deEngine.disable)
        dispatchEvent(ActorEvent(ActorEvent::ANIM_DISABLED));
    dispatchEvent(ActorEvent(ActorEvent::DISABLE));
}

Actor& Actor::show()
{
    setVisible(true);
    return *this;
}

Actor& Actor::hide()
{
    setVisible(false);
    return *this;
}

Actor& Actor::toggle()
{
    setVisible(!visible());
    return *this;
}

// Ends the watch without running the callback or sending ANIM_FINISHED, then announces DESTROY.
void Actor::destroy()
{
    platform::Ref<Actor> pin(*this);
    // Read before unwatch, which clears _watching. The release does not depend on the enable flag:
    // with {disable: true, enable: false} ANIM_ENABLED is still sent.
    bool heldLock = _watching && _deEngine.disable;
    unwatch();
    // A lock taken by the running animation would otherwise outlive the actor.
    if (heldLock)
        dispatchEvent(ActorEvent(ActorEvent::ANIM_ENABLED));
    dispatchEvent(events::EngineEvent(events::EngineEvent::DESTROY));
}

Value Actor::parentValue() const { return objectValue(parent()); }

// Resolves the callback in one of three ways: a reference is kept as it is, a method name is
// looked up on the parent, and a plain function is taken directly. The last two are stored under a
// key; with no callback the record comes back with a null func after a warning.
RegisteredAnimation Actor::registerAnimReference(const Value& anim, const utils::Callback& func,
                                                 std::optional<LockSettings> deEngine, bool enabled,
                                                 std::shared_ptr<const platform::Event> postAnimEvent)
{
    RegisteredAnimation r{_actorClass, {anim, nullptr, deEngine, enabled, std::move(postAnimEvent)}};
    Value owner = parentValue();
    if (!func) {
        platform::trace("Warning: nothing to register for, no function: " + owner.toText() + " " +
                        classValue(_actorClass).toText() + " " + anim.toText());
        return r;
    }
    if (func.isReference()) {
        r.anim.func = func.reference();
        return r;
    }
    std::string name = "animFinish";
    Function f;
    if (func.isMethodName()) {
        name = std::string(func.methodName());
        // Checked here so that a wrong name, or an actor not yet on a parent, fails at the start
        // of the animation and not at its end.
        if (!parent() || !parent()->objectClass().findMethod(name))
            throw std::logic_error("Can't find function '" + name + "' inside " + owner.toText() +
                                   ", make sure function exists and PUBLIC");
        f = FunctionReference::publicMethod(owner, name);
    } else {
        f = func.resolve();
    }
    // Built from parent, class, frame and name: method "done" for frame 2 gives the parts parent,
    // class, "playAnim", 2, "done". A plain function uses "animFinish" as its name.
    std::string key =
        FunctionReference::createKey({owner, classValue(_actorClass), Value("playAnim"), anim, Value(name)});
    r.anim.func = FunctionReference::createFunctionReference(Value(key), std::move(f));
    return r;
}

// The current frame is saved by number even if it was shown by label, and _func only while a
// completion is pending.
platform::Record Actor::getSavedState() const
{
    platform::Record r = GraphicsDesignExtension::getSavedState();
    r["visible"] = visible();
    r["x"] = x();
    r["y"] = y();
    r["_idleAnim"] = _idleAnim;
    if (isMC())
        r["initialAnim"] = currentFrame();
    if (_func)
        r["_func"] = objectValue(_func.get());
    return r;
}

void Actor::loadSavedState(const platform::Record& data)
{
    GraphicsDesignExtension::loadSavedState(data);
    // Restored before playAnim, which falls back to the idle frame when no frame was saved.
    if (const Value* idleAnim = data.find("_idleAnim"))
        setIdle(*idleAnim);
    if (isMC()) {
        const Value* initial = data.find("initialAnim");
        const Value* func = data.find("_func");
        // With a saved callback the inner clip starts again from its first frame. Lock settings
        // and the post-animation event are not in the record, so the defaults apply.
        playAnim(initial ? *initial : _idleAnim, func ? utils::Callback::fromValue(*func) : utils::Callback());
    }
    if (const Value* shown = data.find("visible"))
        setVisible(shown->truthy());
    // A missing or non-numeric coordinate leaves the current position alone.
    if (const Value* at = data.find("x"); at && at->isNumber())
        setX(at->asNumber());
    if (const Value* at = data.find("y"); at && at->isNumber())
        setY(at->asNumber());
}

AnimObject Actor::createAnimObject(const platform::Class* actorClass, Value anim, utils::Callback func,
                                   const platform::Class* sound, std::optional<LockSettings> deEngine)
{
    return {actorClass, std::move(anim), std::move(func), sound, deEngine};
}

WalkObject Actor::createWalkObject(platform::Point loc, const platform::Class* actorClass) { return {actorClass, loc}; }

SoundObject Actor::createSoundObject(const platform::Class* sound) { return {sound}; }

FuncObject Actor::createFuncObject(Function func) { return {utils::Callback(std::move(func))}; }

// A raw function needs a key of its own to be stored; without one, parent and method name already
// identify what to call.
FuncObject Actor::createFuncObjectNew(const Value& parent, std::string_view func, Function rawFunc)
{
    if (rawFunc) {
        std::string key = FunctionReference::createKey({Value("Actor.invoke"), parent, Value(func)});
        return {utils::Callback(FunctionReference::createFunctionReference(Value(key), std::move(rawFunc)))};
    }
    return {utils::Callback(FunctionReference::createFunctionReference(parent, func))};
}

// The returned function ignores what it is called with: given params {3, "a"}, a completion that
// passes the actor still calls func with 3 and "a".
Actor::Function Actor::invokeExternalFuncRaw(Function func, platform::Array params)
{
    return [func = std::move(func), params = std::move(params)](std::span<const Value>) { return func(params); };
}

FuncObject Actor::invokeExternalFunc(Function func, platform::Array params)
{
    return {utils::Callback(invokeExternalFuncRaw(std::move(func), std::move(params)))};
}

// The method is looked up now, not when the callback runs, and its arguments are bound before the
// result is stored under the method's name.
FuncObject Actor::registerExternalFunc(const Value& parent, std::string_view func, platform::Array args)
{
    Function method = FunctionReference::publicMethod(parent, func);
    return createFuncObjectNew(parent, func, invokeExternalFuncRaw(std::move(method), std::move(args)));
}

FuncObject Actor::invokeExternalFuncNew(const Value& parent, std::string_view func, platform::Array args)
{
    return registerExternalFunc(parent, func, std::move(args));
}

} // namespace com::quorvane::display
