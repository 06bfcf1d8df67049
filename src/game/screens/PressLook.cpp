#include "game/screens/PressLook.h"

#include "platform/display/Canvas.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace Runequay::screens {

namespace {

constexpr double PRESSED_SHADE = 0.78;
// The button owns both listeners; the tags let it take back its own and no one else's.
constexpr int PRESS_TAG = 0x70726573;
constexpr int RELEASE_TAG = PRESS_TAG + 1;

void lift(platform::DisplayObject& button, platform::Stage& stage)
{
    button.setColorTransform({});
    stage.removeEventListener(platform::MouseEvent::MOUSE_UP, &button, RELEASE_TAG);
}

} // namespace

void pressLook(platform::DisplayObject& button)
{
    button.removeEventListener(platform::MouseEvent::MOUSE_DOWN, &button, PRESS_TAG);
    button.addEventListener(
        platform::MouseEvent::MOUSE_DOWN, &button,
        [&button](platform::Event&) {
            platform::Stage* stage = button.stage();
            if (!stage)
                return;
            platform::ColorTransform shade;
            shade.redMultiplier = shade.greenMultiplier = shade.blueMultiplier = PRESSED_SHADE;
            button.setColorTransform(shade);
            // The release may come over another object, or over none: the stage hears it either way.
            stage->removeEventListener(platform::MouseEvent::MOUSE_UP, &button, RELEASE_TAG);
            stage->addEventListener(
                platform::MouseEvent::MOUSE_UP, &button, [&button, stage](platform::Event&) { lift(button, *stage); },
                RELEASE_TAG);
        },
        PRESS_TAG);
}

void stopPressLook(platform::DisplayObject& button)
{
    button.removeEventListener(platform::MouseEvent::MOUSE_DOWN, &button, PRESS_TAG);
    if (platform::Stage* stage = button.stage())
        lift(button, *stage);
    else
        button.setColorTransform({});
}

} // namespace Runequay::screens
