/*
 * Builds a clickable sprite with its bitmap shifted back by half its size, and keeps the sprite's
 * rotation in step with a count of quarter turns.
 */
#include "engine/SquareRotationMinigame/Part.h"

#include "platform/display/Bitmap.h"

namespace com::quorvane::SquareRotationMinigame {

PLATFORM_DEFINE_CLASS(Part, "com.quorvane.SquareRotationMinigame::Part", platform::Sprite::staticClass())

namespace {
constexpr unsigned QUARTERS = 4;
constexpr double QUARTER_DEGREES = 90;
} // namespace

Part::Part(platform::Ref<platform::BitmapData> graphics)
{
    auto picture = platform::make<platform::Bitmap>(platform::RefPtr<platform::BitmapData>(graphics));
    picture->setX(-graphics->width() / 2.0);
    picture->setY(-graphics->height() / 2.0);
    addChild(*picture);
    setButtonMode(true);
}

void Part::setTurn(unsigned quarters)
{
    // Wraps at four: a piece at 3 asked for 4 goes back to 0 and upright, while 2 gives 180
    // degrees.
    _turn = quarters % QUARTERS;
    setRotation(_turn * QUARTER_DEGREES);
}

} // namespace com::quorvane::SquareRotationMinigame
