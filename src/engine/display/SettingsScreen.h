/*
 * Gives a kind of GameScreen its own platform class; both constructors hand the graphic on
 * unchanged and add no behaviour.
 */
#pragma once
// The base of full-screen panels.

#include "engine/display/GameScreen.h"

namespace com::quorvane::display {

class SettingsScreen : public GameScreen {
    PLATFORM_CLASS()
public:
    explicit SettingsScreen(const platform::Class* graphicsClass = nullptr) : GameScreen(graphicsClass) {}
    explicit SettingsScreen(const platform::Value& graphicsClass) : GameScreen(graphicsClass) {}
};

} // namespace com::quorvane::display
