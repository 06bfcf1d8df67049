/*
 * Places a panel midway down the screen, in the coordinates of the scaled view.
 */
#include "game/screens/PanelPlacing.h"

#include "engine/display/Engine.h"
#include "engine/display/View.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

namespace Runequay::screens {

using com::quorvane::display::Engine;
using com::quorvane::display::View;

void centreVertically(platform::DisplayObject& panel)
{
    platform::Stage* stage = panel.stage();
    if (!stage)
        return;
    double screenHeight = Engine::getScreenSize(*stage).y;
    double ry = View::resizeViewRatio().y;
    // With H 1000, h 400 and ry 2: (1000 - 200) / 2 * 2 = 800.
    panel.setY((screenHeight - panel.height() / ry) / 2 * ry);
}

} // namespace Runequay::screens
