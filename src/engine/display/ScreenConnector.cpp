/*
 * Builds a hotspot from a graphic and its settings, and turns a click into a SWITCH_SCREEN event
 * that carries the target class and the optional animation. Construction applies the settings
 * first, then hides the connector, and addListeners shows it again if it is enabled. addInput and
 * removeInput are the shared pair behind showing, pausing, resuming and reloading. The rollover is
 * a two-step cycle in which onOver and onOut each swap their own listener for the other's. Saved
 * state is read back on top of an already constructed connector.
 */
#include "engine/display/ScreenConnector.h"

#include "engine/display/Hover.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "platform/display/MouseEvent.h"

#include <cmath>

namespace com::quorvane::display {

using events::ScreenEvent;
using platform::MouseEvent;
using platform::Value;
using utils::Utils;

const platform::Class& ScreenConnector::staticClass()
{
    // Built by screens from their arguments; there is no construction by class alone.
    static const platform::Class c("com.quorvane.display::ScreenConnector",
                                   &utils::GraphicsDesignExtension::staticClass());
    return c;
}

ScreenConnector::ScreenConnector(const platform::Class* connectorGraphics, const platform::Class* connecteeScreen,
                                 std::optional<platform::Point> loc, bool enabled,
                                 std::optional<ScreenConnectorParams> params, std::optional<AnimObject> preAnim)
    : GraphicsDesignExtension(connectorGraphics), _connecteeScreen(connecteeScreen)
{
    platform::Point at = loc.value_or(DEFAULT_LOC);
    setX(at.x);
    setY(at.y);
    if (params)
        applyParams(*params);
    // Both this flag and the hover class set by applyParams must be in place before addListeners
    // runs at the end, as it reads them to decide what to attach.
    _enabled = enabled;
    _preAnim = std::move(preAnim);
    // The mere presence of a frame counts, so frame 0 turns the rollover on without choosing a
    // frame; the stop below then keeps a movie clip from playing on.
    _rollover = params && params->frame.has_value();
    // Hiding comes after applyParams, so params.visible does not decide the outcome here: an
    // enabled connector is shown by addListeners, a disabled one stays hidden.
    setVisible(false);
    setMouseChildren(false);
    if (_rollover && isMC())
        stop();
    addListeners();
}

ScreenConnector::Setup ScreenConnector::create(const platform::Class* connectorGraphics,
                                               const platform::Class* connecteeScreen, bool enabled,
                                               std::optional<platform::Point> loc, std::optional<AnimObject> preAnim,
                                               std::optional<ScreenConnectorParams> params)
{
    return {connectorGraphics, connecteeScreen, enabled, loc, std::move(preAnim), std::move(params)};
}

// Judges by the first child alone: it must sit at minus half the graphic's size. A missing or
// empty graphic counts as drawn from its corner.
bool ScreenConnector::drawnAroundCentre() const
{
    platform::Sprite* graphic = raw();
    if (!graphic || graphic->numChildren() == 0)
        return false;
    const platform::DisplayObject& first = graphic->getChildAt(0);
    // The halves are cut to whole numbers before comparing: a 101 by 50 graphic counts as centred
    // when its first child is at (-50, -25).
    auto halfWidth = static_cast<long>(graphic->width() / 2);
    auto halfHeight = static_cast<long>(graphic->height() / 2);
    return first.x() == -static_cast<double>(halfWidth) && first.y() == -static_cast<double>(halfHeight);
}

void ScreenConnector::applyParams(const ScreenConnectorParams& params)
{
    _clickSound = params.clickSound;
    _hoverSound = params.hoverSound;
    if (params.size) {
        if (params.size->x != 0)
            setWidth(params.size->x);
        if (params.size->y != 0)
            setHeight(params.size->y);
    }
    if (params.scale) {
        // A graphic drawn from its corner is moved so that a mirrored one covers the same area.
        bool centred = drawnAroundCentre();
        // The width is read after scaling, so the shift uses the final size. With x at 100, scale
        // -1 and a resulting width of 40, x becomes 140 and the mirrored graphic spans 100 to 140.
        // A zero component skips both the scale and the shift.
        if (params.scale->x != 0) {
            setScaleX(params.scale->x);
            if (!centred)
                setX(x() + width());
        }
        if (params.scale->y != 0) {
            setScaleY(params.scale->y);
            if (!centred)
                setY(y() + height());
        }
    }
    if (params.alpha)
        setAlpha(*params.alpha);
    if (params.visible)
        setVisible(*params.visible);
    if (params.frame && *params.frame != 0)
        stopAtFrame(*params.frame);
    _hover = params.hover;
}

// The frame swap needs exactly two frames, normal and hovered; a clip of another length keeps its
// rollover flag but gets no MOUSE_OVER listener.
bool ScreenConnector::hasRolloverFrames() const { return _rollover && isMC() && totalFrames() == 2; }

void ScreenConnector::addListeners()
{
    // A disabled connector is left exactly as it was, so enable() has to be followed by
    // addListeners() to show it.
    if (!_enabled)
        return;
    setButtonMode(true);
    setVisible(true);
    addInput();
}

void ScreenConnector::addInput()
{
    addEventListener(MouseEvent::CLICK, this, &ScreenConnector::onClick);
    // The choice is made when input is added, so a later change of _rollover needs the input taken
    // off and added again, as loadSavedState does.
    if (hasRolloverFrames())
        addEventListener(MouseEvent::MOUSE_OVER, this, &ScreenConnector::onOver);
    if (_hover)
        Hover::bind(*this, _hover, _hover);
}

void ScreenConnector::removeInput()
{
    removeEventListener(MouseEvent::CLICK, this, &ScreenConnector::onClick);
    removeEventListener(MouseEvent::MOUSE_OVER, this, &ScreenConnector::onOver);
    if (_hover)
        Hover::unbind(*this);
}

void ScreenConnector::resume() { addInput(); }

void ScreenConnector::pause() { removeInput(); }

ScreenConnector& ScreenConnector::enable()
{
    _enabled = true;
    return *this;
}

ScreenConnector& ScreenConnector::disable()
{
    _enabled = false;
    return *this;
}

// Leaves _enabled alone, so a later addListeners can bring the connector back; removeSelf disables
// it first to prevent that.
void ScreenConnector::destroy()
{
    setButtonMode(false);
    setVisible(false);
    removeEventListener(MouseEvent::CLICK, this, &ScreenConnector::onClick);
    if (_hover)
        Hover::unbind(*this);
}

void ScreenConnector::removeSelf()
{
    disable();
    destroy();
}

ScreenConnector& ScreenConnector::setScreen(const platform::Class* screen)
{
    _connecteeScreen = screen;
    return *this;
}

// Removing itself before adding onOut leaves one half of the pair registered at a time, so the
// hover sound plays once per entry.
void ScreenConnector::onOver(MouseEvent&)
{
    removeEventListener(MouseEvent::MOUSE_OVER, this, &ScreenConnector::onOver);
    stopAtFrame(2);
    if (_hoverSound)
        utils::QVSoundController::playSound(*_hoverSound);
    addEventListener(MouseEvent::MOUSE_OUT, this, &ScreenConnector::onOut);
}

void ScreenConnector::onOut(MouseEvent&)
{
    removeEventListener(MouseEvent::MOUSE_OUT, this, &ScreenConnector::onOut);
    stopAtFrame(1);
    addEventListener(MouseEvent::MOUSE_OVER, this, &ScreenConnector::onOver);
}

void ScreenConnector::onClick(MouseEvent&)
{
    if (_clickSound)
        utils::QVSoundController::playSound(*_clickSound);
    // Target and animation are read at click time, so setScreen and setPreAnim still count up to
    // the click. Without an animation the event carries an empty Value.
    ScreenEvent e(ScreenEvent::SWITCH_SCREEN, _connecteeScreen, nullptr, _preAnim ? _preAnim->toValue() : Value());
    dispatchEvent(e);
}

platform::Record ScreenConnector::getSavedState() const
{
    platform::Record r = GraphicsDesignExtension::getSavedState();
    platform::Record loc;
    loc["x"] = x();
    loc["y"] = y();
    r["_loc"] = Value(std::move(loc));
    // The class is stored by name, or as null when there is no target.
    r["_connecteeScreen"] = _connecteeScreen ? Value(_connecteeScreen->name()) : Value(nullptr);
    r["_enabled"] = _enabled;
    r["_preAnim"] = _preAnim ? Utils::cloneKeepClass(_preAnim->toValue()) : Value(nullptr);
    r["_rollover"] = _rollover;

    ScreenConnectorParams params;
    params.clickSound = _clickSound;
    params.hoverSound = _hoverSound;
    params.size = platform::Point{width(), height()};
    params.scale = platform::Point{scaleX(), scaleY()};
    params.alpha = alpha();
    params.visible = visible();
    params.hover = _hover;
    // A movie clip always saves a frame, even without a rollover. Construction from these params
    // would then switch the rollover on, which is why _rollover is saved on its own as well.
    if (isMC())
        params.frame = static_cast<int>(currentFrame());
    r["params"] = params.toValue();
    return r;
}

// Restores only the animation, place and rollover, each skipped when its entry is missing or of
// the wrong type. A mirrored corner-drawn connector saved at x 140 with width 40 would be moved to
// 180 by construction from its saved values; setting x again returns it to 140.
void ScreenConnector::loadSavedState(const platform::Record& data)
{
    GraphicsDesignExtension::loadSavedState(data);
    if (const Value* preAnim = data.find("_preAnim"); preAnim && preAnim->isRecord()) {
        // populateObjectsClasses works on the value in place, so it gets a copy and the caller's
        // record stays unchanged.
        Value copy = Utils::clone(*preAnim);
        Utils::populateObjectsClasses(copy);
        _preAnim = AnimObject::fromValue(copy);
    }
    if (const Value* loc = data.find("_loc"); loc && loc->isRecord()) {
        const Value* lx = loc->asRecord().find("x");
        const Value* ly = loc->asRecord().find("y");
        if (lx && lx->isNumber())
            setX(lx->asNumber());
        if (ly && ly->isNumber())
            setY(ly->asNumber());
    }
    if (const Value* rollover = data.find("_rollover"); rollover && rollover->isBool()) {
        // The click listener serves as the sign that input is attached, so a paused or disabled
        // connector does not become clickable by loading.
        bool listening = hasEventListener(MouseEvent::CLICK, this, &ScreenConnector::onClick);
        if (listening)
            removeInput();
        // removeInput does not cover MOUSE_OUT. Left registered, onOut would add the MOUSE_OVER
        // listener again even if the loaded rollover is off.
        removeEventListener(MouseEvent::MOUSE_OUT, this, &ScreenConnector::onOut);
        _rollover = rollover->asBool();
        if (listening)
            addInput();
    }
}

} // namespace com::quorvane::display
