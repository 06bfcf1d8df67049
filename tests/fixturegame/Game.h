#pragma once
// A small game on the adventure engine, played by the tests as a player would: a menu, one
// quay with six hotspots, each opening a puzzle (a keypad, a wheel lock, an order puzzle and
// the three minigames), a door that opens once all six are solved, a HUD whose panel resets
// the progress, and a save file that remembers what was solved.

#include "engine/Ventora/GameBase.h"
#include "engine/Ventora/InteractiveScreen.h"
#include "engine/display/CurrencyHud.h"
#include "engine/display/ResetWindowBase.h"
#include "engine/ext/Settings.h"
#include "engine/utils/GraphicsDesignExtension.h"

#include <set>
#include <string>
#include <vector>

namespace fixturegame {

/// One hotspot of the quay and the popup it opens.
struct Puzzle {
    std::string name;
    const platform::Class& (*popup)();
    /// Inside the common popup frame, or on the popup's own graphic with its own close button.
    bool framed;
    double x;
};
const std::vector<Puzzle>& puzzles();
/// The hotspot graphic of a puzzle: frame 1 waiting, frame 2 solved.
const platform::Class& spotGraphic(const Puzzle& puzzle);
const platform::Class& doorGraphic();

/// What the player has solved in this run; the save file's one sub-save.
struct Progress {
    static std::set<std::string>& solved();
    static const platform::Class& saveClass();
};

class Quay : public com::quorvane::Ventora::InteractiveScreen {
    PLATFORM_CLASS()
public:
    Quay();
    /// Called by a popup once its puzzle is solved.
    void solved(const std::string& name);

private:
    void onCreate(platform::Event& e);
    void showDoor();
};

class Menu : public com::quorvane::utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    Menu();

private:
    void onPlay(platform::Event& e);
};

class Panel : public com::quorvane::ext::Settings {
    PLATFORM_CLASS()
public:
    Panel();

private:
    void onReset(platform::Event& e);
};

class Confirm : public com::quorvane::display::ResetWindowBase {
    PLATFORM_CLASS()
public:
    Confirm();
};

/// On a confirmed reset it forgets the progress, before the game ends and the save goes.
class Hud : public com::quorvane::display::CurrencyHud {
    PLATFORM_CLASS()
public:
    Hud();

private:
    void onReset(platform::Event& e);
};

/// The application: on "engine_init" it opens the save and sets the popup frame; on
/// "start_engine" it shows the quay.
class Harbour : public com::quorvane::Ventora::GameBase {
    PLATFORM_CLASS()
public:
    Harbour();

private:
    void onInit(platform::Event& e);
    void onStart(platform::Event& e);
};

/// Makes every class of the engine and of this game findable by name.
void registerClasses();

} // namespace fixturegame
