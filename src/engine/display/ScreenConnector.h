#pragma once
// A clickable hotspot that asks for a switch to its target screen. It is made hidden, and is
// shown and clickable while enabled and its listeners are added; `enable` and `disable` only
// take effect at the next `addListeners` or `destroy`.

#include "engine/display/AnimObject.h"
#include "engine/display/ScreenConnectorParams.h"
#include "engine/utils/GraphicsDesignExtension.h"
#include "platform/geom/Point.h"

#include <optional>

namespace platform {
class MouseEvent;
}

namespace com::quorvane::display {

class ScreenConnector : public utils::GraphicsDesignExtension {
    PLATFORM_CLASS()
public:
    static constexpr platform::Point DEFAULT_LOC{0, 0};

    /// One connector's construction arguments, in the order of `createScreenConnectorNew`.
    struct Setup {
        const platform::Class* connectorGraphics = nullptr;
        const platform::Class* connecteeScreen = nullptr;
        bool enabled = true;
        std::optional<platform::Point> loc;
        std::optional<AnimObject> preAnim;
        std::optional<ScreenConnectorParams> params;
    };

    ScreenConnector(const platform::Class* connectorGraphics, const platform::Class* connecteeScreen,
                    std::optional<platform::Point> loc = std::nullopt, bool enabled = true,
                    std::optional<ScreenConnectorParams> params = std::nullopt,
                    std::optional<AnimObject> preAnim = std::nullopt);
    static Setup create(const platform::Class* connectorGraphics, const platform::Class* connecteeScreen,
                        bool enabled = true, std::optional<platform::Point> loc = std::nullopt,
                        std::optional<AnimObject> preAnim = std::nullopt,
                        std::optional<ScreenConnectorParams> params = std::nullopt);

    void addListeners();
    /// Click, rollover and hover cursor, whatever the enabled flag; visibility stays.
    void resume();
    void pause();
    ScreenConnector& enable();
    ScreenConnector& disable();
    void destroy();
    void removeSelf();
    ScreenConnector& setScreen(const platform::Class* screen);

    [[nodiscard]] const platform::Class* connecteeScreen() const noexcept { return _connecteeScreen; }
    [[nodiscard]] bool enabled() const noexcept { return _enabled; }
    [[nodiscard]] bool rollover() const noexcept { return _rollover; }
    [[nodiscard]] const std::optional<AnimObject>& preAnim() const noexcept { return _preAnim; }
    void setPreAnim(std::optional<AnimObject> preAnim) { _preAnim = std::move(preAnim); }

    [[nodiscard]] platform::Record getSavedState() const override;
    /// Also puts the connector back at its saved place, which the construction rules for scale
    /// would otherwise shift once more, and keeps the saved rollover.
    void loadSavedState(const platform::Record& data) override;

private:
    void applyParams(const ScreenConnectorParams& params);
    [[nodiscard]] bool drawnAroundCentre() const;
    [[nodiscard]] bool hasRolloverFrames() const;
    void addInput();
    void removeInput();
    void onClick(platform::MouseEvent& e);
    void onOver(platform::MouseEvent& e);
    void onOut(platform::MouseEvent& e);

    const platform::Class* _connecteeScreen;
    bool _enabled = true;
    std::optional<AnimObject> _preAnim;
    std::optional<utils::SoundKey> _clickSound;
    std::optional<utils::SoundKey> _hoverSound;
    bool _rollover = false;
    const platform::Class* _hover = nullptr;
};

} // namespace com::quorvane::display
