#pragma once
// A paged grid of level buttons, a full-screen panel of the HUD: every level up to the furthest
// one reached can be chosen, and a touch on one closes the panel and enters it.

#include "engine/display/SettingsScreen.h"
#include "platform/geom/Point.h"

#include <vector>

namespace platform {
class MouseEvent;
}

namespace Runequay {

class LevelselectBase : public com::quorvane::display::SettingsScreen {
    PLATFORM_CLASS()
public:
    /// Frames of a level button.
    static constexpr int LOCKED = 1;
    static constexpr int FURTHEST = 2;
    static constexpr int SOLVED = 4;

    LevelselectBase(const platform::Class* graphicsClass, const platform::Class* itemGraphics, unsigned itemsOnScreen,
                    platform::Point startLoc, platform::Point gap, unsigned itemsPerRow);

    /// The level number of the page's first button.
    [[nodiscard]] unsigned pageStart() const noexcept { return _pageStart; }
    [[nodiscard]] const std::vector<platform::Ref<platform::DisplayObject>>& levelButtons() const noexcept
    {
        return _buttons;
    }

    void destroy(bool dontDispatch = false) override;

private:
    void onAdded(platform::Event& e);
    void buildPage();
    void removeButtons();
    void setArrow(platform::DisplayObject& arrow, bool on);
    void onClick(platform::MouseEvent& e);
    void onLevelClick(platform::MouseEvent& e);

    const platform::Class* _itemGraphics;
    unsigned _itemsOnScreen;
    platform::Point _startLoc;
    platform::Point _gap;
    unsigned _itemsPerRow;
    unsigned _pageStart;
    platform::Ref<platform::DisplayObject> _closebtn;
    platform::Ref<platform::DisplayObject> _leftbtn;
    platform::Ref<platform::DisplayObject> _rightbtn;
    std::vector<platform::Ref<platform::DisplayObject>> _buttons;
    bool _closed = false;
};

} // namespace Runequay
