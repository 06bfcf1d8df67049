/*
 * Runs the reveal of connectors as a sequence spread over frames. The revealPart overloads turn
 * classes or names into connectors and hand them to reveal, which blocks the mouse and starts the
 * fade. revealStep raises the alphas on each frame until the first connector is opaque, then
 * schedules goBack, which restores the mouse and switches screens. The fields _revealed, _checker
 * and _getBackTo carry the state between these steps.
 */
#include "engine/display/NavScreen.h"

#include "engine/display/Hover.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/NavEvent.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "platform/core/Loop.h"

#include <stdexcept>

namespace com::quorvane::display {

using events::EngineEvent;
using events::NavEvent;
using platform::Value;

namespace {

// A class is taken as it is and a string is resolved by name; any other value gives null, which
// the callers treat as nothing given.
const platform::Class* classOf(const Value& v)
{
    if (v.isClass())
        return &v.asClass();
    if (v.isString())
        return &utils::Utils::stringToClass(v.asString());
    return nullptr;
}

} // namespace

const platform::Class& NavScreen::staticClass()
{
    // Concrete maps construct themselves with their own connectors.
    static platform::Class c("com.quorvane.display::NavScreen", &GameScreen::staticClass());
    // The static initializer runs the lambda once, so the by-name method is added a single time
    // however often the class is asked for.
    static const bool methods = [] {
        c.addMethod("revealPart", [](platform::Object& o, std::span<const Value> args) {
            const platform::Class* back = args.size() > 1 ? classOf(args[1]) : nullptr;
            // Missing arguments become an empty value, which ends in the "Nothing to reveal"
            // error, and a null class to go back to.
            dynamic_cast<NavScreen&>(o).revealPart(args.empty() ? Value() : args[0], back);
            return Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

NavScreen::NavScreen(const platform::Class* graphicsClass, std::vector<ScreenConnector::Setup> connectors,
                     const platform::Class* hover)
    : GameScreen(graphicsClass)
{
    for (auto& setup : connectors) {
        ScreenConnector& connector = createScreenConnectorNew(std::move(setup));
        if (hover)
            Hover::bind(connector, hover, hover);
    }
    addEventListener(EngineEvent::DESTROY, this, &NavScreen::onDestroy);
}

void NavScreen::onDestroy(platform::Event&)
{
    removeEventListener(EngineEvent::DESTROY, this, &NavScreen::onDestroy);
    // A screen destroyed in the middle of a fade must stop stepping; removal is also requested
    // when no fade is running.
    removeEventListener(platform::Event::ENTER_FRAME, this, &NavScreen::revealStep);
}

void NavScreen::revealPart(const platform::Class& revealed, const platform::Class* getBackTo)
{
    ScreenConnector* connector = getConnector(&revealed);
    if (!connector)
        throw std::logic_error("No connector to " + revealed.textForm() + " to reveal in " + objectClass().textForm());
    reveal({connector}, getBackTo);
}

void NavScreen::revealPart(const std::vector<const platform::Class*>& revealed, const platform::Class* getBackTo)
{
    if (revealed.empty())
        throw std::logic_error("Nothing to reveal in " + objectClass().textForm());
    // Every class is resolved before reveal is called, so one without a connector throws while the
    // screen is still unchanged.
    std::vector<ScreenConnector*> connectors;
    for (const platform::Class* c : revealed) {
        ScreenConnector* connector = getConnector(c);
        if (!connector)
            throw std::logic_error("No connector to " + (c ? c->textForm() : std::string("null")) + " to reveal in " +
                                   objectClass().textForm());
        connectors.push_back(connector);
    }
    reveal(std::move(connectors), getBackTo);
}

void NavScreen::revealPart(const Value& revealed, const platform::Class* getBackTo)
{
    if (revealed.isArray()) {
        std::vector<const platform::Class*> classes;
        for (const Value& v : revealed.asArray())
            classes.push_back(classOf(v));
        revealPart(classes, getBackTo);
        return;
    }
    const platform::Class* one = classOf(revealed);
    if (!one)
        throw std::logic_error("Nothing to reveal in " + objectClass().textForm());
    revealPart(*one, getBackTo);
}

void NavScreen::reveal(std::vector<ScreenConnector*> connectors, const platform::Class* getBackTo)
{
    // Blocks clicks on the connectors for the whole sequence; goBack lifts it.
    setMouseChildren(false);
    _getBackTo = getBackTo;
    _revealed.clear();
    for (ScreenConnector* connector : connectors) {
        connector->enable();
        connector->setVisible(true);
        _revealed.emplace_back(connector);
    }
    // The callers guarantee at least one connector. This one is held strongly because it decides
    // the end, while the list holds weak references and revealStep passes over those that are
    // gone.
    _checker = connectors.front();
    dispatchEvent(NavEvent(NavEvent::REVEAL_START, _checker.get()));
    if (_sound)
        utils::QVSoundController::playSound(utils::SoundKey(*_sound));
    addEventListener(platform::Event::ENTER_FRAME, this, &NavScreen::revealStep);
}

void NavScreen::revealStep(platform::Event&)
{
    // Steps start from whatever alpha the connector has: from 0, 33 steps of 0.03 reach 0.99 and
    // the 34th passes 1, while one already at 1 ends the fade on the first frame.
    for (const auto& weak : _revealed)
        if (ScreenConnector* connector = weak.get())
            connector->setAlpha(connector->alpha() + SPEED);
    if (!_checker || _checker->alpha() < 1)
        return;
    removeEventListener(platform::Event::ENTER_FRAME, this, &NavScreen::revealStep);
    dispatchEvent(NavEvent(NavEvent::REVEAL_END, _checker.get()));
    platform::Loop::current().schedule(BACK_DELAY_MS, this, [this] { goBack(); });
}

void NavScreen::goBack()
{
    // Switching away may release this screen, so it is pinned until the method returns.
    platform::Ref<NavScreen> pin(*this);
    dispatchEvent(NavEvent(NavEvent::REVEAL_FINISH, _checker.get()));
    setMouseChildren(true);
    // Copied out and cleared before the switch, so no state of this reveal is left when the other
    // screen takes over.
    const platform::Class* back = _getBackTo;
    _checker = nullptr;
    _revealed.clear();
    _getBackTo = nullptr;
    switchToOther(back);
}

void NavScreen::disableConnectors()
{
    if (_connectors)
        for (auto& [c, connector] : ConnectorMap(*_connectors))
            connector->pause();
}

void NavScreen::enableConnectors()
{
    if (_connectors)
        for (auto& [c, connector] : ConnectorMap(*_connectors))
            connector->resume();
}

} // namespace com::quorvane::display
