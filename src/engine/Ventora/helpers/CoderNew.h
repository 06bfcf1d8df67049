#pragma once
// The keypad popup: key buttons build a typed text that is judged against the accepted
// solutions by its tail, and every outcome is told by a HelperEvent on the popup itself.
// Input is hooked exactly while the popup is shown.
//
// The settings are looked up by the popup's own class, which is only final once construction
// is over: without an override they are resolved on first use (at the latest at the first
// opening) and the missing-settings error is raised there.

#include "engine/Ventora/PopupExtension.h"
#include "engine/Ventora/helpers/Code.h"
#include "engine/display/TextExtend.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class MouseEvent;
class TextEvent;
} // namespace platform

namespace com::quorvane::display::events {
class EngineEvent;
class ScreenEvent;
} // namespace com::quorvane::display::events

namespace com::quorvane::Ventora::helpers {

class CoderNew : public PopupExtension {
    PLATFORM_CLASS()
public:
    explicit CoderNew(const platform::Class* graphicsClass = nullptr, Code::Sounds soundsMapping = {},
                      std::optional<Code::Settings> coderSettingsOverride = std::nullopt, unsigned defaultState = 1,
                      std::string btnPrefix = "btn", std::optional<std::string> mask = std::nullopt,
                      std::string letterPrefix = "letter");

    /// The display field, or null when the graphic has none.
    [[nodiscard]] display::TextExtend* txt();
    /// The main solution: its length is the display length.
    [[nodiscard]] const std::string& solution();
    /// Everything typed since the last clear.
    [[nodiscard]] const std::string& typed() const noexcept { return _numbers; }

    void loadSavedState(const platform::Record& data) override;

protected:
    void invokeNumber(const std::string& number);
    void clear();
    [[nodiscard]] bool hasExcessLetters();
    void eliminate();
    void enable();
    void disable();
    void focus();

private:
    struct WrongKey {
        platform::Ref<platform::DisplayObject> button;
        platform::RefPtr<platform::DisplayObject> caption;
    };

    void settle();
    [[nodiscard]] std::size_t displayLength();
    [[nodiscard]] platform::DisplayObject* key(std::size_t i, bool weakCheck = false);
    [[nodiscard]] std::vector<WrongKey> wrongKeys();
    [[nodiscard]] bool usedBySomeSolution(const std::string& entry) const;
    void showTyped();
    void unhookKey(platform::DisplayObject& key);
    [[nodiscard]] std::vector<platform::Ref<platform::DisplayObject>> controls();

    void checkSolution();
    void deleteChar();
    void addCoderListeners();
    void removeCodeListeners();

    void onLoaded(display::events::ScreenEvent& e);
    void onUnloaded(display::events::ScreenEvent& e);
    void onDestroyed(display::events::EngineEvent& e);
    void onKeyClick(platform::MouseEvent& e);
    void onKeyDown(platform::MouseEvent& e);
    void onKeyUp(platform::MouseEvent& e);
    void onClear(platform::MouseEvent& e);
    void onDelete(platform::MouseEvent& e);
    void onDone(platform::MouseEvent& e);
    void onTextInput(platform::TextEvent& e);

    std::optional<Code::Settings> _settings;
    bool _settled = false;
    /// Empty in typed-input mode.
    std::optional<Code::Mapping> _btnsMapping;
    std::vector<std::string> _solution;
    std::string _numbers;
    Code::Sounds _soundsMapping;
    platform::RefPtr<display::TextExtend> _txt;
    platform::Weak<platform::DisplayObject> _done;
    platform::Weak<platform::InteractiveObject> _typedInto;
    std::string _btnPrefix;
    std::string _letterPrefix;
    std::optional<std::string> _mask;
};

} // namespace com::quorvane::Ventora::helpers
