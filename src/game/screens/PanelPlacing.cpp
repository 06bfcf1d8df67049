#include "game/screens/PanelPlacing.h"

#include "engine/display/Engine.h"
#include "engine/display/View.h"
#include "platform/display/Canvas.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace Runequay::screens {

using com::quorvane::display::Engine;
using com::quorvane::display::View;

namespace {

constexpr double PRESSED_SHADE = 0.78;
constexpr int PRESS_TAG = 0x70726573;
constexpr int RELEASE_TAG = PRESS_TAG + 1;

void lift(platform::DisplayObject& button, platform::Stage& stage)
{
    button.setColorTransform({});
    stage.removeEventListener(platform::MouseEvent::MOUSE_UP, &button, RELEASE_TAG);
}

} // namespace

void centreVertically(platform::DisplayObject& panel)
{
    platform::Stage* stage = panel.stage();
    if (!stage)
        return;
    double screenHeight = Engine::getScreenSize(*stage).y;
    double ry = View::resizeViewRatio().y;
    panel.setY((screenHeight - panel.height() / ry) / 2 * ry);
}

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
