/*
 * Wraps a graphic built from a given class and gives access to its timeline, named children, hover
 * frames and saved stacking position. The constructor records the class's base as the graphic's
 * type and adds the graphic as a child. Timeline calls go through clip(), which throws when there
 * are no frames to drive. Hover alternates between two listeners: rest() waits for the pointer to
 * enter, onHoverOver() for it to leave.
 */
#include "engine/utils/GraphicsDesignExtension.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"

#include <stdexcept>
#include <string>

namespace com::quorvane::utils {

using platform::Class;
using platform::MovieClip;

const Class& GraphicsDesignExtension::staticClass()
{
    static Class c("com.quorvane.utils::GraphicsDesignExtension", &platform::Sprite::staticClass(),
                   platform::factoryFor<GraphicsDesignExtension>());
    // The static flag makes the methods register once, on the first call, after `c` has been
    // built. Both entries call virtual functions, so a subclass's override runs when they are
    // invoked by name.
    static const bool methods = [] {
        c.addMethod("getSavedState", [](platform::Object& self, std::span<const platform::Value>) {
            return platform::Value(dynamic_cast<GraphicsDesignExtension&>(self).getSavedState());
        });
        c.addMethod("loadSavedState", [](platform::Object& self, std::span<const platform::Value> args) {
            // A missing argument or one that is not a record becomes this empty record, which the
            // base loadSavedState() takes as no change. It is declared outside the conditional so
            // that `data` can refer to it until the call ends.
            platform::Record empty;
            const platform::Record& data = !args.empty() && args[0].isRecord() ? args[0].asRecord() : empty;
            dynamic_cast<GraphicsDesignExtension&>(self).loadSavedState(data);
            return platform::Value();
        });
        return true;
    }();
    (void)methods;
    return c;
}

const Class& GraphicsDesignExtension::MC() { return MovieClip::staticClass(); }

const Class& GraphicsDesignExtension::SPRITE() { return platform::Sprite::staticClass(); }

// Without a class the wrapper stays empty: the type remains Sprite and the graphic null, so
// innerExist() gives false while getInner() and the timeline calls throw.
GraphicsDesignExtension::GraphicsDesignExtension(const Class* graphicsDesignClass)
    : _class(graphicsDesignClass), _type(&SPRITE())
{
    if (!_class)
        return;
    if (_class->base())
        _type = _class->base();
    platform::Ref<platform::Object> made = _class->construct();
    auto* sprite = dynamic_cast<platform::Sprite*>(made.operator->());
    if (!sprite)
        throw std::logic_error(_class->textForm() + " does not make a sprite");
    // The member takes its own reference before the local `made` goes out of scope.
    _graphic = sprite;
    addChild(*sprite);
}

// Any value that is not a class leads to the empty wrapper rather than to an error.
GraphicsDesignExtension::GraphicsDesignExtension(const platform::Value& graphicsDesignClass)
    : GraphicsDesignExtension(graphicsDesignClass.isClass() ? &graphicsDesignClass.asClass() : nullptr)
{}

// Gives the graphic as a clip, or throws with the name of the operation that was tried. Both tests
// matter: the recorded type may be plain Sprite, and the graphic may be null or no MovieClip.
MovieClip& GraphicsDesignExtension::clip(std::string_view operation) const
{
    auto* mc = dynamic_cast<MovieClip*>(_graphic.get());
    if (_type == &SPRITE() || !mc)
        throw std::logic_error(objectClass().textForm() + " is of type " + _type->textForm() + ", '" +
                               std::string(operation) + "' is function/property of " + MC().textForm());
    return *mc;
}

void GraphicsDesignExtension::stop() { clip("stop").stop(); }

void GraphicsDesignExtension::play() { clip("play").play(); }

void GraphicsDesignExtension::nextFrame() { clip("nextFrame").nextFrame(); }

void GraphicsDesignExtension::stopAtFrame(int frame) { clip("stopAtFrame").gotoAndStop(frame); }

void GraphicsDesignExtension::stopAtFrame(std::string_view label) { clip("stopAtFrame").gotoAndStop(label); }

void GraphicsDesignExtension::playFromFrame(int frame) { clip("playFromFrame").gotoAndPlay(frame); }

void GraphicsDesignExtension::playFromFrame(std::string_view label) { clip("playFromFrame").gotoAndPlay(label); }

unsigned GraphicsDesignExtension::currentFrame() const
{
    return static_cast<unsigned>(clip("currentFrame").currentFrame());
}

unsigned GraphicsDesignExtension::totalFrames() const
{
    return static_cast<unsigned>(clip("totalFrames").totalFrames());
}

bool GraphicsDesignExtension::innerExist(std::string_view name) const
{
    return _graphic && _graphic->getChildByName(name);
}

platform::DisplayObject* GraphicsDesignExtension::getInner(std::string_view name, bool weakCheck,
                                                           std::optional<bool> forceButtonBehaviour)
{
    if (!_graphic)
        throw std::logic_error(objectClass().textForm() + " has no graphicsDesign");
    platform::DisplayObject* child = _graphic->getChildByName(name);
    // An absent option leaves the part's input flags as they are. True on a sprite turns button
    // mode on and its children's mouse input off, so clicks land on the sprite itself; false does
    // the reverse. A SimpleButton has just its hand cursor switched.
    if (child && forceButtonBehaviour) {
        if (auto* sprite = dynamic_cast<platform::Sprite*>(child)) {
            sprite->setButtonMode(*forceButtonBehaviour);
            sprite->setMouseChildren(!*forceButtonBehaviour);
        } else if (auto* button = dynamic_cast<platform::SimpleButton*>(child)) {
            button->setUseHandCursor(*forceButtonBehaviour);
        }
    }
    // With `weakCheck` a missing part is returned as null, so such callers must test the result.
    if (!child && !weakCheck)
        throw std::logic_error("There is no clip with instance name '" + std::string(name) + "' inside '" +
                               _graphic->toString() + "' (re-publish the art document to add it)");
    return child;
}

// Puts the clip in its resting state and arms the next roll-over. The roll-out listener comes off
// first, so the two are not attached together.
void GraphicsDesignExtension::rest(MovieClip& obj)
{
    obj.removeEventListener(platform::MouseEvent::ROLL_OUT, this, &GraphicsDesignExtension::onHoverOut);
    obj.gotoAndStop(1);
    if (_hoverUpdate)
        _hoverUpdate();
    obj.addEventListener(platform::MouseEvent::ROLL_OVER, this, &GraphicsDesignExtension::onHoverOver);
}

void GraphicsDesignExtension::createHover(MovieClip& obj, std::function<void()> hoverUpdateFunc)
{
    // Runs before the new callback is stored, so a callback from an earlier createHover() is the
    // one called here, and the new one first runs at the next roll-over. Storing it replaces the
    // callback for all clips hovered through this wrapper.
    rest(obj);
    _hoverUpdate = std::move(hoverUpdateFunc);
}

void GraphicsDesignExtension::removeHover(MovieClip& obj)
{
    // Either listener may be attached, depending on whether the pointer is over the clip, so both
    // are removed. The clip stays on its present frame.
    obj.removeEventListener(platform::MouseEvent::ROLL_OVER, this, &GraphicsDesignExtension::onHoverOver);
    obj.removeEventListener(platform::MouseEvent::ROLL_OUT, this, &GraphicsDesignExtension::onHoverOut);
}

void GraphicsDesignExtension::onHoverOver(platform::MouseEvent& e)
{
    // The current target is the clip that carries the listener, which lets one handler serve
    // several clips.
    auto* obj = dynamic_cast<MovieClip*>(e.currentTarget());
    if (!obj)
        return;
    obj->removeEventListener(platform::MouseEvent::ROLL_OVER, this, &GraphicsDesignExtension::onHoverOver);
    obj->gotoAndStop(2);
    if (_hoverUpdate)
        _hoverUpdate();
    obj->addEventListener(platform::MouseEvent::ROLL_OUT, this, &GraphicsDesignExtension::onHoverOut);
}

void GraphicsDesignExtension::onHoverOut(platform::MouseEvent& e)
{
    if (auto* obj = dynamic_cast<MovieClip*>(e.currentTarget()))
        rest(*obj);
}

void GraphicsDesignExtension::setMouseEnabled(bool enabled)
{
    // The qualified name calls the base version; an unqualified call would recurse into this
    // method.
    Sprite::setMouseEnabled(enabled);
    if (_graphic)
        _graphic->setMouseEnabled(enabled);
}

platform::Record GraphicsDesignExtension::getSavedState() const
{
    // Without a parent there is no child index, and the record is returned without "zIndex".
    platform::Record r;
    if (auto* p = parent())
        r["zIndex"] = static_cast<int>(p->getChildIndex(*this));
    return r;
}

void GraphicsDesignExtension::loadSavedState(const platform::Record& data)
{
    const platform::Value* z = data.find("zIndex");
    // An absent, non-numeric or zero value keeps the present `_zIndex`. On a new object a saved 3
    // gives 3, while a saved 0 leaves -1. The value is only stored here; the display list is not
    // reordered.
    if (z && z->isNumber() && z->asNumber() != 0)
        _zIndex = static_cast<int32_t>(z->asNumber());
}

} // namespace com::quorvane::utils
