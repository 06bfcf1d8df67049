/*
 * Wraps a bitmap in a clickable sprite and records the piece's home place; the bitmap is not
 * shifted, so the sprite's position is its top-left corner.
 */
#include "engine/SwitchPuzzleMinigame/Part.h"

#include "platform/display/Bitmap.h"

namespace com::quorvane::SwitchPuzzleMinigame {

PLATFORM_DEFINE_CLASS(Part, "com.quorvane.SwitchPuzzleMinigame::Part", platform::Sprite::staticClass())

Part::Part(platform::Ref<platform::BitmapData> graphics, unsigned solvedIndex) : _solvedIndex(solvedIndex)
{
    addChild(platform::make<platform::Bitmap>(platform::RefPtr<platform::BitmapData>(graphics)));
    setButtonMode(true);
}

} // namespace com::quorvane::SwitchPuzzleMinigame
