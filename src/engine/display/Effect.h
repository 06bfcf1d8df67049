#pragma once
// A one-shot animation placed where an object is: it plays its graphic once, sends "destroy"
// naming that object at the last frame and leaves its parent.

#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/core/Ref.h"

namespace com::quorvane::display {

class Effect : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    /// The graphic must have frames. The caller adds the effect where it is to show.
    explicit Effect(const platform::Class* graphicsClass, platform::DisplayObject* objectEffectIsOn = nullptr);
    ~Effect() override;

private:
    void onFrame(platform::Event& e);

    platform::RefPtr<platform::DisplayObject> _objectEffectIsOn;
};

} // namespace com::quorvane::display
