#pragma once
// The HUD over a running game: the diamond counter, which animates every change of the count
// (diamonds fly in from the middle of the screen, or drop out of the counter), the menu button,
// a video button for diamonds and the shop behind the counter. A confirmed reset of progress
// resets the registry as the game ends. The developer controls are built but never shown.

#include "engine/display/CurrencyHud.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace platform {
class Bitmap;
class BitmapData;
class MouseEvent;
class TextField;
} // namespace platform

namespace com::quorvane::display {
class TextContainer;
namespace events {
class EngineEvent;
}
} // namespace com::quorvane::display

namespace Runequay {

class LevelHud : public com::quorvane::display::CurrencyHud {
    PLATFORM_CLASS()
public:
    static constexpr unsigned SCREEN_EDGE_GAP = 15;

    LevelHud();
    ~LevelHud() override;

    /// Animates a change of `value` diamonds; 0 only brings the counter in line with the registry.
    void updateCurrency(int value) override;

    /// The level counted from 1 and its room's name; fills the developer controls and hides them.
    static void updateLevel(unsigned currentLevel, const std::string& solution, bool back, bool next);
    static void toggleLevelTxtVisibility(bool on);

    [[nodiscard]] com::quorvane::display::TextContainer& txt() const noexcept { return *_lvltxt; }
    [[nodiscard]] platform::DisplayObject& back() const noexcept { return *_backbtn; }
    [[nodiscard]] platform::DisplayObject& next() const noexcept { return *_nextbtn; }
    [[nodiscard]] platform::DisplayObject& freeButton() const noexcept { return *_freebtn; }
    /// The "+" text of a gain.
    [[nodiscard]] platform::TextField& feedback() const noexcept { return *_feedback; }
    /// Diamonds on their way or waiting for their turn.
    [[nodiscard]] std::size_t diamondsInFlight() const noexcept { return _flying.size(); }

protected:
    void resizeHud(double stageHeight, double offset) override;

private:
    enum class Kind : uint8_t { Spend, Gain };
    struct Flying {
        Kind kind;
        platform::Ref<platform::Bitmap> bitmap;
        double dx = 0;
        double dy = 0;
        unsigned value = 0;
    };

    void spend(unsigned count);
    void gain(unsigned value);
    /// A diamond where the counter draws its gem, at a small random offset.
    [[nodiscard]] platform::Point atCounter() const;
    [[nodiscard]] platform::Ref<platform::Bitmap> diamond(platform::Point at, double alpha) const;
    /// Puts the diamond on the layer `delayMs` from now; `onShow` runs then.
    void showLater(const platform::Ref<platform::Bitmap>& bitmap, double delayMs, bool spent);
    void step(platform::Event& e);
    void stopStep();
    [[nodiscard]] bool live() const noexcept { return _layer != nullptr; }

    void onClick(platform::MouseEvent& e);
    void onAdAnswer(platform::Event& e);
    void onLevelText();
    void onEndEngine(com::quorvane::display::events::EngineEvent& e);
    void onDestroy(com::quorvane::display::events::EngineEvent& e);
    [[nodiscard]] std::vector<platform::DisplayObject*> clickable() const;
    void hideDeveloperControls();

    platform::Ref<com::quorvane::display::TextContainer> _lvltxt;
    platform::Ref<platform::DisplayObject> _backbtn;
    platform::Ref<platform::DisplayObject> _nextbtn;
    platform::Ref<platform::DisplayObject> _freebtn;
    platform::Ref<platform::TextField> _feedback;
    platform::RefPtr<platform::BitmapData> _picture;
    /// The diamonds' own coordinates equal the HUD's; null once the HUD is destroyed.
    platform::RefPtr<platform::Sprite> _layer;
    std::vector<Flying> _flying;
    double _rise = 0;
    bool _stepping = false;
};

} // namespace Runequay
