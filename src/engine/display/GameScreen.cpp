/*
 * Holds a screen's actors, connectors and enter entries in three optional maps keyed by class, and
 * creates, wires, saves and rebuilds them. Actor events drive the engine lock through a pair of
 * listeners that replace each other, while connector events and the screen's own switch requests
 * go out through bubbleEvent. Callbacks given as functions or method names are turned into stored
 * FunctionReferences before they are kept, which gives getSavedState something it can write.
 * removeListeners and addListeners pause and resume what the maps hold; destroy empties the maps.
 * loadSavedState relies on that order: it destroys first, then fills the maps again, and reorders
 * the children last.
 */
#include "engine/display/GameScreen.h"

#include "engine/display/events/EngineEvent.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "platform/core/Trace.h"

#include <stdexcept>
#include <string>

namespace com::quorvane::display {

using events::ActorEvent;
using events::EngineEvent;
using events::ScreenEvent;
using platform::Value;
using utils::Callback;
using utils::FunctionReference;
using utils::Utils;

namespace {

// A null class becomes a null Value, so the "any screen" case can still go into keys and messages.
Value classValue(const platform::Class* c) { return c ? Value(*c) : Value(nullptr); }

std::string classText(const platform::Class* c) { return classValue(c).toText(); }

// Only a record whose "invoking" field is a boolean true counts. A missing field, or a number such
// as 1, gives false.
bool isInvoking(const Value& data)
{
    if (!data.isRecord())
        return false;
    const Value* invoking = data.asRecord().find("invoking");
    return invoking && invoking->isBool() && invoking->asBool();
}

} // namespace

const platform::Class& GameScreen::staticClass()
{
    static platform::Class c("com.quorvane.display::GameScreen", &Screen::staticClass(),
                             platform::factoryFor<GameScreen>());
    // A static initialised by a lambda, so the methods are added once, on the first call. This is
    // the table that screenMethod searches by name, so a callback given by name must be listed
    // here or in the class table of the actual object.
    static const bool methods = [] {
        // The cast to a reference throws std::bad_cast when the object is not a GameScreen, rather
        // than going on with a bad pointer.
        auto self = [](platform::Object& o) -> GameScreen& { return dynamic_cast<GameScreen&>(o); };
        // A missing argument and one that is not a class both come out as null, which the map
        // lookups treat as an ordinary key.
        auto classArg = [](std::span<const Value> args, std::size_t i) -> const platform::Class* {
            return i < args.size() && args[i].isClass() ? &args[i].asClass() : nullptr;
        };
        c.addMethod("getActor", [self, classArg](platform::Object& o, std::span<const Value> args) {
            Actor* actor = self(o).getActor(classArg(args, 0));
            return actor ? Value(platform::RefPtr<platform::Object>(actor)) : Value(nullptr);
        });
        c.addMethod("actorExists", [self, classArg](platform::Object& o, std::span<const Value> args) {
            return Value(self(o).actorExists(classArg(args, 0)));
        });
        c.addMethod("createActor", [self, classArg](platform::Object& o, std::span<const Value> args) {
            // The fallback of 1 repeats the default idle frame of the declaration, because default
            // arguments do not apply to calls that come in as a span of values.
            Actor& actor = self(o).createActor(classArg(args, 0), args.size() > 1 ? args[1] : Value(1));
            return Value(platform::RefPtr<platform::Object>(&actor));
        });
        c.addMethod("animateActor", [self](platform::Object& o, std::span<const Value> args) {
            self(o).animateActor(args.empty() ? Value() : args[0]);
            return Value();
        });
        c.addMethod("changeState", [self](platform::Object& o, std::span<const Value> args) {
            // Without an argument the state is 0, which changeState refuses with an error.
            self(o).changeState(args.empty() ? 0 : static_cast<int>(args[0].asNumber()));
            return Value();
        });
        c.addMethod("switchToOther", [self, classArg](platform::Object& o, std::span<const Value> args) {
            self(o).switchToOther(classArg(args, 0), args.size() > 1 && args[1].truthy(),
                                  args.size() > 2 ? args[2] : Value(), args.size() > 3 ? args[3] : Value());
            return Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

GameScreen::GameScreen(const platform::Class* graphicsClass) : Screen(graphicsClass) {}

// A Value that holds no class is treated as no graphics class at all.
GameScreen::GameScreen(const Value& graphicsClass)
    : GameScreen(graphicsClass.isClass() ? &graphicsClass.asClass() : nullptr)
{}

// The const_cast lets const methods such as screenMethod hand out this object, since a Value holds
// a pointer to a non-const Object.
Value GameScreen::self() const { return Value(platform::RefPtr<platform::Object>(const_cast<GameScreen*>(this))); }

// The name is checked here, at registration, so a misspelt or unregistered method fails where it
// is given and not later when the callback is due.
Callback::Function GameScreen::screenMethod(std::string_view name) const
{
    if (!objectClass().findMethod(name))
        throw std::logic_error("Can't find function '" + std::string(name) + "' inside " + self().toText() +
                               ", make sure function exists and PUBLIC");
    return FunctionReference::publicMethod(self(), name);
}

// The last child index is the front of the display order.
void GameScreen::bumpDepth(platform::DisplayObject& object) { setChildIndex(object, numChildren() - 1); }

// Actors and the input lock.

Actor& GameScreen::createActor(const platform::Class* actorClass, Value anim)
{
    // An existing actor is returned as it is, and `anim` is then ignored.
    if (Actor* existing = getActor(actorClass))
        return *existing;
    auto actor = platform::make<Actor>(actorClass, std::move(anim));
    // The actor is in the map and has its listeners before it becomes a child, so an event it
    // sends while being added would already be handled here.
    addActor(*actor);
    addChild(*actor);
    return *actor;
}

// Null means either that no actor was ever added or that none has this class; callers that need
// one must check.
Actor* GameScreen::getActor(const platform::Class* actorClass) const
{
    if (!_actors)
        return nullptr;
    auto it = _actors->find(actorClass);
    return it == _actors->end() ? nullptr : it->second.get();
}

void GameScreen::addActor(Actor& actor)
{
    // The map appears with the first actor and stays until destroy, even when it becomes empty.
    // That is why removeActor has two different errors.
    if (!_actors)
        _actors.emplace();
    (*_actors)[actor.actorClass()] = platform::RefPtr<Actor>(&actor);
    addActorListeners(actor);
}

// Puts the actor in the unlocked state: ANIM_DISABLED is awaited, and ANIM_ENABLED is added later
// by onActorDisabled. These two listeners take turns, and which one is present tells whether this
// actor holds the engine lock.
void GameScreen::addActorListeners(Actor& actor)
{
    actor.addEventListener(ActorEvent::REMOVE, this, &GameScreen::deleteActorEvent);
    actor.addEventListener(ActorEvent::ANIM_DISABLED, this, &GameScreen::onActorDisabled);
}

void GameScreen::removeActorListeners(Actor& actor)
{
    // The ANIM_ENABLED listener is the only record that this actor took the lock, so it has to be
    // read before the listeners are removed.
    bool locked = actor.hasEventListener(ActorEvent::ANIM_ENABLED, this, &GameScreen::onActorEnabled);
    actor.removeEventListener(ActorEvent::ANIM_DISABLED, this, &GameScreen::onActorDisabled);
    actor.removeEventListener(ActorEvent::ANIM_ENABLED, this, &GameScreen::onActorEnabled);
    actor.removeEventListener(ActorEvent::REMOVE, this, &GameScreen::deleteActorEvent);
    // Its animation will no longer be heard ending, so the lock it took ends here.
    if (locked)
        enableEngine();
}

// Takes the lock for one actor and swaps its listeners. As ANIM_DISABLED is no longer heard, a
// second such event from the same actor cannot call disableEngine again, and one disable is
// matched by one enable.
void GameScreen::onActorDisabled(ActorEvent& e)
{
    auto* actor = dynamic_cast<Actor*>(e.currentTarget());
    if (!actor)
        return;
    actor->removeEventListener(ActorEvent::ANIM_DISABLED, this, &GameScreen::onActorDisabled);
    disableEngine();
    actor->addEventListener(ActorEvent::ANIM_ENABLED, this, &GameScreen::onActorEnabled);
}

// The reverse swap: the lock is released once, and the actor can take it again with its next
// ANIM_DISABLED.
void GameScreen::onActorEnabled(ActorEvent& e)
{
    auto* actor = dynamic_cast<Actor*>(e.currentTarget());
    if (!actor)
        return;
    actor->removeEventListener(ActorEvent::ANIM_ENABLED, this, &GameScreen::onActorEnabled);
    enableEngine();
    actor->addEventListener(ActorEvent::ANIM_DISABLED, this, &GameScreen::onActorDisabled);
}

void GameScreen::deleteActorEvent(ActorEvent& e)
{
    if (auto* actor = dynamic_cast<Actor*>(e.currentTarget()))
        deleteActor(*actor);
}

void GameScreen::deleteActor(Actor& actor)
{
    // Leaving the display list and the map may drop the last references to the actor, which is
    // still used in between, so it is held until the end of this method.
    platform::Ref<Actor> pin(actor);
    actor.destroy();
    // The actor may have been taken out or moved elsewhere already, so it is removed only while it
    // is still a child of this screen.
    if (actor.parent() == this)
        removeChild(actor);
    // Done last because it also takes off the listeners and, through removeActorListeners, gives
    // back a lock the actor still holds. It throws if the actor is not in the map.
    removeActor(actor.actorClass());
}

void GameScreen::removeActor(const platform::Class* actorClass)
{
    if (!_actors)
        throw std::logic_error("There are no actors created");
    auto it = _actors->find(actorClass);
    if (it == _actors->end())
        throw std::logic_error("No such actor: " + classText(actorClass));
    // Erasing the entry drops the map's reference, so another one is taken first to keep the actor
    // valid for removing its listeners.
    platform::Ref<Actor> actor(*it->second);
    _actors->erase(it);
    removeActorListeners(*actor);
}

void GameScreen::animateActor(const Value& animObject, std::shared_ptr<const platform::Event> postAnimEvent)
{
    animateActor(AnimObject::fromValue(animObject), std::move(postAnimEvent));
}

void GameScreen::animateActor(const AnimObject& animObject, std::shared_ptr<const platform::Event> postAnimEvent)
{
    // One of the three is enough: a sound alone, a callback alone, or an actor with or without
    // them.
    if (!animObject.actorClass && !animObject.sound && !animObject.func)
        throw std::logic_error("No actorClass or sound passed inside animObject");
    if (animObject.sound)
        utils::QVSoundController::playSound(utils::SoundKey(*animObject.sound));
    // With an actor class the callback is handed to the actor's animation. Without one it is
    // called at once with this screen, and `postAnimEvent` is not used.
    if (animObject.actorClass) {
        Actor* actor = getActor(animObject.actorClass);
        // The actor is not created on demand: a caller must have made it with createActor before
        // it can be animated.
        if (!actor) {
            std::string text = classText(animObject.actorClass);
            throw std::logic_error("No such actor: " + text + "\nCreate one first with createActor(" + text +
                                   ") in this screen.\nPossible cause: an item was made without an animation.");
        }
        actor->playAnim(animObject.anim, animObject.func, animObject.deEngine, false, std::move(postAnimEvent));
    } else if (animObject.func) {
        animObject.func.call({}, self());
    }
}

RegisteredAnimation GameScreen::registerAnimReference(const platform::Class* actorClass, Value anim,
                                                      const Callback& func, std::optional<LockSettings> deEngine,
                                                      bool enabled,
                                                      std::shared_ptr<const platform::Event> postAnimEvent)
{
    // A throwaway actor does the registering. It never enters _actors, so a real actor of the same
    // class in this screen is neither found nor changed.
    auto temporary = platform::make<Actor>(actorClass);
    addChild(*temporary);
    RegisteredAnimation record;
    // The temporary actor is a child during the call, so a failure must take it out again before
    // the error goes on; otherwise it would stay on the screen.
    try {
        record = temporary->registerAnimReference(anim, func, deEngine, enabled, std::move(postAnimEvent));
    } catch (...) {
        removeChild(*temporary);
        temporary->destroy();
        throw;
    }
    removeChild(*temporary);
    temporary->destroy();
    return record;
}

void GameScreen::playActorFromRegisteredReference(const RegisteredAnimation& animation)
{
    Actor* actor = getActor(animation.actorClass);
    if (!actor)
        throw std::logic_error("No such actor: " + classText(animation.actorClass));
    const RegisteredAnimation::Arguments& a = animation.anim;
    // The record keeps a pointer to the stored reference, which is wrapped in a Callback again; a
    // record without one gives an empty Callback.
    Callback func = a.func ? Callback(platform::Ref<FunctionReference>(*a.func)) : Callback();
    actor->playAnim(a.anim, func, a.deEngine, a.enabled, a.postAnimEvent);
}

// Enter entries.

void GameScreen::addEnterFunc(EnterEntry func, const platform::Class* screen) { addEnterAnim(std::move(func), screen); }

void GameScreen::addEnterAnim(EnterEntry anim, const platform::Class* screen)
{
    const auto* callback = std::get_if<Callback>(&anim);
    // Anything but a stored reference is registered first, so what enters the map can be saved. An
    // animation object takes this way too, as its own callback may need storing.
    if (!callback || !callback->isReference())
        anim = registerEnterReference(std::move(anim), screen, false).first;
    // One listener serves the whole map: it is added with the first entry, and removeEnterAnim
    // takes it off with the last.
    if (!_enterAnims) {
        _enterAnims.emplace();
        addEventListener(ScreenEvent::SCREEN_LOAD, this, &GameScreen::enterAnim);
    }
    // A null screen is the fallback for screens without an entry of their own, hence the warning.
    // The entry is stored all the same.
    if (!screen) {
        std::string advice = "Warning: it is strongly advised to pass the 'screen' parameter too, or else the ";
        if (const auto* ref = std::get_if<Callback>(&anim))
            platform::trace(advice +
                            "function will also be initiated after popups and the start of the game. "
                            "(function: " +
                            ref->reference()->func() + ")");
        else {
            const auto& object = std::get<AnimObject>(anim);
            platform::trace(advice +
                            "animation will also be initiated after popups and the start of the game. "
                            "(actorClass: " +
                            classText(object.actorClass) + ",frame: " + object.anim.toText() + ")");
        }
    }
    (*_enterAnims)[screen] = std::move(anim);
}

void GameScreen::removeEnterAnim(const platform::Class* screen)
{
    // A null `screen` is valid here and removes the fallback entry.
    if (!_enterAnims)
        throw std::logic_error("No enter animations were created for this screen: " + classText(screenClass()));
    auto it = _enterAnims->find(screen);
    if (it == _enterAnims->end())
        throw std::logic_error("Enter animation for screen '" + classText(screenClass()) + "' from screen '" +
                               classText(screen) + "' not found");
    _enterAnims->erase(it);
    // The map is reset and not just left empty, because addEnterAnim adds the listener only when
    // there is no map.
    if (_enterAnims->empty()) {
        removeEventListener(ScreenEvent::SCREEN_LOAD, this, &GameScreen::enterAnim);
        _enterAnims.reset();
    }
}

// The entries stay, only the listener goes. An entry added in the meantime does not bring the
// listener back, as the map already exists; enableEnterAnims does.
void GameScreen::disableEnterAnims()
{
    if (_enterAnims)
        removeEventListener(ScreenEvent::SCREEN_LOAD, this, &GameScreen::enterAnim);
}

void GameScreen::enableEnterAnims()
{
    if (_enterAnims)
        addEventListener(ScreenEvent::SCREEN_LOAD, this, &GameScreen::enterAnim);
}

void GameScreen::enterAnim(ScreenEvent& e)
{
    if (isInvoking(e.data()) || !_enterAnims)
        return;
    // An exact match wins over the fallback, and just one entry runs. With entries for A and for
    // null, coming from A runs only A's, and coming from B runs the null one.
    auto it = _enterAnims->find(e.screen());
    if (it == _enterAnims->end())
        it = _enterAnims->find(nullptr);
    if (it == _enterAnims->end())
        return;
    // A copy is run, since the callback may add or remove enter entries and so invalidate the
    // iterator.
    EnterEntry entry = it->second;
    runEntry(entry);
}

void GameScreen::runEntry(const EnterEntry& entry)
{
    if (const auto* callback = std::get_if<Callback>(&entry))
        callback->call({}, self());
    else
        animateActor(std::get<AnimObject>(entry));
}

// Returns the entry in a form that can be kept: a reference passes through unchanged, a function
// or method name becomes a stored reference, and an animation object has its inner callback
// replaced. The screen is only passed along in the pair, ready for
// addEnterFromRegisteredReference.
GameScreen::RegisteredEnter GameScreen::registerEnterReference(EnterEntry anim, const platform::Class* screen,
                                                               bool warn)
{
    if (auto* callback = std::get_if<Callback>(&anim)) {
        if (callback->isReference())
            return {std::move(anim), screen};
        // A plain function has no name to put in the key, so it goes by this fixed one; a method
        // goes by its own name.
        std::string name = "enterFunc";
        Callback::Function f;
        if (callback->isMethodName()) {
            name = std::string(callback->methodName());
            f = screenMethod(name);
        } else {
            f = callback->resolve();
        }
        // The key is built from what describes the entry: a label, this screen, the screen entered
        // from and the name. Changing a part or their order changes the key that the function is
        // stored under.
        std::string key =
            FunctionReference::createKey({Value("GameScreen.addEnterFunc"), self(), classValue(screen), Value(name)});
        platform::trace(key);
        return {Callback(FunctionReference::createFunctionReference(Value(key), std::move(f))), screen};
    }
    // Works on the object inside the variant, so the entry moved out on the next line already
    // carries the stored callback.
    registerAnimObjectReference(nullptr, screen, std::get<AnimObject>(anim), warn);
    return {std::move(anim), screen};
}

void GameScreen::addEnterFromRegisteredReference(const RegisteredEnter& ref) { addEnterAnim(ref.first, ref.second); }

// Changes `preAnim` itself and returns the same object. An empty callback is left alone, and one
// that is already a reference at most causes a warning.
AnimObject& GameScreen::registerAnimObjectReference(const platform::Class* connectorGraphics,
                                                    const platform::Class* connecteeScreen, AnimObject& preAnim,
                                                    bool warn)
{
    Callback& func = preAnim.func;
    if (func.isFunction() || func.isMethodName()) {
        // Stays null for a plain function, so in the key only the other parts tell such callbacks
        // apart.
        Value name(nullptr);
        Callback::Function f;
        if (func.isMethodName()) {
            name = Value(func.methodName());
            f = screenMethod(func.methodName());
        } else {
            f = func.resolve();
        }
        // A null connector is written as "noConnector", while a null screen or actor class goes in
        // as a null Value. The animation is part of the key, so two steps of one actor with
        // different frames get different keys.
        std::string key = FunctionReference::createKey(
            {Value("Actor.createAnimObject"), self(),
             connectorGraphics ? Value(*connectorGraphics) : Value("noConnector"), classValue(connecteeScreen),
             classValue(preAnim.actorClass), preAnim.anim, name});
        func = Callback(FunctionReference::createFunctionReference(Value(key), std::move(f)));
    } else if (func.isReference() && warn) {
        platform::trace("Warning: No need to register '" + func.reference()->func() + "' for screen " +
                        classText(connecteeScreen) + " inside screen " + self().toText() +
                        ", already a FunctionReference (connectorGraphics:" +
                        (connectorGraphics ? connectorGraphics->textForm() : std::string("none")) + ").");
    }
    return preAnim;
}

AnimObject& GameScreen::registerScreenConnectorReference(const platform::Class* connectorGraphics,
                                                         const platform::Class* connecteeScreen, AnimObject& preAnim,
                                                         bool warn)
{
    return registerAnimObjectReference(connectorGraphics, connecteeScreen, preAnim, warn);
}

// Connectors.

namespace {

// A hint only, judged by the ending of the name: a class called Menu_GD is reported, and the
// connector is made or changed all the same.
void warnIfGraphics(const platform::Class* screen)
{
    if (screen && screen->name().ends_with("_GD"))
        platform::trace("Warning: " + screen->textForm() +
                        " appears to be an asset graphics class (Sprite), not a Screen class");
}

} // namespace

ScreenConnector& GameScreen::makeConnector(const platform::Class* connectorGraphics,
                                           const platform::Class* connecteeScreen, bool enabled,
                                           std::optional<platform::Point> loc, std::optional<AnimObject> preAnim,
                                           std::optional<ScreenConnectorParams> params, bool warn)
{
    warnIfGraphics(connecteeScreen);
    if (!_connectors)
        _connectors.emplace();
    // Must come before the connector is made, because `preAnim` is moved into it and the connector
    // should receive the stored callback.
    if (preAnim)
        registerScreenConnectorReference(connectorGraphics, connecteeScreen, *preAnim, warn);
    auto connector = platform::make<ScreenConnector>(connectorGraphics, connecteeScreen, loc, enabled,
                                                     std::move(params), std::move(preAnim));
    connector->addEventListener(ScreenEvent::SWITCH_SCREEN, this, &GameScreen::relayConnector);
    // A connector replaced in the map stays among the children.
    (*_connectors)[connecteeScreen] = platform::RefPtr<ScreenConnector>(connector.operator->());
    addChild(*connector);
    return *connector;
}

ScreenConnector& GameScreen::createScreenConnectorNew(const platform::Class* connectorGraphics,
                                                      const platform::Class* connecteeScreen, bool enabled,
                                                      std::optional<platform::Point> loc,
                                                      std::optional<AnimObject> preAnim,
                                                      std::optional<ScreenConnectorParams> params)
{
    // The last argument turns off the warning about callbacks that are already references;
    // createScreenConnector leaves it on.
    return makeConnector(connectorGraphics, connecteeScreen, enabled, loc, std::move(preAnim), std::move(params),
                         false);
}

ScreenConnector& GameScreen::createScreenConnectorNew(ScreenConnector::Setup setup)
{
    return createScreenConnectorNew(setup.connectorGraphics, setup.connecteeScreen, setup.enabled, setup.loc,
                                    std::move(setup.preAnim), std::move(setup.params));
}

void GameScreen::createScreenConnector(const platform::Class* connectorGraphics, std::optional<platform::Point> loc,
                                       const platform::Class* connecteeScreen, bool enabled,
                                       std::optional<platform::Point> size, std::optional<AnimObject> preAnim)
{
    // Without a size the connector gets no params at all, not an empty set.
    std::optional<ScreenConnectorParams> params;
    if (size) {
        params.emplace();
        params->size = size;
    }
    makeConnector(connectorGraphics, connecteeScreen, enabled, loc, std::move(preAnim), std::move(params), true);
}

void GameScreen::changeConnector(const platform::Class* connecteeScreenOld, const platform::Class* connecteeScreenNew)
{
    warnIfGraphics(connecteeScreenNew);
    if (!_connectors)
        throw std::logic_error("No connectors were created at all.");
    auto it = _connectors->find(connecteeScreenOld);
    if (it == _connectors->end())
        throw std::logic_error("No connector exists for connecteeScreen " + classText(connecteeScreenOld));
    // Keeps the connector alive while it is out of the map between the two keys.
    platform::RefPtr<ScreenConnector> connector = it->second;
    _connectors->erase(it);
    // The connector's own target and its key in the map are changed together, so that getConnector
    // finds it under the screen it leads to.
    connector->setScreen(connecteeScreenNew);
    (*_connectors)[connecteeScreenNew] = connector;
}

ScreenConnector* GameScreen::getConnector(const platform::Class* connecteeScreen) const
{
    if (!_connectors)
        return nullptr;
    auto it = _connectors->find(connecteeScreen);
    return it == _connectors->end() ? nullptr : it->second.get();
}

// For callers that cannot go on without the connector: it throws where getConnector returns null.
ScreenConnector& GameScreen::requireConnector(const platform::Class* connecteeScreen) const
{
    ScreenConnector* connector = getConnector(connecteeScreen);
    if (!connector)
        throw std::logic_error("No such connector: '" + classText(connecteeScreen) + "' in screen: '" +
                               classText(&objectClass()) + "'");
    return *connector;
}

void GameScreen::disableConnector(const platform::Class* connecteeScreen)
{
    // The connector stays in the map, so enableConnector can find it later and add its listeners
    // again.
    requireConnector(connecteeScreen).disable().destroy();
}

void GameScreen::enableConnector(const platform::Class* connecteeScreen)
{
    requireConnector(connecteeScreen).enable().addListeners();
}

void GameScreen::relayConnector(ScreenEvent& e) { bubbleEvent(e); }

void GameScreen::loadConnector(const platform::Class& graphics, const platform::Record& saved)
{
    // A field that is missing or not a string reads as empty text, which for the target below
    // means a null screen.
    auto text = [&saved](const char* key) {
        const Value* v = saved.find(key);
        return v && v->isString() ? v->asString() : std::string();
    };
    std::string target = text("_connecteeScreen");
    const Value* enabled = saved.find("_enabled");
    std::optional<platform::Point> loc;
    // A missing coordinate counts as 0: a saved x of 40 without y gives the point (40, 0). Without
    // a "_loc" record no position is passed.
    if (const Value* l = saved.find("_loc"); l && l->isRecord()) {
        const Value* x = l->asRecord().find("x");
        const Value* y = l->asRecord().find("y");
        loc = platform::Point{x && x->isNumber() ? x->asNumber() : 0, y && y->isNumber() ? y->asNumber() : 0};
    }
    std::optional<AnimObject> preAnim;
    if (const Value* p = saved.find("_preAnim"); p && p->isRecord()) {
        // The class names are resolved in a copy, since the saved record is const and must stay as
        // it was.
        Value copy = Utils::clone(*p);
        Utils::populateObjectsClasses(copy);
        preAnim = AnimObject::fromValue(copy);
    }
    std::optional<ScreenConnectorParams> params;
    if (const Value* p = saved.find("params"); p && p->isRecord())
        params = ScreenConnectorParams::fromValue(*p);
    // A record without "_enabled" makes an enabled connector.
    ScreenConnector& connector =
        createScreenConnectorNew(&graphics, target.empty() ? nullptr : &Utils::stringToClass(target),
                                 !enabled || enabled->truthy(), loc, std::move(preAnim), std::move(params));
    // The same record is then given to the connector itself, which restores its own part of the
    // state.
    connector.loadSavedState(saved);
}

// Screens and states.

void GameScreen::switchToOther(const platform::Class* screen, bool root, Value preAnim, Value data)
{
    // The screen does not switch anything itself: it sends a request, and the root flag only
    // chooses which of the two event types goes out.
    ScreenEvent e(root ? ScreenEvent::SWITCH_ROOT_SCREEN : ScreenEvent::SWITCH_SCREEN, screen, this, std::move(preAnim),
                  std::move(data));
    bubbleEvent(e);
}

void GameScreen::changeState(int state)
{
    std::string name = Utils::qualifiedClassName(self());
    // Zero has to be caught here, as it would pass the upper check below. With 3 frames, states 1
    // to 3 are accepted, and 0 and 4 throw.
    if (state < 1)
        throw std::logic_error("The state must be at least 1, the first frame of the graphic (screen " + name +
                               "); publish the graphics again");
    if (static_cast<unsigned>(state) > totalFrames())
        throw std::logic_error("no such state (no such frame " + std::to_string(state) + " in " + name + ")");
    // Only a warning: the graphic is still told to stop at that frame.
    if (static_cast<unsigned>(state) == currentFrame())
        platform::trace("WARNING: new state == old state (" + std::to_string(state) + ") at " + name);
    stopAtFrame(state);
}

// Game objects are in none of the maps, so the DESTROY listener is what takes them off the screen
// when they end.
void GameScreen::addGameObject(utils::GraphicsDesignExtension& gameObject)
{
    gameObject.addEventListener(EngineEvent::DESTROY, this, &GameScreen::onGameObjectDestroyed);
    addChild(gameObject);
}

void GameScreen::onGameObjectDestroyed(platform::Event& e)
{
    auto* object = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!object)
        return;
    // The listener goes first, so the object can be added again later without being handled twice.
    object->removeEventListener(EngineEvent::DESTROY, this, &GameScreen::onGameObjectDestroyed);
    if (object->parent() == this)
        removeChild(*object);
}

// Life in a view.

void GameScreen::removeListeners()
{
    // The loop runs over a copy, because handlers called on the way may change the map, and the
    // copy also keeps each connector alive.
    if (_connectors)
        for (auto& [c, connector] : ConnectorMap(*_connectors)) {
            connector->removeEventListener(ScreenEvent::SWITCH_SCREEN, this, &GameScreen::relayConnector);
            connector->destroy();
        }
    if (!_actors)
        return;
    ActorMap actors = *_actors;
    for (auto& [c, actor] : actors) {
        // The listeners go before the actor is disabled, so events sent by disable are not heard
        // here and a lock the actor held is released first.
        removeActorListeners(*actor);
        actor->disable();
    }
}

void GameScreen::addListeners()
{
    if (_connectors)
        for (auto& [c, connector] : ConnectorMap(*_connectors)) {
            connector->addEventListener(ScreenEvent::SWITCH_SCREEN, this, &GameScreen::relayConnector);
            connector->addListeners();
        }
    if (!_actors)
        return;
    ActorMap actors = *_actors;
    for (auto& [c, actor] : actors) {
        // Each actor starts again in the unlocked state and is listened to before it is enabled.
        addActorListeners(*actor);
        actor->enable();
    }
}

void GameScreen::destroy(bool dontDispatch)
{
    // The calls below may release the last outside reference to this screen, so it holds itself
    // until the end.
    platform::Ref<GameScreen> pin(*this);
    if (_connectors) {
        // The map is emptied before its connectors are destroyed, so code called from the loop
        // sees a screen without connectors and cannot disturb the iteration. The actors below are
        // treated the same way.
        ConnectorMap connectors = std::move(*_connectors);
        _connectors.reset();
        for (auto& [c, connector] : connectors) {
            connector->removeEventListener(ScreenEvent::SWITCH_SCREEN, this, &GameScreen::relayConnector);
            connector->destroy();
            if (connector->parent() == this)
                removeChild(*connector);
        }
    }
    if (_actors) {
        ActorMap actors = std::move(*_actors);
        _actors.reset();
        for (auto& [c, actor] : actors) {
            // Also gives back the engine lock if this actor was in the middle of a locking
            // animation.
            removeActorListeners(*actor);
            actor->destroy();
            if (actor->parent() == this)
                removeChild(*actor);
        }
    }
    if (_enterAnims) {
        removeEventListener(ScreenEvent::SCREEN_LOAD, this, &GameScreen::enterAnim);
        _enterAnims.reset();
    }
    // loadSavedState passes true, because it only clears the screen to fill it again; a DESTROY
    // event would tell listeners that the screen is gone.
    if (!dontDispatch)
        dispatchEvent(EngineEvent(EngineEvent::DESTROY, self()));
}

platform::Record GameScreen::getSavedState() const
{
    platform::Record r = Screen::getSavedState();
    // Without this the key is simply absent, and loadSavedState then leaves the frame alone. The
    // same holds for the maps below: one that does not exist writes no key.
    if (isMC())
        r["state"] = currentFrame();
    if (_connectors) {
        platform::Record connectors;
        for (const auto& [c, connector] : *_connectors) {
            // Named by the graphic; a second connector of one graphic adds its target to the
            // name, and every record says its graphic.
            std::string name = classText(connector->graphicsDesignClass());
            // With graphic A leading to B and to C, the first one met is saved as "A" and the next
            // as "A C" or "A B". Targets are unique as map keys, so the longer names differ.
            if (connectors.find(name))
                name += " " + (c ? c->name() : std::string("null"));
            platform::Record record = connector->getSavedState();
            record["_graphics"] = classText(connector->graphicsDesignClass());
            connectors[name] = Value(std::move(record));
        }
        r["_connectors"] = Value(std::move(connectors));
    }
    if (_actors) {
        platform::Record actors;
        for (const auto& [c, actor] : *_actors)
            actors[classText(c)] = Value(actor->getSavedState());
        r["_actors"] = Value(std::move(actors));
    }
    if (_enterAnims) {
        platform::Record entries;
        for (const auto& [screen, entry] : *_enterAnims) {
            // The fallback entry has no class to name it, so it is written as "null", which
            // loadSavedState turns back into a null screen.
            std::string name = screen ? screen->name() : "null";
            if (const auto* callback = std::get_if<Callback>(&entry))
                entries[name] = callback->toValue();
            else
                entries[name] = Utils::cloneKeepClass(std::get<AnimObject>(entry).toValue());
        }
        r["_enterAnims"] = Value(std::move(entries));
    }
    return r;
}

void GameScreen::loadSavedState(const platform::Record& data)
{
    Screen::loadSavedState(data);
    // The frame is checked by changeState, so a saved state beyond the frames of the present
    // graphic throws before anything is cleared.
    if (const Value* state = data.find("state"))
        changeState(static_cast<int>(state->asNumber()));
    // What the screen holds by now, for instance from its constructor, is dropped first, so that
    // saved items do not mix with it or find an existing actor of their class.
    destroy(true);
    if (const Value* connectors = data.find("_connectors"); connectors && connectors->isRecord())
        for (const auto& [name, saved] : connectors->asRecord().fields) {
            platform::Record record = saved.isRecord() ? saved.asRecord() : platform::Record();
            const Value* graphics = record.find("_graphics");
            // A record without its own "_graphics" text falls back to the name it is stored under.
            loadConnector(Utils::stringToClass(graphics && graphics->isString() ? graphics->asString() : name), record);
        }
    if (const Value* actors = data.find("_actors"); actors && actors->isRecord())
        for (const auto& [name, record] : actors->asRecord().fields) {
            // createActor is virtual, so a derived screen's way of making actors is used here too.
            // The actor starts with the default idle frame and then loads its own record.
            Actor& actor = createActor(&Utils::stringToClass(name));
            actor.loadSavedState(record.isRecord() ? record.asRecord() : platform::Record());
        }
    if (const Value* entries = data.find("_enterAnims"); entries && entries->isRecord())
        for (const auto& [name, record] : entries->asRecord().fields) {
            const platform::Class* screen = name == "null" ? nullptr : &Utils::stringToClass(name);
            // A stored reference is taken as a callback; other records are read as animation
            // objects, with the classes resolved in a copy.
            if (record.as<FunctionReference>()) {
                addEnterAnim(Callback::fromValue(record), screen);
                continue;
            }
            Value copy = Utils::clone(record);
            Utils::populateObjectsClasses(copy);
            addEnterAnim(AnimObject::fromValue(copy), screen);
        }
    // Comes last because the children must exist before they can be ordered: they were added back
    // connectors first, then actors, whatever their order was when saved. A map that was not
    // rebuilt is passed as null.
    zIndexReorder({_connectors ? ReorderList(*_connectors) : ReorderList(nullptr),
                   _actors ? ReorderList(*_actors) : ReorderList(nullptr)});
}

} // namespace com::quorvane::display
