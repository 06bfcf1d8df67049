/*
 * Shows one popup at a time in a layer, with an optional frame behind it and a close button lifted
 * to the top. Opening first undoes what the previous popup left, then loads the new screen,
 * settles the button and starts listening. A click, or a close request from the popup itself,
 * becomes one close event sent from the layer; whoever owns the layer answers by calling
 * beforeClose, which gives the button back. The current popup, hover classes, button placement and
 * last override graphics sit in platform state, shared by the layers of one platform.
 */
#include "engine/Ventora/PopupScreen.h"

#include "engine/display/Hover.h"
#include "engine/display/Screen.h"
#include "engine/display/events/ScreenEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <string_view>

namespace com::quorvane::Ventora {

using display::Hover;
using display::Screen;
using display::events::ScreenEvent;
using platform::Class;

namespace {

constexpr std::string_view CREATE_DIALOG = "create_dialog";
constexpr std::string_view REMOVE_DIALOG = "remove_dialog";
constexpr std::string_view CLOSE_BUTTON = "closebtn";

// The popup is held weakly, so this record does not keep a closed screen alive.
struct PopupState {
    platform::Weak<Screen> popup;
    const Class* closeHover = nullptr;
    const Class* buttonHover = nullptr;
    const Class* lastOverride = nullptr;
    PopupScreen::Placement placement;
};

PopupState& state() { return platform::Platform::current().state<PopupState>(); }

} // namespace

PLATFORM_DEFINE_CLASS(PopupScreen, "com.quorvane.Ventora::PopupScreen", QuestView::staticClass())

PopupScreen::PopupScreen() = default;

void PopupScreen::setCloseBtnManualLocationFunc(Placement func) { state().placement = std::move(func); }

void PopupScreen::setHover(const Class* hover, const Class* buttonHover)
{
    state().closeHover = hover;
    state().buttonHover = buttonHover;
}

Screen* PopupScreen::popup() { return state().popup.get(); }

const Class* PopupScreen::closeHover() { return state().closeHover; }

const Class* PopupScreen::buttonHover() { return state().buttonHover; }

void PopupScreen::create(const Class* graphicsClass, const Class* lookClass, double screenWidth, double screenHeight,
                         bool center, const Class* overrideGraphicsClass)
{
    (void)screenWidth;
    (void)screenHeight;
    (void)center;
    // beforeClose leaves the frame attached, so the old one is removed here before another takes
    // its place.
    if (_frame && _frame->parent() == this)
        removeChild(*_frame);
    _frame = graphicsClass ? platform::RefPtr<utils::GraphicsDesignExtension>(
                                 platform::make<utils::GraphicsDesignExtension>(graphicsClass))
                           : nullptr;
    // Must run before _closeBtn is overwritten below, because the old listeners and the old parent
    // are undone through it. The old frame's container is still held by _closeBtnContainer,
    // although _frame has already changed.
    returnCloseButton();
    if (Screen* earlier = _heard.get())
        stopHearing(*earlier);

    // A popup that asks for its close button while it loads must not get the earlier popup's:
    // with a frame it is already known, without one the popup finds its own.
    _closeBtn = _frame ? _frame->getInner(CLOSE_BUTTON) : nullptr;
    loadScreen(lookClass, overrideGraphicsClass, true);

    platform::Ref<Screen> shown(*_currentScreen);
    state().popup = shown;
    state().lastOverride = overrideGraphicsClass;
    shown->setIsPopup(true);
    _popupClass = lookClass;
    settleCloseButton(*shown);
    enableClosehover();

    addEventListener(ScreenEvent::SWITCH_ROOT_SCREEN, this, &PopupScreen::onSwitchRoot);
    _closeBtn->addEventListener(platform::MouseEvent::CLICK, this, &PopupScreen::onClick);
    shown->addEventListener(ScreenEvent::CLOSE_POPUP, this, &PopupScreen::onClosePopup);
    shown->addEventListener(CREATE_DIALOG, this, &PopupScreen::onCreateDialog);
    _heard = shown;
}

// Finds the button, applies the placement if there is a frame, notes where the button came from
// and moves it into the layer.
void PopupScreen::settleCloseButton(Screen& shown)
{
    if (!_frame) {
        _closeBtn = shown.getInner(CLOSE_BUTTON);
    } else {
        if (const Placement& place = state().placement) {
            platform::Point at = place(*_closeBtn);
            _closeBtn->setX(at.x);
            _closeBtn->setY(at.y);
        }
        // Inserting at the popup's own index pushes the popup up by one: with the popup at 0, the
        // frame takes 0 and the popup becomes 1, so the frame lies behind it.
        addChildAt(*_frame, getChildIndex(shown));
    }
    platform::Ref<platform::DisplayObject> button(*_closeBtn);
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&button.get())) {
        sprite->setButtonMode(true);
        sprite->setUseHandCursor(true);
        if (auto* clip = dynamic_cast<platform::MovieClip*>(sprite)) {
            // Frame 1 is the resting look and frame 2 the hovered one. onOver and onOut swap their
            // listeners, so the button waits for one of the two events at a time.
            clip->gotoAndStop(1);
            clip->addEventListener(platform::MouseEvent::MOUSE_OVER, this, &PopupScreen::onOver);
        }
    }
    // Parent and index have to be read before addChild moves the button, or there would be no
    // place to return it to.
    platform::DisplayObjectContainer* from = button->parent();
    _closeBtnContainer = from;
    _closeBtnIndex = from ? from->getChildIndex(*button) : 0;
    addChild(*button);
}

