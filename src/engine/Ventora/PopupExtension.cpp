/*
 * Connects a popup to the popup layer that is its parent, looked up afresh on each use. Changes to
 * the close button go through laterInLayer(), which waits one turn, finds the layer and button
 * again and then applies the requested change. closebtn() remembers the button it found until
 * onUnloaded() drops it. Delayed calls and the mirror use the loop and the current screen instead
 * of the layer.
 */
#include "engine/Ventora/PopupExtension.h"

#include "engine/Ventora/PopupScreen.h"
#include "engine/display/Hover.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "platform/core/Loop.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"

#include <stdexcept>

namespace com::quorvane::Ventora {

using display::events::EngineEvent;
using display::events::ScreenEvent;

PLATFORM_DEFINE_CLASS(PopupExtension, "com.quorvane.Ventora::PopupExtension", InteractiveScreen::staticClass())

PopupExtension::PopupExtension(const platform::Class* graphicsClass, unsigned defaultState)
    : InteractiveScreen(graphicsClass, defaultState)
{
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &PopupExtension::onUnloaded);
    addEventListener(EngineEvent::DESTROY, this, &PopupExtension::onDestroyed);
}

PopupExtension::PopupExtension(const platform::Value& graphicsClass)
    : PopupExtension(graphicsClass.isClass() ? &graphicsClass.asClass() : nullptr)
{}

// The cast gives null both for a popup without a parent and for one whose parent is something
// else.
PopupScreen* PopupExtension::layer() const { return dynamic_cast<PopupScreen*>(parent()); }

bool PopupExtension::isPopup() const { return layer() != nullptr; }

platform::DisplayObject* PopupExtension::closebtn()
{
    // Checked ahead of the remembered button, so a popup outside the layer gets null even if it
    // found a button earlier.
    PopupScreen* shownIn = layer();
    if (!shownIn)
        return nullptr;
    if (platform::DisplayObject* cached = _closeBtn.get())
        return cached;
    platform::DisplayObject* button = shownIn->closebtn();
    // Without a button named by the layer, its third child is taken, whatever it is; index 2
    // exists only from three children on.
    if (!button && shownIn->numChildren() >= 3)
        button = &shownIn->getChildAt(2);
    // The last resort is a "closebtn" in the popup's own graphics. If that is null too, nothing is
    // remembered and the next call searches again.
    if (!button)
        button = getInner("closebtn");
    _closeBtn = button;
    return button;
}

void PopupExtension::onUnloaded(ScreenEvent& e)
{
    // Only the layer's own close takes the button away; a popup replaced by another keeps it.
    if (!e.screen() && !e.screenInstance() && e.data().isMissing())
        _closeBtn = {};
}

void PopupExtension::onDestroyed(EngineEvent&)
{
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &PopupExtension::onUnloaded);
    removeEventListener(EngineEvent::DESTROY, this, &PopupExtension::onDestroyed);
}

void PopupExtension::bindHover(platform::DisplayObject& obj)
{
    // With no button hover set, nothing is bound, and unbindHover() makes the same test before it
    // unbinds.
    if (const platform::Class* hover = PopupScreen::buttonHover())
        display::Hover::bind(obj, hover);
}

void PopupExtension::unbindHover(platform::DisplayObject& obj)
{
    if (PopupScreen::buttonHover())
        display::Hover::unbind(obj);
}

// Takes the change as a member pointer, so that the four public requests share the same waiting
// and checking. Requests run one turn later, so a caller cannot rely on the button having changed
// when the call returns.
void PopupExtension::laterInLayer(void (PopupExtension::*change)(PopupScreen&, platform::DisplayObject&))
{
    // A request made outside the layer is dropped, not kept for a later opening.
    if (!layer())
        return;
    platform::Loop::current().schedule(0, this, [this, change] {
        // The popup may have left the layer since the request, so neither the layer nor the button
        // is carried over from that time.
        PopupScreen* shownIn = layer();
        if (!shownIn)
            return;
        if (platform::DisplayObject* button = closebtn())
            (this->*change)(*shownIn, *button);
    });
}

void PopupExtension::disableCloseButton() { laterInLayer(&PopupExtension::blockClose); }

void PopupExtension::enableCloseButton() { laterInLayer(&PopupExtension::unblockClose); }

void PopupExtension::hideCloseButton() { laterInLayer(&PopupExtension::hideButton); }

void PopupExtension::showCloseButton() { laterInLayer(&PopupExtension::showButton); }

void PopupExtension::blockClose(PopupScreen& shownIn, platform::DisplayObject& button)
{
    // Only a sprite has a hand cursor to switch; another kind of display object is still blocked
    // by the listener below.
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&button))
        sprite->setUseHandCursor(false);
    shownIn.disableClosehover();
    // Ahead of the layer's own listener, so that its close never runs.
    button.addEventListener(platform::MouseEvent::CLICK, this, &PopupExtension::onBlockedClick, 1);
}

// Undoes the three steps of blockClose(): the hand cursor, the layer's close hover and the
// blocking listener.
void PopupExtension::unblockClose(PopupScreen& shownIn, platform::DisplayObject& button)
{
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&button))
        sprite->setUseHandCursor(true);
    shownIn.enableClosehover();
    button.removeEventListener(platform::MouseEvent::CLICK, this, &PopupExtension::onBlockedClick);
}

// Changes visibility alone, so a block set by disableCloseButton() lasts through hiding and
// showing.
void PopupExtension::hideButton(PopupScreen&, platform::DisplayObject& button) { button.setVisible(false); }

void PopupExtension::showButton(PopupScreen&, platform::DisplayObject& button) { button.setVisible(true); }

// Ends the click at this listener; those of lower priority on the same button are not reached.
void PopupExtension::onBlockedClick(platform::MouseEvent& e) { e.stopImmediatePropagation(); }

void PopupExtension::delay(std::function<void()> func, unsigned ms)
{
    // The popup is passed as the owner of the scheduled call, which ties the call to the popup's
    // lifetime.
    platform::Loop::current().schedule(ms, this, std::move(func));
}

void PopupExtension::mirrorOff()
{
    // Cleared before the current screen is called, so mirrorScreen() is already null while
    // "removeMirror" runs.
    _mirrorScreen = nullptr;
    // A popup without a screen class is identified by the class of the object itself.
    const platform::Class& own = screenClass() ? *screenClass() : objectClass();
    invokeCurrentScreen("removeMirror", {platform::Value(own)});
}

platform::Value PopupExtension::getMirrorData()
{
    // Throws instead of returning an empty value, so a mirrored popup that lacks an override fails
    // at once and is named in the message.
    throw std::logic_error("No 'getMirrorData()' function implemented for popup: '" + toString() + "'");
}

} // namespace com::quorvane::Ventora
