/*
 * Keeps the latest overlay reachable through static calls and runs the cycle of its open button
 * and the panels it hosts. A click or createSettings leads to openSettings, which hides the button
 * and listens for the panel's "destroy". onPanelDestroy then takes the panel out and lets the
 * event's initiating object choose between ending the game, opening a next panel and reporting a
 * plain close. HudState links the static side to the instance; show, hide and resize called before
 * there is one are deferred to the loop.
 */
#include "engine/display/Hud.h"

#include "engine/display/Hover.h"
#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/utils/SaveSystem.h"
#include "platform/core/Loop.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/runtime/Platform.h"

#include <limits>
#include <stdexcept>

namespace com::quorvane::display {

using events::EngineEvent;

PLATFORM_DEFINE_CLASS(Hud, "com.quorvane.display::Hud", utils::GraphicsDesignExtension::staticClass())

namespace {

struct HudState {
    // Weak while the HUD is alive on its own (a failed construction leaves nothing behind);
    // kept alive once destroyed, so that it still answers until the next HUD.
    platform::Weak<Hud> instance;
    platform::RefPtr<Hud> kept;
    // Owns the deferred calls made before any HUD exists.
    platform::Ref<platform::Object> owner = platform::make<platform::Object>();
};

HudState& state() { return platform::Platform::current().state<HudState>(); }

// After every other "end_engine" listener, whenever it was added: the save file goes last.
constexpr int CLEAR_SAVE_PRIORITY = std::numeric_limits<int>::min();

// The type test comes first, so a class or a null initiating object simply counts as no exit.
bool isExit(const platform::Value& v) { return v.isString() && v.asString() == "exit"; }

} // namespace

Hud::Hud(const platform::Class* graphicsClass, const platform::Class* settingsClass)
    : GraphicsDesignExtension(graphicsClass), _open(*getInner("openbtn", false, true)), _settingsClass(settingsClass)
{
    HudState& s = state();
    // From here on the static calls reach this HUD, and clearing kept lets go of an earlier one
    // that was held only to go on answering.
    s.instance = platform::Weak<Hud>(this);
    s.kept = nullptr;
    listenToOpen(true);
}

Hud* Hud::reference() { return state().instance.get(); }

void Hud::createSettings(const platform::Class* settingsClass)
{
    if (Hud* hud = reference())
        hud->openSettings(settingsClass);
}

void Hud::show() { alterVisibilityLater(true); }
void Hud::hide() { alterVisibilityLater(false); }

void Hud::alterVisibilityLater(bool val)
{
    if (reference()) {
        alterVisibility(val);
        return;
    }
    // The owner in HudState stands in for the HUD that does not exist yet. The lambda carries only
    // the value and looks the HUD up again when it runs.
    platform::Loop::current().schedule(0, &state().owner.get(), [val] {
        if (!reference())
            throw std::logic_error("Hud was not created");
        alterVisibility(val);
    });
}

void Hud::alterVisibility(bool val, platform::DisplayObject* element)
{
    platform::DisplayObject* target = element ? element : reference();
    if (target)
        target->setVisible(val);
}

void Hud::resize(double stageHeight, double offset)
{
    if (Hud* hud = reference()) {
        hud->resizeHud(stageHeight, offset);
        return;
    }
    platform::Loop::current().schedule(0, &state().owner.get(), [stageHeight, offset] {
        if (Hud* hud = reference())
            hud->resizeHud(stageHeight, offset);
    });
}

void Hud::resizeHud(double, double)
{
    // The inverse ratio cancels the view's scaling: ratios of 2 and 1.25 give scales of 0.5 and
    // 0.8. Both arguments are unused here and serve overrides.
    platform::Point ratio = View::resizeViewRatio();
    setScaleX(1 / ratio.x);
    setScaleY(1 / ratio.y);
}

void Hud::listenToOpen(bool on)
{
    if (on)
        _open->addEventListener(platform::MouseEvent::CLICK, this, &Hud::onOpenClick);
    else
        _open->removeEventListener(platform::MouseEvent::CLICK, this, &Hud::onOpenClick);
}

void Hud::onOpenClick(platform::MouseEvent&) { openSettings(); }

void Hud::openSettings(const platform::Class* settingsClass)
{
    const platform::Class* cls = settingsClass ? settingsClass : _settingsClass;
    if (!cls)
        throw std::logic_error("Hud has no settings class to open");
    listenToOpen(false);
    setVisible(true);
    _open->setVisible(false);
    platform::Ref<platform::Object> made = cls->construct();
    auto* panel = dynamic_cast<platform::DisplayObject*>(&made.get());
    if (!panel)
        throw std::logic_error(cls->textForm() + " is not a display object");
    panel->addEventListener(EngineEvent::DESTROY, this, &Hud::onPanelDestroy);
    addChild(*panel);
    // The first panel adds the listener and later ones only count. With two panels open the count
    // is 2, closing one leaves 1 and the listener stays, and closing the other removes it.
    if (_openPanels++ == 0)
        addEventListener(EngineEvent::END_GAME, this, &Hud::onEndEngine, CLEAR_SAVE_PRIORITY);
}

void Hud::onPanelDestroy(EngineEvent& e)
{
    auto* panel = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!panel)
        return;
    // Listeners of the events sent below may drop the last outside reference to this HUD; the pin
    // keeps its members usable until the method returns.
    platform::Ref<Hud> pin(*this);
    panel->removeEventListener(EngineEvent::DESTROY, this, &Hud::onPanelDestroy);
    if (platform::DisplayObjectContainer* parent = panel->parent())
        parent->removeChild(*panel);
    const platform::Value& next = e.initiatingObject();

    if (isExit(next)) {
        // A confirmed reset deletes the save whatever the listeners do, after all of them.
        _exiting = true;
        dispatchEvent(EngineEvent(EngineEvent::END_GAME, "exit"));
        _exiting = false;
        utils::SaveSystem::clearDisk();
        _openPanels = 0;
        removeEventListener(EngineEvent::END_GAME, this, &Hud::onEndEngine);
        return;
    }

    if (--_openPanels <= 0) {
        _openPanels = 0;
        removeEventListener(EngineEvent::END_GAME, this, &Hud::onEndEngine);
    }
    // The button is restored even when a next class follows, because openSettings hides it and
    // takes its listener off again.
    _open->setVisible(true);
    listenToOpen(true);
    if (next.isClass())
        openSettings(&next.asClass());
    else
        dispatchEvent(EngineEvent(EngineEvent::DESTROY, CLOSED_SETTINGS));
}

void Hud::onEndEngine(EngineEvent&)
{
    if (!_exiting)
        utils::SaveSystem::clearDisk();
}

void Hud::destroy()
{
    platform::Ref<Hud> pin(*this);
    // An older HUD destroyed after a newer one was built is not kept, since reference() already
    // answers with the newer.
    if (state().instance.get() == this)
        state().kept = this;
    listenToOpen(false);
    if (_hover)
        Hover::unbind(*_open);
    dispatchEvent(EngineEvent(EngineEvent::DESTROY, _hover ? platform::Value(*_hover) : platform::Value(nullptr)));
}

void Hud::setHover(const platform::Class* hover)
{
    _hover = hover;
    // Passed as the forced graphic too, because Hover shows only forced ones while it is
    // suspended.
    if (hover)
        Hover::bind(*_open, hover, hover);
}

} // namespace com::quorvane::display
