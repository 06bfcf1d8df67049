#pragma once
// The one pressed look of the game's own buttons: art of any shape shows a press the same way,
// without a drawn down frame.

namespace platform {
class DisplayObject;
}

namespace Runequay::screens {

/// Darkens the button while a finger is down on it, until the finger lifts anywhere.
void pressLook(platform::DisplayObject& button);
/// Undoes pressLook and lifts a press in progress: a button that is off does not answer a finger.
void stopPressLook(platform::DisplayObject& button);

} // namespace Runequay::screens
