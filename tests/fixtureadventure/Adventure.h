#pragma once
// A small adventure on the engine, played by the tests as a player would: a splash, an intro and
// a menu, then an arrival cut scene onto a wharf. On the wharf lie a rope and a hook, which tied
// together make a grapple that opens the gate to the shed; the harbour keeper talks, with a
// choice of answers; a wheel lock on the wall is mirrored in the wharf's picture; a flag switches
// the language; a harbour map leads between the places.

#include "engine/Ventora/GameBase.h"
#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/helpers/Padlock.h"
#include "engine/display/CutScene.h"
#include "engine/display/Intro.h"
#include "engine/display/NavScreen.h"
#include "engine/lexora/LangSwitcher.h"
#include "engine/utils/GraphicsDesignExtension.h"

#include <string>
#include <vector>

namespace fixtureadventure {

/// The graphics the tests look for, by class.
const platform::Class& ropeGraphic();
const platform::Class& hookGraphic();
const platform::Class& grappleGraphic();
const platform::Class& gateGraphic();
const platform::Class& keeperGraphic();
const platform::Class& lockSpotGraphic();
const platform::Class& doorGraphic();
const platform::Class& mapSignGraphic();

/// What the player has answered the keeper, in order.
std::vector<std::string>& answers();

class Wharf : public com::quorvane::Ventora::InteractiveScreen {
    PLATFORM_CLASS()
public:
    Wharf();
    [[nodiscard]] com::quorvane::lexora::LangSwitcher* flag() const noexcept { return _flag.get(); }
    /// Public for calls by name: the keeper's answer.
    void answered(const platform::Value& option);

private:
    void onCreate(platform::Event& e);
    void talk();
    void openGate();
    platform::RefPtr<com::quorvane::lexora::LangSwitcher> _flag;
};

class Shed : public com::quorvane::Ventora::InteractiveScreen {
    PLATFORM_CLASS()
public:
    Shed();

private:
    void onCreate(platform::Event& e);
};

class HarbourMap : public com::quorvane::display::NavScreen {
    PLATFORM_CLASS()
public:
    HarbourMap();
};

class Arrival : public com::quorvane::display::CutScene {
    PLATFORM_CLASS()
public:
    Arrival();
};

class Prologue : public com::quorvane::display::Intro {
    PLATFORM_CLASS()
public:
    Prologue();
};

/// The wheel lock on the wharf's wall; its wheels show on the wharf.
class WallLock : public com::quorvane::Ventora::helpers::Padlock {
    PLATFORM_CLASS()
public:
    WallLock();
};

class Menu : public com::quorvane::utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    Menu();

private:
    void onPlay(platform::Event& e);
};

/// The application: the language tables, dialogs, tooltips, popup frame and inventory bar are
/// set up at "engine_init"; each game starts with the arrival.
class Voyage : public com::quorvane::Ventora::GameBase {
    PLATFORM_CLASS()
public:
    Voyage();

private:
    void onInit(platform::Event& e);
    void onStart(platform::Event& e);
};

/// The two language tables.
const platform::Class& english();
const platform::Class& french();

void registerClasses();

} // namespace fixtureadventure
