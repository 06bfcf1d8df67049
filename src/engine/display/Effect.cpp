/*
 * Drives the whole effect from one ENTER_FRAME listener, added on construction and removed when
 * the last frame is seen, so no timer or caller has to stop it.
 */
#include "engine/display/Effect.h"

#include "engine/display/events/EngineEvent.h"
#include "platform/display/DisplayObjectContainer.h"

namespace com::quorvane::display {

PLATFORM_DEFINE_CLASS(Effect, "com.quorvane.display::Effect", utils::GraphicsDesignExtension::staticClass())

Effect::Effect(const platform::Class* graphicsClass, platform::DisplayObject* objectEffectIsOn)
    : GraphicsDesignExtension(graphicsClass), _objectEffectIsOn(objectEffectIsOn)
{
    // The position is copied once, so the effect stays put if the object moves later.
    if (objectEffectIsOn) {
        setX(objectEffectIsOn->x());
        setY(objectEffectIsOn->y());
    }
    addEventListener(platform::Event::ENTER_FRAME, this, &Effect::onFrame);
}

Effect::~Effect() = default;

void Effect::onFrame(platform::Event&)
{
    if (currentFrame() != totalFrames())
        return;
    // Removed before the dispatch, so the end is reported once.
    removeEventListener(platform::Event::ENTER_FRAME, this, &Effect::onFrame);
    platform::Value on = _objectEffectIsOn ? platform::Value(platform::RefPtr<platform::Object>(_objectEffectIsOn))
                                           : platform::Value(nullptr);
    dispatchEvent(events::EngineEvent(std::string(events::EngineEvent::DESTROY), on));
    // The parent is read after the dispatch, since a listener may already have taken the effect
    // off.
    if (auto* parent = this->parent())
        parent->removeChild(*this);
}

} // namespace com::quorvane::display
