/*
 * Runs a puzzle whose buttons are clips that step through their frames until the shown frames
 * match a solution. click() advances a clip, stores the verdict in _solved and reports CHANGE;
 * DONE follows at once, or waits for check() if there is a "btndone" part. As in the keypad popup,
 * screen load and unload events swap each other's listeners and call enable() and disable().
 * Frames are the puzzle's real state: verdicts, reports and mirror data are all derived from them.
 */
#include "engine/Ventora/helpers/OrderPuzzleNew.h"

#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/events/HelperEvent.h"
#include "engine/display/Hover.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/QVSoundController.h"
#include "platform/core/Trace.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"

#include <stdexcept>

namespace com::quorvane::Ventora::helpers {

using display::events::EngineEvent;
using display::events::ScreenEvent;
using events::HelperEvent;

PLATFORM_DEFINE_CLASS(OrderPuzzleNew, "com.quorvane.Ventora.helpers::OrderPuzzleNew", PopupExtension::staticClass())

OrderPuzzleNew::OrderPuzzleNew(const platform::Class* graphicsClass, Solutions solutions, unsigned buttonsNum,
                               unsigned defaultBtnState, std::optional<platform::Point> loc,
                               std::optional<utils::SoundKey> soundEffect, std::string btnPrefix)
    : PopupExtension(graphicsClass, 1), _buttonsNum(buttonsNum), _sound(std::move(soundEffect)),
      _btnPrefix(std::move(btnPrefix))
{
    // A single solution becomes a list of one, so that checking has just one form to handle.
    if (auto* one = std::get_if<Solution>(&solutions))
        _solutions.push_back(std::move(*one));
    else
        _solutions = std::get<std::vector<Solution>>(std::move(solutions));
    const platform::Point at = loc.value_or(platform::Point{0, 0});
    setX(at.x);
    setY(at.y);
    for (unsigned i = 0; i < _buttonsNum; ++i) {
        getInner(_btnPrefix + std::to_string(i), false, true);
        // button() throws for a part that is no MovieClip, so an unsuitable graphic fails at
        // construction and not at the first click.
        button(i).gotoAndStop(int(defaultBtnState));
    }
    // Both parts are optional; their absence is tested at each use.
    _done = getInner("btndone", true);
    _reset = getInner("btnreset", true);
    addCoderListeners();
}

platform::MovieClip& OrderPuzzleNew::button(unsigned i)
{
    platform::DisplayObject* part = getInner(_btnPrefix + std::to_string(i));
    auto* clip = dynamic_cast<platform::MovieClip*>(part);
    if (!clip)
        throw std::logic_error("The order button '" + part->name() + "' of " + objectClass().textForm() +
                               " is no clip with frames");
    return *clip;
}

// The unload listener is missing here on purpose of order: onLoaded() adds it once the buttons are
// hooked.
void OrderPuzzleNew::addCoderListeners()
{
    addEventListener(EngineEvent::DESTROY, this, &OrderPuzzleNew::onDestroyed);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &OrderPuzzleNew::onLoaded);
}

void OrderPuzzleNew::removeCodeListeners()
{
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &OrderPuzzleNew::onLoaded);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &OrderPuzzleNew::onUnloaded);
    removeEventListener(EngineEvent::DESTROY, this, &OrderPuzzleNew::onDestroyed);
}

void OrderPuzzleNew::onLoaded(ScreenEvent&)
{
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &OrderPuzzleNew::onLoaded);
    enable();
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &OrderPuzzleNew::onUnloaded);
}

void OrderPuzzleNew::onUnloaded(ScreenEvent&)
{
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &OrderPuzzleNew::onUnloaded);
    disable();
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &OrderPuzzleNew::onLoaded);
}

void OrderPuzzleNew::onDestroyed(EngineEvent&)
{
    disable();
    removeCodeListeners();
}

void OrderPuzzleNew::enable()
{
    for (unsigned i = 0; i < _buttonsNum; ++i) {
        platform::MovieClip& clip = button(i);
        clip.addEventListener(platform::MouseEvent::CLICK, this, &OrderPuzzleNew::click);
        bindHover(clip);
    }
    // The done and reset parts take the popup's close hover, while the puzzle buttons go through
    // bindHover().
    const platform::Class* closeHover = PopupScreen::closeHover();
    if (platform::DisplayObject* done = _done.get()) {
        done->addEventListener(platform::MouseEvent::CLICK, this, &OrderPuzzleNew::check);
        if (closeHover)
            display::Hover::bind(*done, closeHover);
    }
    if (platform::DisplayObject* resetButton = _reset.get()) {
        resetButton->addEventListener(platform::MouseEvent::CLICK, this, &OrderPuzzleNew::onReset);
        if (closeHover)
            display::Hover::bind(*resetButton, closeHover);
    }
}

void OrderPuzzleNew::disableButton(unsigned i)
{
    platform::MovieClip& clip = button(i);
    clip.removeEventListener(platform::MouseEvent::CLICK, this, &OrderPuzzleNew::click);
    unbindHover(clip);
}

