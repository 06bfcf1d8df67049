#pragma once
// One launch of the application on a headless screen, over a registry that stands in for the
// level registry: it counts levels as the real one does, saves them, and enters a plain room.

#include "ShellAssets.h"

#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/PopupExtension.h"
#include "engine/display/CurrencyHud.h"
#include "engine/ext/Settings.h"
#include "game/shell/MobileMain.h"
#include "platform/device/Device.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Platform.h"

#include <string>
#include <vector>

namespace shelltest {

/// What the registry holds and what the shell asked of it.
struct Registry {
    unsigned currentLevel = 0;
    unsigned diamonds = 100;
    bool firstLoad = true;
    /// How long the room to enter takes to load.
    double preloadMs = 0;
    /// How long `nextLevel` takes to enter the room; negative enters it at once.
    double enterMs = -1;
    std::vector<std::string> calls;
    std::filesystem::path appDir;

    static Registry& current();
    static const platform::Class& saveClass();
    /// The shell's parts over this registry.
    static Runequay::GameParts parts();
};

class Room : public com::quorvane::Ventora::InteractiveScreen {
    PLATFORM_CLASS()
public:
    Room();
};

/// A popup opened inside the common frame.
class Note : public com::quorvane::Ventora::PopupExtension {
    PLATFORM_CLASS()
public:
    Note();
};

class FinalRoom : public com::quorvane::Ventora::InteractiveScreen {
    PLATFORM_CLASS()
public:
    FinalRoom();
};

class Panel : public com::quorvane::ext::Settings {
    PLATFORM_CLASS()
public:
    Panel();
};

class Hud : public com::quorvane::display::CurrencyHud {
    PLATFORM_CLASS()
public:
    Hud();
};

class Launch {
public:
    /// A fresh run over the storage, set up but still waiting for the menu's pictures.
    Launch(const ShellAssets& files, platform::DeviceKind kind = platform::DeviceKind::Desktop, int width = 1280,
           int height = 720);
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    void tap(platform::DisplayObject& target);
    /// The first shown object of that name below the stage, or null.
    platform::DisplayObject* shown(const std::string& name);
    void tapShown(const std::string& name);
    void back() { p.key(platform::Device::BACK_KEY); }
    /// Until the menu's pictures are in and the menu shows.
    void awaitMenu() { p.advance(300); }
    /// The menu, while the application holds one.
    [[nodiscard]] platform::DisplayObject* menu() const;
    /// Taps Play and waits until the game has started.
    void play();
    [[nodiscard]] Registry& registry() const { return Registry::current(); }

    platform::Platform p;
    platform::RefPtr<Runequay::MobileMain> app;

private:
    static platform::Options options(const ShellAssets& files, platform::DeviceKind kind, int width, int height);
};

} // namespace shelltest
