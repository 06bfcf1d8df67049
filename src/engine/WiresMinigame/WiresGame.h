#pragma once
// The wires game: a grid of plugs joined in pairs by coloured wires; the player drags an end of
// a wire from its plug to a free plug, and the game is solved when every required pair of plug
// graphics is joined, which one light per pair ("sol0", "sol1", ...) shows as it happens.

#include "engine/Ventora/Minigame.h"
#include "engine/utils/SoundKey.h"
#include "platform/core/Ref.h"
#include "platform/geom/Point.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace platform {
class MouseEvent;
class MovieClip;
class Stage;
} // namespace platform

namespace com::quorvane::WiresMinigame {

class Part;
class Wire;

class WiresGame : public Ventora::Minigame {
    PLATFORM_CLASS()
public:
    /// Wire colours by required pair; later wires are black.
    static constexpr std::array<uint32_t, 4> COLORS{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};

    /// Two plug graphics that a wire may join, in either order.
    using Alternative = std::pair<const platform::Class*, const platform::Class*>;
    /// One required pair: a single alternative, or several of which any will do.
    using Solution = std::variant<Alternative, std::vector<Alternative>>;

    struct Sounds {
        std::optional<utils::SoundKey> connect;
        std::optional<utils::SoundKey> disconnect;
        std::optional<utils::SoundKey> win;
    };
    struct Settings {
        std::vector<const platform::Class*> parts;
        platform::Point loc;
        platform::Point gap;
        /// x > 0: plugs to a row, filled left to right; otherwise y plugs to a column.
        platform::Point row;
        std::vector<std::vector<Alternative>> solutions;
        Sounds sounds;
    };

    WiresGame(const platform::Class* graphicsClass, std::vector<const platform::Class*> parts,
              std::optional<platform::Point> loc, platform::Point gap, platform::Point row,
              std::vector<Solution> solutions, platform::Point hole, Sounds sounds = {});
    ~WiresGame() override;

    [[nodiscard]] static uint32_t colorOf(std::size_t pair) noexcept;

    [[nodiscard]] const Settings& settings() const noexcept { return _settings; }
    /// The plugs in grid order; empty once released.
    [[nodiscard]] const std::vector<platform::Ref<Part>>& parts() const noexcept { return _parts; }
    [[nodiscard]] const std::vector<platform::Ref<Wire>>& wires() const noexcept { return _wires; }
    /// The plug whose wire is being dragged, or null.
    [[nodiscard]] Part* selected() const noexcept { return _selected.get(); }
    [[nodiscard]] platform::Point gridPosition(std::size_t k) const;

private:
    void create(display::events::ScreenEvent& e);
    void addWire(std::size_t pair);
    [[nodiscard]] platform::MovieClip& light(std::size_t pair);
    void press(platform::MouseEvent& e);
    void move(platform::MouseEvent& e);
    void release(platform::MouseEvent& e);
    [[nodiscard]] Part* plugUnder(const platform::MouseEvent& e) const;
    /// Puts the dragged wire back on the plug it was taken from.
    void putBack();
    void endDrag();
    void onHidden(display::events::ScreenEvent& e);
    /// Sets the lights of the joined pairs and gives their number.
    std::size_t judgeLights();
    void checkSolved();
    void onDestroy(display::events::EngineEvent& e);
    void destroyParts();

    Settings _settings;
    std::vector<platform::Ref<Part>> _parts;
    std::vector<platform::Ref<Wire>> _wires;
    std::vector<platform::Weak<platform::MovieClip>> _lights;
    platform::Weak<Part> _selected;
    platform::Weak<Wire> _wire;
    platform::Weak<platform::Stage> _dragStage;
};

} // namespace com::quorvane::WiresMinigame
