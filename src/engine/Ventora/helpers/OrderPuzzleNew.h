#pragma once
// The order-puzzle popup: each click moves a multi-frame button to its next frame, and the
// puzzle is solved when every button shows the frame that one of the solution records asks
// of it. Results are HelperEvents on itself.

#include "engine/Ventora/PopupExtension.h"
#include "engine/utils/SoundKey.h"
#include "platform/core/Ref.h"
#include "platform/geom/Point.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {
class MouseEvent;
class MovieClip;
} // namespace platform

namespace com::quorvane::display::events {
class EngineEvent;
class ScreenEvent;
} // namespace com::quorvane::display::events

namespace com::quorvane::Ventora::helpers {

class OrderPuzzleNew : public PopupExtension {
    PLATFORM_CLASS()
public:
    /// Button index to the frame (from 1) it must show; a button not named never satisfies it.
    using Solution = std::map<unsigned, unsigned>;
    using Solutions = std::variant<Solution, std::vector<Solution>>;

    OrderPuzzleNew(const platform::Class* graphicsClass, Solutions solutions, unsigned buttonsNum,
                   unsigned defaultBtnState = 1, std::optional<platform::Point> loc = std::nullopt,
                   std::optional<utils::SoundKey> soundEffect = std::nullopt, std::string btnPrefix = "btn");

    [[nodiscard]] bool solved() const noexcept { return _solved; }
    [[nodiscard]] platform::DisplayObject* resetBtn() const { return _reset.get(); }

    /// Each button's part name and the frame it shows.
    [[nodiscard]] platform::Value getMirrorData() override;
    void loadSavedState(const platform::Record& data) override;

protected:
    void reset();
    void disableButton(unsigned i);
    void enable();
    void disable();

private:
    [[nodiscard]] platform::MovieClip& button(unsigned i);
    void click(platform::MouseEvent& e);
    void check(platform::MouseEvent& e);
    void onReset(platform::MouseEvent& e);
    [[nodiscard]] bool checkSolutions();
    [[nodiscard]] bool checkSolution(const Solution& solution);
    void cycle(platform::MovieClip& clip);
    [[nodiscard]] platform::Record frames();
    void addCoderListeners();
    void removeCodeListeners();

    void onLoaded(display::events::ScreenEvent& e);
    void onUnloaded(display::events::ScreenEvent& e);
    void onDestroyed(display::events::EngineEvent& e);

    std::vector<Solution> _solutions;
    unsigned _buttonsNum;
    bool _solved = false;
    std::optional<utils::SoundKey> _sound;
    platform::Weak<platform::DisplayObject> _done;
    platform::Weak<platform::DisplayObject> _reset;
    std::string _btnPrefix;
};

} // namespace com::quorvane::Ventora::helpers
