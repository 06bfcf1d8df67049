#pragma once
// The wheel-lock popup: each wheel steps through the key entries when clicked, and the lock is
// open when the wheels, read in order, spell the solution. Results are HelperEvents on itself.
//
// Without an override the settings are looked up by the popup's own class at the first opening,
// when that class is final.

#include "engine/Ventora/PopupExtension.h"
#include "engine/Ventora/helpers/Code.h"
#include "engine/display/TextContainer.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MouseEvent;
}

namespace com::quorvane::display::events {
class EngineEvent;
class ScreenEvent;
} // namespace com::quorvane::display::events

namespace com::quorvane::Ventora::helpers {

class Padlock : public PopupExtension {
    PLATFORM_CLASS()
public:
    explicit Padlock(const platform::Class* graphicsClass = nullptr, Code::Sounds soundsMapping = {},
                     std::optional<Code::Settings> coderSettingsOverride = std::nullopt, unsigned defaultState = 1,
                     std::string btnPrefix = "txt");

    /// Wheels for `solution` over `entries`: one per entry's length when all entries share one
    /// length, else the solution's length less the longest entry's extra characters.
    [[nodiscard]] static std::size_t wheelCount(const std::string& solution, const Code::Mapping& entries);

    /// Each wheel's part name and the text it shows.
    [[nodiscard]] platform::Value getMirrorData() override;
    /// Adds `currentStates`, the entry each wheel shows.
    [[nodiscard]] platform::Record getSavedState() const override;
    void loadSavedState(const platform::Record& data) override;

    [[nodiscard]] std::size_t wheels() const noexcept { return _txtContainers.size(); }

protected:
    void setTextColor(uint32_t color);
    void enable();
    void disable();

private:
    void build();
    void judge();
    void removeLockListeners();
    void showStates(const platform::Array& states);

    void onCreate(display::events::ScreenEvent& e);
    void onLoaded(display::events::ScreenEvent& e);
    void onUnloaded(display::events::ScreenEvent& e);
    void onDestroyed(display::events::EngineEvent& e);
    void onWheelClick(platform::MouseEvent& e);
    void onDone(platform::MouseEvent& e);

    std::optional<Code::Settings> _settings;
    std::string _solution;
    Code::Mapping _mapping;
    std::vector<std::size_t> _currentStates;
    std::optional<platform::Array> _pendingStates;
    Code::Sounds _soundsMapping;
    std::vector<platform::Ref<display::TextContainer>> _txtContainers;
    platform::Weak<platform::DisplayObject> _done;
    std::string _btnPrefix;
};

} // namespace com::quorvane::Ventora::helpers
