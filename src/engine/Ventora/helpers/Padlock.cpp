/*
 * Runs a lock of text wheels. Creating the screen builds the wheels from the settings, and from
 * then on the click listeners are put on when the screen loads and taken off when it unloads. A
 * click moves one wheel to its next entry, and the joined texts of the wheels are compared with
 * the solution, either at once or when the done button is pressed. The entry index of each wheel
 * is what gets saved, and a state loaded before the wheels exist waits until they are built.
 */
#include "engine/Ventora/helpers/Padlock.h"

#include "engine/Ventora/events/HelperEvent.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/QVSoundController.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <stdexcept>

namespace com::quorvane::Ventora::helpers {

using display::events::EngineEvent;
using display::events::ScreenEvent;
using events::HelperEvent;

PLATFORM_DEFINE_CLASS(Padlock, "com.quorvane.Ventora.helpers::Padlock", PopupExtension::staticClass())

Padlock::Padlock(const platform::Class* graphicsClass, Code::Sounds soundsMapping,
                 std::optional<Code::Settings> coderSettingsOverride, unsigned defaultState, std::string btnPrefix)
    : PopupExtension(graphicsClass, defaultState), _settings(std::move(coderSettingsOverride)),
      _soundsMapping(std::move(soundsMapping)), _btnPrefix(std::move(btnPrefix))
{
    // Only these two listeners are set here; the wheels are made once CREATE arrives, and the load
    // and unload handlers follow from there.
    addEventListener(EngineEvent::DESTROY, this, &Padlock::onDestroyed);
    addEventListener(ScreenEvent::CREATE, this, &Padlock::onCreate);
}

// Equal entries divide the solution: 4 characters over entries of 2 give 2 wheels. With mixed
// lengths, 5 characters and a longest entry of 2 give 5 + 1 - 2 = 4 wheels. Entries that are all
// empty skip the division, which would be by zero.
std::size_t Padlock::wheelCount(const std::string& solution, const Code::Mapping& entries)
{
    if (entries.empty())
        return 0;
    auto longer = [](const std::string& a, const std::string& b) { return a.size() < b.size(); };
    const std::size_t longest = std::max_element(entries.begin(), entries.end(), longer)->size();
    const std::size_t shortest = std::min_element(entries.begin(), entries.end(), longer)->size();
    // Wheels of equal entries each show one entry's worth of the solution.
    if (longest == shortest && longest > 0)
        return solution.size() / longest;
    // The 1 is added before comparing because the sizes are unsigned: 2 characters against a
    // longest entry of 5 give 0 instead of wrapping round to a huge count.
    return solution.size() + 1 > longest ? solution.size() + 1 - longest : 0;
}

// Throws logic_error when the settings have no entries to step through or hold a list of
// solutions, since judging compares against exactly one string.
void Padlock::build()
{
    const Code::Settings settings = Code::settingsFor(_settings, objectClass());
    if (!settings.btnsMapping)
        throw std::logic_error("The wheels of " + objectClass().textForm() + " need entries to step through");
    const auto* solution = std::get_if<std::string>(&settings.solution);
    if (!solution)
        throw std::logic_error("A wheel lock opens with one solution, and " + objectClass().textForm() +
                               " was given a list");
    _solution = *solution;
    _mapping = *settings.btnsMapping;
    // An empty entry list gives 0 wheels, so the loop below never asks for the front of an empty
    // list.
    const std::size_t count = wheelCount(_solution, _mapping);
    // The states and the wheel containers share one index, and every wheel starts on entry 0.
    _currentStates.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // Part names count from 0, so the default prefix looks for txt0, txt1 and so on; the
        // position in the name is also the wheel's place in the solution.
        auto wheel = platform::make<display::TextContainer>(*getInner(_btnPrefix + std::to_string(i)));
        wheel->setText(_mapping.front());
        addChild(*wheel);
        _txtContainers.push_back(wheel);
    }
    // A state loaded earlier can be shown only now that the wheels exist; it is then dropped so
    // that it applies once.
    if (_pendingStates) {
        showStates(*_pendingStates);
        _pendingStates.reset();
    }
    // The done button is optional, and its presence decides when the lock is judged: on its click
    // if it is there, otherwise after each turn of a wheel.
    if (platform::DisplayObject* done = getInner("btndone", true, true)) {
        if (auto* clip = dynamic_cast<platform::MovieClip*>(done); clip && clip->totalFrames() > 1)
            clip->gotoAndStop(1);
        _done = done;
    }
}

// Runs once, as it removes its own listener first; a second run would append another set of
// wheels. Building comes before enabling because enable() walks the wheels and the done button
// that build() finds.
void Padlock::onCreate(ScreenEvent&)
{
    removeEventListener(ScreenEvent::CREATE, this, &Padlock::onCreate);
    build();
    enable();
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Padlock::onUnloaded);
}

// This handler and onLoaded hand over to each other: each removes itself and registers the other,
// so repeated visits to the screen do not stack up click listeners.
void Padlock::onUnloaded(ScreenEvent&)
{
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Padlock::onUnloaded);
    disable();
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &Padlock::onLoaded);
}

void Padlock::onLoaded(ScreenEvent&)
{
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &Padlock::onLoaded);
    enable();
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Padlock::onUnloaded);
}

void Padlock::onDestroyed(EngineEvent&)
{
    disable();
    removeLockListeners();
}

