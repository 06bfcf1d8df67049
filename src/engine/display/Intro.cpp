/*
 * Watches a clip frame by frame and finishes either at its last frame or on a click on the skip
 * button. Both ways meet in end(), which detaches the listeners before it announces "destroy".
 */
#include "engine/display/Intro.h"

#include "engine/display/events/EngineEvent.h"
#include "platform/display/MouseEvent.h"

#include <stdexcept>

namespace com::quorvane::display {

using events::EngineEvent;

const platform::Class& Intro::staticClass()
{
    // Concrete intros construct themselves with their graphics.
    static const platform::Class c("com.quorvane.display::Intro", &utils::GraphicsDesignExtension::staticClass());
    return c;
}

Intro::Intro(const platform::Class* graphicsClass, const platform::Class* skip, std::optional<platform::Point> loc,
             std::optional<platform::Point> scale)
    : GraphicsDesignExtension(graphicsClass)
{
    // Graphics that are themselves a clip are played directly; otherwise the inner "anim" is
    // looked up, and the cast below rejects one without frames.
    platform::DisplayObject* clip = isMC() ? static_cast<platform::DisplayObject*>(raw()) : getInner("anim");
    _anim = dynamic_cast<platform::MovieClip*>(clip);
    if (!_anim)
        throw std::logic_error("The \"anim\" of an intro must be a clip with frames");
    platform::Point s = scale.value_or(platform::Point{1, 1});
    setScaleX(s.x);
    setScaleY(s.y);
    platform::Point at = loc.value_or(platform::Point{0, 0});
    setX(at.x);
    setY(at.y);
    if (skip) {
        _skip = platform::make<GraphicsDesignExtension>(skip);
        _skip->setButtonMode(true);
        _skip->addEventListener(platform::MouseEvent::CLICK, this, &Intro::onSkip);
        addChild(*_skip);
    }
    addEventListener(platform::Event::ENTER_FRAME, this, &Intro::onFrame);
}

void Intro::onFrame(platform::Event&)
{
    // Compared on every frame: a clip of 40 frames ends the intro once it stands on frame 40, and
    // a clip of one frame at the first check.
    if (_anim->currentFrame() == _anim->totalFrames())
        end();
}

void Intro::onSkip(platform::MouseEvent&) { end(); }

void Intro::end()
{
    // Detaching comes first, so that neither a later frame nor another click can send a second
    // "destroy".
    if (_skip)
        _skip->removeEventListener(platform::MouseEvent::CLICK, this, &Intro::onSkip);
    removeEventListener(platform::Event::ENTER_FRAME, this, &Intro::onFrame);
    _anim->stop();
    dispatchEvent(EngineEvent(EngineEvent::DESTROY));
}

} // namespace com::quorvane::display