void OrderPuzzleNew::disable()
{
    for (unsigned i = 0; i < _buttonsNum; ++i)
        if (innerExist(_btnPrefix + std::to_string(i)))
            disableButton(i);
    // Repeats the condition of enable(), so that hovers are unbound only where a close hover is in
    // use.
    const bool closeHover = PopupScreen::closeHover() != nullptr;
    if (platform::DisplayObject* done = _done.get()) {
        done->removeEventListener(platform::MouseEvent::CLICK, this, &OrderPuzzleNew::check);
        if (closeHover)
            display::Hover::unbind(*done);
    }
    if (platform::DisplayObject* resetButton = _reset.get()) {
        resetButton->removeEventListener(platform::MouseEvent::CLICK, this, &OrderPuzzleNew::onReset);
        if (closeHover)
            display::Hover::unbind(*resetButton);
    }
}

// Steps forward and wraps: a clip of three frames goes 1, 2, 3, 1.
void OrderPuzzleNew::cycle(platform::MovieClip& clip)
{
    clip.gotoAndStop(clip.currentFrame() >= clip.totalFrames() ? 1 : clip.currentFrame() + 1);
}

void OrderPuzzleNew::click(platform::MouseEvent& e)
{
    auto* clip = dynamic_cast<platform::MovieClip*>(e.currentTarget());
    if (!clip)
        return;
    if (_sound)
        utils::QVSoundController::playSound(*_sound);
    cycle(*clip);
    // Judged after the frame has moved and before CHANGE goes out, so the verdict already covers
    // this click.
    _solved = checkSolutions();
    platform::Record change;
    // The button number is sent as text, cut from the name: with the prefix "btn", "btn3" gives
    // "3". The frame is the new one.
    change["num"] = clip->name().substr(_btnPrefix.size());
    change["frame"] = clip->currentFrame();
    dispatchEvent(HelperEvent(HelperEvent::CHANGE, std::move(change)));
    // _solved is read after CHANGE, so a reset() during that event counts. With a done part the
    // player has to confirm through check().
    if (!_done.get() && _solved)
        dispatchEvent(HelperEvent(HelperEvent::DONE));
}

// Uses the verdict stored by the last click() or reset() and does not compare again. LOSE carries
// the frames shown, keyed by button number.
void OrderPuzzleNew::check(platform::MouseEvent&)
{
    if (_solved)
        dispatchEvent(HelperEvent(HelperEvent::DONE));
    else
        dispatchEvent(HelperEvent(HelperEvent::LOSE, frames()));
}

void OrderPuzzleNew::onReset(platform::MouseEvent&) { reset(); }

// Returns the clips to frame 1, whatever start frame the constructor was given. _solved is
// refreshed so that check() does not use the old verdict, and RESET is sent but no DONE.
void OrderPuzzleNew::reset()
{
    for (unsigned i = 0; i < _buttonsNum; ++i)
        button(i).gotoAndStop(1);
    _solved = checkSolutions();
    dispatchEvent(HelperEvent(HelperEvent::RESET));
}

bool OrderPuzzleNew::checkSolutions()
{
    for (const Solution& solution : _solutions)
        if (checkSolution(solution))
            return true;
    return false;
}

// A solution maps button numbers to frames and must name every button: with two buttons, {0: 2, 1:
// 3} needs frame 2 on the first and 3 on the second. A button it leaves out counts as wrong, and
// the first mismatch ends the comparison.
bool OrderPuzzleNew::checkSolution(const Solution& solution)
{
    const std::string who = "OrderPuzzle " + objectClass().textForm();
    for (unsigned i = 0; i < _buttonsNum; ++i) {
        platform::MovieClip& clip = button(i);
        auto wanted = solution.find(i);
        if (wanted == solution.end() || int(wanted->second) != clip.currentFrame()) {
            platform::trace(who + " wrong: " + clip.name());
            return false;
        }
    }
    platform::trace(who + " solved!");
    return true;
}

platform::Record OrderPuzzleNew::frames()
{
    platform::Record shown;
    for (unsigned i = 0; i < _buttonsNum; ++i)
        shown[std::to_string(i)] = button(i).currentFrame();
    return shown;
}

// Keyed by the full clip name, such as "btn0", whereas frames() uses the bare number "0".
platform::Value OrderPuzzleNew::getMirrorData()
{
    platform::Record data;
    for (unsigned i = 0; i < _buttonsNum; ++i) {
        platform::MovieClip& clip = button(i);
        data[clip.name()] = clip.currentFrame();
    }
    return data;
}

void OrderPuzzleNew::loadSavedState(const platform::Record& data)
{
    PopupExtension::loadSavedState(data);
    // Tested once the base class has loaded the state: if the first button is absent, the popup
    // lets go of its load, unload and destroy listeners.
    if (!innerExist(_btnPrefix + "0"))
        removeCodeListeners();
}

} // namespace com::quorvane::Ventora::helpers
