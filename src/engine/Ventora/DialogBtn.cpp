/*
 * Builds an option button from a graphics class, centres its text on the 'bg' clip and turns a
 * click into a DialogEvent carrying the option. The graphics class, sizing, flow and hover come
 * from one settings state shared by the buttons. The constructor ends in rest() or resize(); for
 * graphics with frames, rest() and onOver() then take turns, each centring the text again after
 * its frame change. Clicks are reported once addListeners() has run, and destroy() takes that
 * listener and the language binding away again.
 */
#include "engine/Ventora/DialogBtn.h"

#include "engine/Ventora/Dialog.h"
#include "engine/Ventora/events/DialogEvent.h"
#include "engine/display/Hover.h"
#include "engine/display/TextExtend.h"
#include "engine/lexora/LangController.h"
#include "platform/core/Trace.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/runtime/Platform.h"

namespace com::quorvane::Ventora {

using lexora::LangController;

PLATFORM_DEFINE_CLASS(DialogBtn, "com.quorvane.Ventora::DialogBtn", utils::GraphicsDesignExtension::staticClass())

namespace {

// The constructor reads the graphics class, while resize() reads autoResize on each call, so a
// change to it reaches existing buttons at their next hover. The buttons do not use flowV
// themselves; the dialog layout picks a row or a column by it.
struct DialogBtnState {
    const platform::Class* graphicsClass = nullptr;
    bool autoResize = false;
    std::string flowH;
    std::string flowV;
    const platform::Class* hover = nullptr;
};

DialogBtnState& state() { return platform::Platform::current().state<DialogBtnState>(); }

const platform::Class* chosenClass(const platform::Class* overrideGraphicsClass)
{
    // The button's own class wins over the shared one. With neither, null still goes on to the
    // base constructor after the trace.
    const platform::Class* c = overrideGraphicsClass ? overrideGraphicsClass : state().graphicsClass;
    if (!c)
        platform::trace("!No graphics class defined for dialogs!");
    return c;
}

void applyLangSettings(display::TextExtend& txt)
{
    txt.setEmbedFonts(LangController::embedFonts());
    if (auto direction = LangController::direction())
        txt.setDirection(*direction);
}

} // namespace

DialogBtn::DialogBtn(std::string_view txt, platform::Value optionID, const platform::Class* overrideGraphicsClass,
                     std::optional<bool> rawTxt)
    : GraphicsDesignExtension(chosenClass(overrideGraphicsClass)), _optionID(std::move(optionID))
{
    if (!txt.empty()) {
        _txt = platform::make<display::TextExtend>(getInner("txt"));
        // Must be read before auto-sizing is switched on, because the centred case below puts this
        // height back.
        double designedHeight = _txt->height();
        _txt->setAutoSize("left");
        _txt->setMultiline(true);
        _txt->setWordWrap(false);
        bool raw = rawTxt ? *rawTxt : Dialog::rawTxt();
        std::string text(txt);
        // Text that is not raw is a language key. It is kept so that updateLang() can set the
        // field from it again, and the binding is made only in this case.
        if (!raw) {
            LangController::bind(this, &DialogBtn::updateLang, false);
            _txtKey = text;
            text = LangController::getString(text);
        }
        applyLangSettings(*_txt);
        LangController::setTextDirect(*_txt->txt(), text, true);
        // A centred text on a background that does not grow gets its designed height back instead
        // of the height of its content.
        if (state().flowH == CENTER && !state().autoResize) {
            _txt->setAutoSize("none");
            _txt->setHeight(designedHeight);
            resize();
        }
    }
    setButtonMode(true);
    setMouseChildren(false);
    if (state().hover)
        display::Hover::bind(*this, state().hover);
    // rest() calls resize() itself, so both branches leave the text centred; graphics without
    // frames get no over and out listeners.
    if (isMC())
        rest();
    else
        resize();
}

DialogBtn::~DialogBtn() = default;

DialogBtn::Record DialogBtn::create(std::string txt, platform::Value optionID,
                                    const platform::Class* overrideGraphicsClass, bool rawTxt)
{
    return Record{std::move(txt), std::move(optionID), overrideGraphicsClass, rawTxt};
}

void DialogBtn::init(const platform::Class* dialogBtnGraphicsClass, bool autoResize, std::string_view flowH,
                     std::string_view flowV)
{
    state().graphicsClass = dialogBtnGraphicsClass;
    setAutoResize(autoResize);
    setFlow(flowH, flowV);
}

void DialogBtn::setAutoResize(bool autoResize) { state().autoResize = autoResize; }
void DialogBtn::setFlowH(std::string_view flowH) { state().flowH = std::string(flowH); }
void DialogBtn::setFlowV(std::string_view flowV) { state().flowV = std::string(flowV); }

void DialogBtn::setFlow(std::string_view flowH, std::string_view flowV)
{
    setFlowH(flowH);
    setFlowV(flowV);
}

void DialogBtn::setHover(const platform::Class* hover) { state().hover = hover; }
const std::string& DialogBtn::flowH() { return state().flowH; }
const std::string& DialogBtn::flowV() { return state().flowV; }
bool DialogBtn::autoResize() { return state().autoResize; }
const platform::Class* DialogBtn::graphicsClass() { return state().graphicsClass; }

void DialogBtn::addListeners() { addEventListener(platform::MouseEvent::CLICK, this, &DialogBtn::onClick); }

void DialogBtn::updateLoc(const platform::Point& loc)
{
    // The qualified calls use the base setters directly, passing by any override in the classes
    // between.
    DisplayObject::setX(loc.x);
    DisplayObject::setY(loc.y);
}

void DialogBtn::destroy()
{
    removeEventListener(platform::MouseEvent::CLICK, this, &DialogBtn::onClick);
    LangController::unbind(this, &DialogBtn::updateLang);
    if (state().hover)
        display::Hover::unbind(*this);
}

void DialogBtn::resize()
{
    if (!_txt)
        return;
    auto* bg = dynamic_cast<platform::MovieClip*>(getInner("bg"));
    if (!bg)
        throw std::logic_error("The part 'bg' of a dialog button is not a clip");
    // With autoResize a text of 80 by 20 gives a background of 90 by 30, and the text lands at 45
    // - 40 = 5 and 15 - 10 = 5. The background must be sized first, since the centring reads it
    // back.
    if (state().autoResize) {
        bg->setWidth(_txt->width() + MARGINS);
        bg->setHeight(_txt->height() + MARGINS);
    }
    _txt->setX((static_cast<int>(bg->width()) >> 1) - (static_cast<int>(_txt->width()) >> 1));
    _txt->setY((static_cast<int>(bg->height()) >> 1) - (static_cast<int>(_txt->height()) >> 1));
}

void DialogBtn::updateLang()
{
    if (!_txt || !_txtKey)
        return;
    applyLangSettings(*_txt);
    LangController::setTextDirect(*_txt->txt(), *_txtKey);
}

void DialogBtn::onClick(platform::MouseEvent&)
{
    events::DialogEvent e(events::DialogEvent::CLICK, nullptr, _optionID);
    dispatchEvent(e);
}

void DialogBtn::onOver(platform::MouseEvent&)
{
    // Over and out listeners replace each other, so just one of the two is waiting at a time and
    // repeated over events do not restart the frame.
    removeEventListener(platform::MouseEvent::MOUSE_OVER, this, &DialogBtn::onOver);
    stopAtFrame(2);
    resize();
    addEventListener(platform::MouseEvent::MOUSE_OUT, this, &DialogBtn::onOut);
}

void DialogBtn::onOut(platform::MouseEvent&) { rest(); }

void DialogBtn::rest()
{
    removeEventListener(platform::MouseEvent::MOUSE_OUT, this, &DialogBtn::onOut);
    stopAtFrame(1);
    resize();
    addEventListener(platform::MouseEvent::MOUSE_OVER, this, &DialogBtn::onOver);
}

} // namespace com::quorvane::Ventora
