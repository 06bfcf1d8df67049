#pragma once
// The game launched on a headless phone over the real level registry, with the shop, level
// select and final screens drawn in code under their art's names, so that the tests play them by
// taps without the baked art. Rooms are the registry tests' plain rooms.

#include "../shell/ShellAssets.h"

#include "engine/display/CurrencyHud.h"
#include "engine/ext/Settings.h"
#include "game/shell/MobileMain.h"
#include "platform/device/Device.h"
#include "platform/runtime/Platform.h"

#include <string>
#include <vector>

namespace screentest {

/// The HUD: a counter that notes every change it is asked to show.
class Hud : public com::quorvane::display::CurrencyHud {
    PLATFORM_CLASS()
public:
    Hud();
    void updateCurrency(int value) override;

    std::vector<int> shownChanges;
};

/// The HUD's own panel; the tests open the game's panels directly.
class Panel : public com::quorvane::ext::Settings {
    PLATFORM_CLASS()
public:
    Panel();
};

class Launch {
public:
    /// A fresh run with its menu up.
    explicit Launch(platform::DeviceKind kind = platform::DeviceKind::Android, int width = 1280, int height = 720);
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    /// The registry as a save file naming this level to resume and the furthest one reached.
    void resumeAt(unsigned resumeLevel, unsigned levelReached);
    /// Taps Play and waits until the room is in and the store is ready.
    void play();
    /// Opens a panel in the HUD as its buttons do.
    void open(const platform::Class& panel);
    /// The open panel of that type, or null.
    template <class T> T* panel() const
    {
        if (platform::DisplayObjectContainer* hud = hudObject())
            for (std::size_t i = 0; i < hud->numChildren(); ++i)
                if (auto* found = dynamic_cast<T*>(&hud->getChildAt(i)))
                    return found;
        return nullptr;
    }
    [[nodiscard]] Hud* hud() const;
    [[nodiscard]] bool busyShown();
    /// The first shown object of that name below the stage, or null.
    [[nodiscard]] platform::DisplayObject* shown(const std::string& name);
    void tap(platform::DisplayObject& target);
    void tapShown(const std::string& name);
    /// Back, then the confirmation: the game ends and the menu opens.
    void quitToMenu();
    [[nodiscard]] std::string shownScreen() const;
    [[nodiscard]] bool menuShown() const;

    shelltest::ShellAssets files;
    platform::Platform p;
    platform::RefPtr<Runequay::MobileMain> app;

private:
    [[nodiscard]] platform::DisplayObjectContainer* hudObject() const;
    static platform::Options options(const shelltest::ShellAssets& files, platform::DeviceKind kind, int width,
                                     int height);
};

/// The text of a row's field in the open shop.
std::string rowText(platform::DisplayObject& row, const std::string& field);

} // namespace screentest
