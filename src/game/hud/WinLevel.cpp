/*
 * Runs the popup of a solved level from its first showing to its end. Creation fetches the watch
 * button, loading turns the buttons on, and a press on the watch button turns them off and asks
 * RunequayAd for a video. The answer either closes the popup or turns the buttons on again.
 * RunequayAd has one dispatcher for all its callers, so the popup listens to it only from the
 * press until the answer or its own destruction.
 */
#include "game/hud/WinLevel.h"

#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/Utils.h"
#include "game/hud/RunequayAd.h"
#include "game/registry/ENUM.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <stdexcept>

namespace Runequay {

using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using platform::Value;

const platform::Class& WinLevel::staticClass()
{
    static platform::Class c("Runequay::WinLevel", &PopupExtension::staticClass(), platform::factoryFor<WinLevel>());
    // The win sequence names the solved level through this.
    static const bool methods = [] {
        // Called by name without an argument, this counts as level 0 and shows "LEVEL 0 SOLVED!".
        c.addMethod("update", [](platform::Object& o, std::span<const Value> args) {
            dynamic_cast<WinLevel&>(o).update(args.empty() ? 0 : static_cast<unsigned>(args[0].asNumber()));
            return Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

namespace {

// The cast gives null for a null object as well as for one that takes no input, so setButtons can
// pass its buttons on unchecked.
void takesInput(platform::DisplayObject* o, bool on)
{
    if (auto* button = dynamic_cast<platform::InteractiveObject*>(o))
        button->setMouseEnabled(on);
}

} // namespace

WinLevel::WinLevel() : PopupExtension(&com::quorvane::utils::Utils::stringToClass("Puwinlevel_GD"))
{
    addEventListener(ScreenEvent::CREATE, this, &WinLevel::onCreate);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &WinLevel::onLoaded);
    addEventListener(EngineEvent::DESTROY, this, &WinLevel::onDestroy);
}

void WinLevel::update(unsigned num)
{
    auto* field = dynamic_cast<platform::TextField*>(getInner("txt"));
    if (!field)
        throw std::logic_error("'txt' of Puwinlevel_GD is no text field");
    field->setText("LEVEL " + std::to_string(num) + " SOLVED!");
}

void WinLevel::onCreate(platform::Event&)
{
    removeEventListener(ScreenEvent::CREATE, this, &WinLevel::onCreate);
    _watch = getInner("watchbtn", false, true);
    // Its second frame is the pressed one.
    if (auto* clip = dynamic_cast<platform::MovieClip*>(_watch.get()); clip && clip->totalFrames() > 1)
        createHover(*clip);
    _watch->addEventListener(platform::MouseEvent::CLICK, this, &WinLevel::onWatch);
}

void WinLevel::onLoaded(platform::Event&)
{
    // Loading and unloading each remove their own listener and arm the other, so the pair can run
    // again at the next showing.
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &WinLevel::onLoaded);
    setButtons(true);
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &WinLevel::onUnloaded);
}

void WinLevel::onUnloaded(platform::Event&)
{
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &WinLevel::onUnloaded);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &WinLevel::onLoaded);
}

void WinLevel::onWatch(platform::MouseEvent&)
{
    // The order matters: without a network and without alerts, watchAd answers "error" before it
    // returns. The listeners must be in place by then, and switching the buttons off afterwards
    // would undo what onError has just done.
    setButtons(false);
    RunequayAd::addEventListener(RunequayAd::COMPLETE, this, &WinLevel::onComplete);
    RunequayAd::addEventListener(RunequayAd::ERROR, this, &WinLevel::onError);
    RunequayAd::watchAd(ENUM::DIAMONDS_PER_AD_POSTLEVEL);
}

void WinLevel::onComplete(platform::Event&)
{
    // The popup may stay for another 3000 ms, in which it must not react to a video asked for
    // elsewhere.
    stopListeningToAd();
    // When the map comes next, the gained diamonds are seen to arrive first. The buttons stay off.
    delay([this] { closePopup(); }, ENUM::getNextLevelIndex() != -1 ? MAP_DELAY_MS : 0);
}

void WinLevel::onError(platform::Event&)
{
    stopListeningToAd();
    setButtons(true);
}

void WinLevel::onDestroy(platform::Event&)
{
    removeEventListener(ScreenEvent::CREATE, this, &WinLevel::onCreate);
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &WinLevel::onLoaded);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &WinLevel::onUnloaded);
    removeEventListener(EngineEvent::DESTROY, this, &WinLevel::onDestroy);
    // Null when the popup is destroyed before it was first created on screen.
    if (_watch)
        _watch->removeEventListener(platform::MouseEvent::CLICK, this, &WinLevel::onWatch);
    // Only the listening ends here. A request in progress runs on and still credits its diamonds.
    stopListeningToAd();
}

void WinLevel::stopListeningToAd()
{
    RunequayAd::removeEventListener(RunequayAd::COMPLETE, this, &WinLevel::onComplete);
    RunequayAd::removeEventListener(RunequayAd::ERROR, this, &WinLevel::onError);
}

void WinLevel::setButtons(bool on)
{
    takesInput(closebtn(), on);
    takesInput(_watch.get(), on);
}

} // namespace Runequay