// _closeBtn stays set afterwards, but the container is cleared, so a second call does not move the
// button again.
void PopupScreen::returnCloseButton()
{
    if (!_closeBtn)
        return;
    platform::Ref<platform::DisplayObject> button(*_closeBtn);
    button->removeEventListener(platform::MouseEvent::CLICK, this, &PopupScreen::onClick);
    button->removeEventListener(platform::MouseEvent::MOUSE_OVER, this, &PopupScreen::onOver);
    button->removeEventListener(platform::MouseEvent::MOUSE_OUT, this, &PopupScreen::onOut);
    if (platform::RefPtr<platform::DisplayObjectContainer> from = std::move(_closeBtnContainer)) {
        disableClosehover();
        // The container may have lost children meanwhile: a remembered index of 5 in a container
        // now holding 3 becomes 3, which appends the button.
        from->addChildAt(*button, std::min(_closeBtnIndex, from->numChildren()));
    }
    _closeBtnContainer = nullptr;
}

// Removes both dialog listeners, since which of them is registered depends on whether a dialog is
// open at that moment.
void PopupScreen::stopHearing(Screen& screen)
{
    screen.removeEventListener(CREATE_DIALOG, this, &PopupScreen::onCreateDialog);
    screen.removeEventListener(REMOVE_DIALOG, this, &PopupScreen::onRemoveDialog);
    screen.removeEventListener(ScreenEvent::CLOSE_POPUP, this, &PopupScreen::onClosePopup);
}

void PopupScreen::beforeClose()
{
    // Cleared first, so that popup() already answers null while the screen is being unloaded.
    state().popup = {};
    unloadScreen();
    returnCloseButton();
    if (Screen* screen = _heard.get())
        stopHearing(*screen);
    _heard = {};
}

void PopupScreen::enableClosehover()
{
    if (const Class* hover = closeHover(); hover && _closeBtn)
        Hover::bind(*_closeBtn, hover, hover);
}

void PopupScreen::disableClosehover()
{
    if (closeHover() && _closeBtn)
        Hover::unbind(*_closeBtn);
}

void PopupScreen::requestClose() { dispatchEvent(ScreenEvent(ScreenEvent::CLOSE_POPUP, _popupClass)); }

void PopupScreen::onClick(platform::MouseEvent&) { requestClose(); }

void PopupScreen::onClosePopup(platform::Event&) { requestClose(); }

void PopupScreen::onSwitchRoot(platform::Event& e)
{
    auto& request = dynamic_cast<ScreenEvent&>(e);
    // Sent before the close request, so the listener can load the new screen while the popup is
    // still up, and the close event then meets the new room.
    dispatchEvent(
        ScreenEvent(ScreenEvent::SWITCH_SCREEN, request.screen(), nullptr, request.preAnim(), request.data()));
    requestClose();
}

void PopupScreen::onCreateDialog(platform::Event& e)
{
    auto* screen = dynamic_cast<Screen*>(e.currentTarget());
    if (!screen)
        return;
    // Create and remove listeners replace each other, so the button is hidden once when a dialog
    // opens and shown again when it goes.
    screen->removeEventListener(CREATE_DIALOG, this, &PopupScreen::onCreateDialog);
    if (_closeBtn)
        _closeBtn->setVisible(false);
    screen->addEventListener(REMOVE_DIALOG, this, &PopupScreen::onRemoveDialog);
}

void PopupScreen::onRemoveDialog(platform::Event& e)
{
    auto* screen = dynamic_cast<Screen*>(e.currentTarget());
    if (!screen)
        return;
    screen->removeEventListener(REMOVE_DIALOG, this, &PopupScreen::onRemoveDialog);
    if (_closeBtn)
        _closeBtn->setVisible(true);
    screen->addEventListener(CREATE_DIALOG, this, &PopupScreen::onCreateDialog);
}

void PopupScreen::onOver(platform::MouseEvent& e)
{
    auto* clip = dynamic_cast<platform::MovieClip*>(e.currentTarget());
    if (!clip)
        return;
    clip->removeEventListener(platform::MouseEvent::MOUSE_OVER, this, &PopupScreen::onOver);
    clip->gotoAndStop(2);
    clip->addEventListener(platform::MouseEvent::MOUSE_OUT, this, &PopupScreen::onOut);
}

void PopupScreen::onOut(platform::MouseEvent& e)
{
    auto* clip = dynamic_cast<platform::MovieClip*>(e.currentTarget());
    if (!clip)
        return;
    clip->removeEventListener(platform::MouseEvent::MOUSE_OUT, this, &PopupScreen::onOut);
    clip->gotoAndStop(1);
    clip->addEventListener(platform::MouseEvent::MOUSE_OVER, this, &PopupScreen::onOver);
}

platform::Record PopupScreen::getSavedState() const
{
    platform::Record r = View::getSavedState();
    // The class outlives closing, so a closed popup is saved too; isOpen, taken from the layer
    // having a parent, tells the two cases apart.
    r["_currentScreen"] = _popupClass ? platform::Value(_popupClass->name()) : platform::Value(nullptr);
    r["isOpen"] = parent() != nullptr;
    if (_frame)
        r["usePopupClass"] = true;
    if (const Class* override = state().lastOverride)
        r["_currentPopupOverrideGraphicsClass"] = override->name();
    return r;
}

} // namespace com::quorvane::Ventora