void Padlock::removeLockListeners()
{
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &Padlock::onLoaded);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Padlock::onUnloaded);
    removeEventListener(EngineEvent::DESTROY, this, &Padlock::onDestroyed);
}

// Must stay the mirror of disable(): whatever is bound here, on the wheels and on the done button,
// is unbound there.
void Padlock::enable()
{
    for (display::TextContainer& wheel : _txtContainers) {
        wheel.addEventListener(platform::MouseEvent::CLICK, this, &Padlock::onWheelClick);
        bindHover(wheel);
    }
    if (platform::DisplayObject* done = _done.get()) {
        done->addEventListener(platform::MouseEvent::CLICK, this, &Padlock::onDone);
        bindHover(*done);
    }
}

void Padlock::disable()
{
    for (display::TextContainer& wheel : _txtContainers) {
        wheel.removeEventListener(platform::MouseEvent::CLICK, this, &Padlock::onWheelClick);
        unbindHover(wheel);
    }
    if (platform::DisplayObject* done = _done.get()) {
        done->removeEventListener(platform::MouseEvent::CLICK, this, &Padlock::onDone);
        unbindHover(*done);
    }
}

// Reaches only the wheels that exist at the time of the call, so before build() it changes
// nothing.
void Padlock::setTextColor(uint32_t color)
{
    for (display::TextContainer& wheel : _txtContainers)
        wheel.txt().setTextColor(color);
}

void Padlock::onWheelClick(platform::MouseEvent& e)
{
    auto* wheel = dynamic_cast<display::TextContainer*>(e.currentTarget());
    if (!wheel)
        return;
    // The wheel's name less the prefix is its index as text: "txt2" gives "2", which serves both
    // as the key of the sound map and, turned into a number, as the place in the states.
    const std::string index = wheel->name().substr(_btnPrefix.size());
    // One sound serves all wheels, or a map gives each wheel its own; a wheel not in the map turns
    // silently.
    if (const auto* one = std::get_if<utils::SoundKey>(&_soundsMapping)) {
        utils::QVSoundController::playSound(*one);
    } else if (const auto* byWheel = std::get_if<std::map<std::string, utils::SoundKey>>(&_soundsMapping)) {
        if (auto found = byWheel->find(index); found != byWheel->end())
            utils::QVSoundController::playSound(found->second);
    }
    std::size_t& state = _currentStates.at(std::stoul(index));
    // Wraps after the last entry: with 10 entries, state 9 goes back to 0.
    state = (state + 1) % _mapping.size();
    wheel->setText(_mapping[state]);
    if (!_done.get())
        judge();
}

void Padlock::onDone(platform::MouseEvent&) { judge(); }

// A wrong combination is reported as LOSE only when there is a done button. Without one, each turn
// is judged, so a mismatch is just a step on the way and stays silent.
void Padlock::judge()
{
    // The order of the containers is the order of reading: wheels showing "1", "0" and "7" spell
    // "107".
    std::string combination;
    for (const display::TextContainer& wheel : _txtContainers)
        combination += wheel.text();
    if (combination == _solution) {
        // The wheels are switched off before the event goes out, so they no longer answer clicks
        // while the listeners of DONE run.
        disable();
        dispatchEvent(HelperEvent(HelperEvent::DONE));
    } else if (_done.get()) {
        dispatchEvent(HelperEvent(HelperEvent::LOSE));
    }
}

platform::Value Padlock::getMirrorData()
{
    platform::Record data;
    for (const display::TextContainer& wheel : _txtContainers)
        data[wheel.name()] = wheel.text();
    return data;
}

platform::Record Padlock::getSavedState() const
{
    platform::Record r = PopupExtension::getSavedState();
    platform::Array states;
    for (std::size_t state : _currentStates)
        states.emplace_back(static_cast<double>(state));
    // Indices are saved rather than texts, so a restored state depends on the order of the entries
    // staying the same.
    r["currentStates"] = platform::Value(std::move(states));
    return r;
}

// Takes as many states as there are both saved values and wheels; extra values are ignored, and a
// wheel without a number keeps its entry.
void Padlock::showStates(const platform::Array& states)
{
    for (std::size_t i = 0; i < states.size() && i < _txtContainers.size(); ++i) {
        if (!states[i].isNumber())
            continue;
        // Brings a saved number into range: -3 becomes 0, and 12 with 10 entries becomes 2. The
        // modulo has a divisor because wheels exist only when there are entries.
        std::size_t state = static_cast<std::size_t>(std::max(0.0, states[i].asNumber())) % _mapping.size();
        _currentStates[i] = state;
        _txtContainers[i]->setText(_mapping[state]);
    }
}

void Padlock::loadSavedState(const platform::Record& data)
{
    PopupExtension::loadSavedState(data);
    // The wheels turned as they were; a lock not yet built turns them when it is.
    if (const platform::Value* states = data.find("currentStates"); states && states->isArray()) {
        if (_txtContainers.empty())
            _pendingStates = states->asArray();
        else
            showStates(states->asArray());
    }
    // Built wheels sit on the popup itself, out of the graphic.
    const std::string first = _btnPrefix + "0";
    // The first wheel is looked for in both places because it moves when built; if neither has it,
    // the lock stops following the screen's load, unload and destroy events.
    if (!innerExist(first) && !getChildByName(first))
        removeLockListeners();
}

} // namespace com::quorvane::Ventora::helpers
