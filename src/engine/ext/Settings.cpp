/*
 * Runs a panel from its first arrival on the stage to its close. The constructor wires the close
 * button; the first arrival moves the panel to the front layer and hooks the Back key on the
 * stage. The button, the Back key and outside callers go through destroy, which undoes that wiring
 * in close and then dispatches the destroy event. A confirm window that answers "exit" leads to
 * the same two steps in onResetDestroy.
 */
#include "engine/ext/Settings.h"

#include "engine/display/GpuLayer.h"
#include "engine/display/Hover.h"
#include "engine/display/events/EngineEvent.h"
#include "platform/core/Loop.h"
#include "platform/device/Device.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>

namespace com::quorvane::ext {

using display::events::EngineEvent;

PLATFORM_DEFINE_CLASS(Settings, "com.quorvane.ext::Settings", utils::GraphicsDesignExtension::staticClass())

namespace {

// Ahead of the game's own Back handlers, which listen at priority 0.
constexpr int BACK_KEY_PRIORITY = 1;

platform::Value classValue(const platform::Class* c) { return c ? platform::Value(*c) : platform::Value(nullptr); }

} // namespace

Settings::Settings(const platform::Class* graphicsClass)
    : GraphicsDesignExtension(graphicsClass), _closebtn(*getInner("closebtn", false, true))
{
    _closebtn->addEventListener(platform::MouseEvent::CLICK, this, &Settings::onClose);
    if (auto* clip = dynamic_cast<platform::MovieClip*>(&_closebtn.get()); clip && clip->totalFrames() > 1)
        createHover(*clip);
    platform::Loop::current().schedule(50, this, [] { display::Hover::returnToNative(); });
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Settings::onFirstStage);
}

void Settings::onFirstStage(platform::Event& e)
{
    // Skips events aimed at a descendant, so that just the panel's own arrival uses up this
    // one-time listener.
    if (e.target() != this)
        return;
    // Has to come before toFront: the move into the overlay adds the panel to the stage again and
    // would re-enter this handler.
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &Settings::onFirstStage);
    // Subclasses meet the stage once, on the entry into the overlay that follows.
    e.stopImmediatePropagation();
    display::GpuLayer::toFront(*this);
    platform::Platform::current().stage().addEventListener(platform::KeyboardEvent::KEY_DOWN, this, &Settings::onKey,
                                                           BACK_KEY_PRIORITY);
}

void Settings::onKey(platform::KeyboardEvent& e)
{
    if (e.keyCode() != platform::Device::BACK_KEY)
        return;
    e.preventDefault();
    e.stopImmediatePropagation();
    // Comes last, because a listener of the destroy event may release the panel.
    destroy();
}

void Settings::onClose(platform::MouseEvent&) { destroy(); }

void Settings::close()
{
    _closebtn->removeEventListener(platform::MouseEvent::CLICK, this, &Settings::onClose);
    display::Hover::fixMainCursor();
    display::GpuLayer::cleanFront(*this);
    // If this listener stayed, a closed panel that is still referenced would go on swallowing the
    // Back key and dispatch destroy again.
    platform::Platform::current().stage().removeEventListener(platform::KeyboardEvent::KEY_DOWN, this,
                                                              &Settings::onKey);
}

void Settings::destroy(const platform::Class* nextSettings)
{
    // Keeps the panel alive through its own dispatch, where a listener may drop the last other
    // reference.
    platform::Ref<Settings> pin(*this);
    // Unhooks first, so a listener that opens the next panel finds this one already off the front
    // layer and deaf to the Back key.
    close();
    dispatchEvent(EngineEvent(EngineEvent::DESTROY, classValue(nextSettings)));
}

void Settings::disableButtons()
{
    // The button is held as a plain DisplayObject; a part that takes no input fails the cast and
    // is skipped.
    if (auto* button = dynamic_cast<platform::InteractiveObject*>(&_closebtn.get()))
        button->setMouseEnabled(false);
}

void Settings::enableButtons()
{
    if (auto* button = dynamic_cast<platform::InteractiveObject*>(&_closebtn.get()))
        button->setMouseEnabled(true);
}

void Settings::createReset(const platform::Class* resetWindowClass)
{
    if (!resetWindowClass)
        throw std::invalid_argument("createReset needs a window class");
    platform::Ref<platform::Object> made = resetWindowClass->construct();
    auto* window = dynamic_cast<platform::DisplayObject*>(&made.get());
    // Throws before anything is attached, and `made` releases the object on the way out.
    if (!window)
        throw std::logic_error(resetWindowClass->textForm() + " is not a display object");
    window->addEventListener(EngineEvent::DESTROY, this, &Settings::onResetDestroy);
    addChild(*window);
}

void Settings::onResetDestroy(EngineEvent& e)
{
    auto* window = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!window)
        return;
    platform::Ref<Settings> pin(*this);
    // The window pointer is not used after removeChild, which may let go of the last reference to
    // it.
    window->removeEventListener(EngineEvent::DESTROY, this, &Settings::onResetDestroy);
    if (window->parent() == this)
        removeChild(*window);
    const platform::Value& next = e.initiatingObject();
    // Any other answer, such as a null value from a cancel, just closes the window and leaves the
    // panel open.
    if (next.isString() && next.asString() == "exit") {
        close();
        // Dispatched directly, since destroy() takes a class and cannot carry the string.
        dispatchEvent(EngineEvent(EngineEvent::DESTROY, "exit"));
    }
}

} // namespace com::quorvane::ext
