#pragma once
// How the full-screen panels inside the HUD sit on the screen, and how their buttons answer a
// finger: the HUD undoes the view's scaling, so a panel centres itself on the screen's height.

namespace platform {
class DisplayObject;
}

namespace Runequay::screens {

/// y = (H - h / ry) / 2 * ry: H the screen's height, h the panel's, ry the view's vertical ratio.
void centreVertically(platform::DisplayObject& panel);

/// Darkens the button while a finger is down on it, until the finger lifts anywhere.
void pressLook(platform::DisplayObject& button);
/// Undoes pressLook: a button that is off does not answer a finger.
void stopPressLook(platform::DisplayObject& button);

} // namespace Runequay::screens
