/*
 * Runs a four-key digit popup from opening to solution. The code is checked while the base is
 * being built, then CREATE adds the hint button and starts listening for DONE. DONE closes the
 * popup and calls `solvedB` by name on the current screen. DESTROY drops whatever listeners are
 * left, whichever stage the popup had reached.
 */
#include "game/kinds/DigitCoder.h"

#include "game/hint/SimpleHintSystem.h"

#include "engine/Ventora/events/HelperEvent.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"

#include <stdexcept>

namespace Runequay {

using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::Ventora::events::HelperEvent;
using com::quorvane::Ventora::helpers::Code;

namespace {

const Code::Mapping& digits()
{
    static const Code::Mapping d{"0", "1", "2", "3"};
    return d;
}

Code::Settings settings(std::string code)
{
    // The keys type only 0 to 3, so any other code could never be entered: "2031" passes, while
    // "2041" and "203" throw before the popup exists.
    if (code.size() != 4 || code.find_first_not_of("0123") != std::string::npos)
        throw std::invalid_argument("A digit coder's code is four digits of 0 to 3, not '" + code + "'");
    return Code::createCoderSettings(digits(), std::move(code));
}

} // namespace

DigitCoder::DigitCoder(const platform::Class* graphicsClass, std::string code)
    : CoderNew(graphicsClass, com::quorvane::utils::SoundKey("punews_GD_buttons"), settings(std::move(code)))
{
    addEventListener(EngineEvent::DESTROY, this, &DigitCoder::onDestroy);
    addEventListener(ScreenEvent::CREATE, this, &DigitCoder::onCreate);
}

void DigitCoder::onCreate(ScreenEvent&)
{
    removeEventListener(ScreenEvent::CREATE, this, &DigitCoder::onCreate);
    SimpleHintSystem::createHintButton(*this);
    addEventListener(HelperEvent::DONE, this, &DigitCoder::onDone);
}

void DigitCoder::onDone(HelperEvent&)
{
    // Removed first, so that one popup reports its solution at most once.
    removeEventListener(HelperEvent::DONE, this, &DigitCoder::onDone);
    closePopup();
    invokeCurrentScreen("solvedB");
}

void DigitCoder::onDestroy(EngineEvent&)
{
    removeEventListener(EngineEvent::DESTROY, this, &DigitCoder::onDestroy);
    // A popup destroyed before it was created or solved still has these listeners.
    removeEventListener(ScreenEvent::CREATE, this, &DigitCoder::onCreate);
    removeEventListener(HelperEvent::DONE, this, &DigitCoder::onDone);
    SimpleHintSystem::removeHintButton(*this);
}

PLATFORM_DEFINE_CLASS(DigitCoder, "Runequay::DigitCoder", com::quorvane::Ventora::helpers::CoderNew::staticClass())

} // namespace Runequay
