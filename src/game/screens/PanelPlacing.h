#pragma once
// How the full-screen panels inside the HUD sit on the screen: the HUD undoes the view's scaling,
// so a panel centres itself on the screen's height.

namespace platform {
class DisplayObject;
}

namespace Runequay::screens {

/// y = (H - h / ry) / 2 * ry: H the screen's height, h the panel's, ry the view's vertical ratio.
void centreVertically(platform::DisplayObject& panel);

} // namespace Runequay::screens
