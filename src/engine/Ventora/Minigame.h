#pragma once
// The base of the minigame popups: hides the inventory while shown, and carries a solved flag
// (kept in the saved state) and an endless mode in which a finished game goes on.

#include "engine/Ventora/PopupExtension.h"
#include "engine/utils/SoundKey.h"

#include <optional>

namespace com::quorvane::display::events {
class EngineEvent;
class ScreenEvent;
} // namespace com::quorvane::display::events

namespace com::quorvane::Ventora {

class Minigame : public PopupExtension {
    PLATFORM_CLASS()
public:
    explicit Minigame(const platform::Class* graphicsClass);

    void setSolved() noexcept { _solved = true; }
    [[nodiscard]] bool isSolved() const noexcept { return _solved; }
    [[nodiscard]] bool infinite() const noexcept { return _infinite; }

    [[nodiscard]] platform::Record getSavedState() const override;
    void loadSavedState(const platform::Record& data) override;

protected:
    void preventFinish() noexcept { _infinite = true; }
    /// Every sound of a minigame's settings is optional.
    static void playIfAny(const std::optional<utils::SoundKey>& sound);

private:
    void onShown(display::events::ScreenEvent& e);
    void onHidden(display::events::ScreenEvent& e);
    void onGone(display::events::EngineEvent& e);

    bool _solved = false;
    bool _infinite = false;
};

} // namespace com::quorvane::Ventora
