/*
 * Steps a multi-frame graphic through its languages, with the current frame as the key into the
 * choices. The constructor lines the frame up with the table LangController has installed; each
 * click then advances the frame, installs its choice and dispatches CHOSEN. The latest chooser is
 * remembered weakly per platform, so instance and bumpDepth work without keeping it alive.
 */
#include "engine/lexora/LangSwitcher.h"

#include "engine/display/Hover.h"
#include "engine/lexora/LangController.h"
#include "engine/lexora/events/LangEvent.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>

namespace com::quorvane::lexora {

const platform::Class& LangSwitcher::staticClass()
{
    // Built with its choices, never by class alone.
    static const platform::Class c("com.quorvane.lexora::LangSwitcher", &GraphicsDesignExtension::staticClass());
    return c;
}

namespace {

struct SwitcherState {
    platform::Weak<LangSwitcher> instance;
};

SwitcherState& state() { return platform::Platform::current().state<SwitcherState>(); }

} // namespace

LangSwitcher::LangSwitcher(const platform::Class* graphicsClass, Choices choices)
    : GraphicsDesignExtension(graphicsClass), _choices(std::move(choices))
{
    state().instance = platform::Weak<LangSwitcher>(this);
    // Without a table, or with one that no choice names, the graphic stays on the frame it had.
    // The map is ordered, so if two frames share a language the lower one is shown.
    if (const platform::Class* installed = LangController::currentLang())
        for (const auto& [frame, choice] : _choices)
            if (choice.lang == installed) {
                stopAtFrame(static_cast<int>(frame));
                break;
            }
    setButtonMode(true);
    setUseHandCursor(true);
    // Clicks on inner parts then count as clicks on the chooser itself.
    setMouseChildren(false);
    addEventListener(platform::MouseEvent::CLICK, this, &LangSwitcher::onClick);
}

LangSwitcher::Choice LangSwitcher::createChoice(const platform::Class* lang, bool deviceFont, unsigned dialogsSlice,
                                                std::string direction, std::string font)
{
    return {lang, deviceFont, dialogsSlice, std::move(direction), std::move(font)};
}

LangSwitcher* LangSwitcher::instance() { return state().instance.get(); }

void LangSwitcher::bumpDepth()
{
    LangSwitcher* chooser = instance();
    platform::DisplayObjectContainer* parent = chooser ? chooser->parent() : nullptr;
    // Child indexes start at 0, so with four children the top place is 3.
    if (parent)
        parent->setChildIndex(*chooser, parent->numChildren() - 1);
}

void LangSwitcher::destroy()
{
    removeEventListener(platform::MouseEvent::CLICK, this, &LangSwitcher::onClick);
    // A newer chooser may have taken the place already, and destroying the older one must not
    // forget it.
    if (instance() == this)
        state().instance = {};
}

void LangSwitcher::onClick(platform::MouseEvent&)
{
    // Wraps round: with three frames the clicks go 1, 2, 3 and back to 1.
    if (currentFrame() == totalFrames())
        stopAtFrame(1);
    else
        nextFrame();
    auto found = _choices.find(currentFrame());
    if (found == _choices.end() || !found->second.lang)
        throw std::logic_error("The language chooser " + toString() + " has no language for frame " +
                               std::to_string(currentFrame()));
    const Choice choice = found->second;
    // Installed before the event goes out, so listeners to CHOSEN already read the new table and
    // the bound functions have run.
    LangController::setLang(choice.lang, choice.deviceFont, choice.dialogsSlice, choice.direction, choice.font);
    dispatchEvent(events::LangEvent(events::LangEvent::CHOSEN, choice.lang, choice.deviceFont, choice.dialogsSlice,
                                    choice.direction, choice.font));
    display::Hover::returnToNative();
}

} // namespace com::quorvane::lexora
