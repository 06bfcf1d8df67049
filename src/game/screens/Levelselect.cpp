/*
 * Fixes the shared level grid to this game's graphics and measures.
 */
#include "game/screens/Levelselect.h"

#include "engine/utils/Utils.h"

namespace Runequay {

using com::quorvane::utils::Utils;

PLATFORM_DEFINE_CLASS(Levelselect, "Runequay::Levelselect", LevelselectBase::staticClass())

namespace {

constexpr unsigned LEVELS_A_PAGE = 12;
constexpr unsigned LEVELS_A_ROW = 4;
constexpr platform::Point FIRST_BUTTON{376.95, 233.5};
// From the first button, the fourth column lies at x = 376.95 + 3 * 141.55 = 801.6 and the third
// row at y = 494.4.
constexpr platform::Point STEP{141.55, 130.45};

} // namespace

Levelselect::Levelselect()
    : LevelselectBase(&Utils::stringToClass("Levelselect_GD"), &Utils::stringToClass("Levelbtn_GD"), LEVELS_A_PAGE,
                      FIRST_BUTTON, STEP, LEVELS_A_ROW)
{}

} // namespace Runequay
