/*
 * Defines SettingsScreen's platform class, with GameScreen's as its parent.
 */
#include "engine/display/SettingsScreen.h"

namespace com::quorvane::display {

PLATFORM_DEFINE_CLASS(SettingsScreen, "com.quorvane.display::SettingsScreen", GameScreen::staticClass())

} // namespace com::quorvane::display
