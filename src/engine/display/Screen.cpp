/*
 * Gives screens their shared services: a one-time setup on first load, requests to the engine sent
 * as events, calls by method name, and reordering of children. Requests meant for the engine all
 * pass through bubbleEvent, while invokeCurrentScreen calls the view's current screen directly.
 * Reordering is put off to the loop and then applied in list order.
 */
#include "engine/display/Screen.h"

#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/EventText.h"
#include "engine/display/events/ScreenEvent.h"
#include "platform/core/Loop.h"
#include "platform/core/Trace.h"

#include <stdexcept>
#include <string>

namespace com::quorvane::display {

using events::EngineEvent;
using events::ScreenEvent;

PLATFORM_DEFINE_CLASS(Screen, "com.quorvane.display::Screen", utils::GraphicsDesignExtension::staticClass())

Screen::Screen(const platform::Class* graphicsClass) : GraphicsDesignExtension(graphicsClass)
{
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &Screen::onFirstLoad);
}

Screen::Screen(const platform::Value& graphicsClass)
    : Screen(graphicsClass.isClass() ? &graphicsClass.asClass() : nullptr)
{}

void Screen::onFirstLoad(platform::Event&)
{
    // Removed at once, so later loads of the same screen neither measure it nor send CREATE again.
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &Screen::onFirstLoad);
    // Measured before CREATE goes out, so its listeners find the size set; a size that was set
    // earlier is kept.
    if (!_originalSize)
        _originalSize = platform::Point{width(), height()};
    dispatchEvent(ScreenEvent(ScreenEvent::CREATE, _screenClass, this));
}

void Screen::disableEngine(bool useHandCursor)
{
    EngineEvent e(EngineEvent::DISABLE_ENGINE_VIEW, {}, useHandCursor);
    bubbleEvent(e);
}

void Screen::enableEngine()
{
    EngineEvent e(EngineEvent::ENABLE_ENGINE_VIEW);
    bubbleEvent(e);
}

void Screen::bubbleEvent(platform::Event& e) { dispatchEvent(e); }

platform::Value Screen::invokeCurrentScreen(std::string_view func, platform::Array args)
{
    Screen* main = View::currentScreen();
    if (!main)
        throw std::logic_error("there is no main screen to call '" + std::string(func) + "' on");
    return platform::invokeMethod(*main, func, args);
}

void Screen::invokeAnotherScreen(const platform::Class& screen, std::string_view func, platform::Array args,
                                 const platform::Class* overrideGraphics)
{
    platform::trace("Screen.invokeAnotherScreen " + events::fieldText(_screenClass) + " " + screen.textForm() +
                    " isPopup:" + (isPopup() ? "true" : "false"));
    platform::Record call;
    call["initiator"] = _screenClass ? platform::Value(*_screenClass) : platform::Value(nullptr);
    call["isPopup"] = isPopup();
    call["screen"] = platform::Value(screen);
    call["func"] = platform::Value(func);
    call["args"] = platform::Value(std::move(args));
    // The key is present only when there is an override, unlike "initiator", which is always there
    // and may be null.
    if (overrideGraphics)
        call["graphics"] = platform::Value(*overrideGraphics);
    EngineEvent e(EngineEvent::INVOKE, platform::Value(std::move(call)));
    bubbleEvent(e);
}

void Screen::zIndexReorder(std::initializer_list<ReorderList> lists)
{
    // The lists are temporaries of the call, so their weak references are copied for the deferred
    // pass. A wrapper destroyed in the meantime is then skipped.
    std::vector<platform::Weak<utils::GraphicsDesignExtension>> all;
    for (const ReorderList& list : lists)
        all.insert(all.end(), list.items().begin(), list.items().end());
    platform::Loop::current().schedule(0, this, [this, all = std::move(all)] { reorder(all); });
}

void Screen::reorder(const std::vector<platform::Weak<utils::GraphicsDesignExtension>>& wrappers)
{
    for (const auto& weak : wrappers) {
        utils::GraphicsDesignExtension* w = weak.get();
        // An index of 0 or below leaves the wrapper where it stands.
        if (!w || w->zIndex() < 1)
            continue;
        auto count = static_cast<int32_t>(numChildren());
        // The index is cut to the last place and written back to the wrapper: with 5 children, 7
        // becomes 4.
        if (w->zIndex() >= count)
            w->setZIndex(count - 1);
        platform::trace("zOrder " + toString() + " " + events::fieldText(w->graphicsDesignClass()) + " " +
                        std::to_string(w->zIndex()) + " " + std::to_string(count));
        // Moves happen one by one, so a later wrapper can shift an earlier one; of two with the
        // same index, the later ends up on it.
        setChildIndex(*w, static_cast<std::size_t>(w->zIndex()));
    }
}

} // namespace com::quorvane::display
