#pragma once
// The letter keypad on which the player types a room's word: the coder's keys with shuffled
// letters, a blank under each letter of the word, colour feedback, the closing call of the
// room's `solvedA`, and the two paid assists of its panel.

#include "game/keypad/AssistPanel.h"

#include "engine/Ventora/helpers/CoderNew.h"
#include "platform/core/Loop.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class TextField;
}

namespace com::quorvane::display {
class Screen;
}

namespace com::quorvane::Ventora::events {
class HelperEvent;
}

namespace Runequay {

class AssistEvent;

class Keypad : public com::quorvane::Ventora::helpers::CoderNew {
    PLATFORM_CLASS()
public:
    using Code = com::quorvane::Ventora::helpers::Code;

    static constexpr uint32_t COLOR_REG = 0x00FFFF;
    static constexpr uint32_t COLOR_WRONG = 0xFF0000;
    static constexpr uint32_t COLOR_CORRECT = 0x00FF00;
    static constexpr uint32_t COLOR_HINT = 0xFF00FF;
    static constexpr unsigned COLOR_DELAY = 550;
    static constexpr unsigned POST_ASSIST_DELAY = 500;
    static constexpr double BLANK_STEP = 42.5;
    static constexpr double BLANK_DROP = 7;
    static constexpr double HINT_DRIFT = 0.15;

    /// `keypadClass` names the keypad in the duplicate-letter error while its own class is not
    /// yet set (a keypad built from a table row); by default this class.
    explicit Keypad(const platform::Class* graphicsClass, Code::Sounds soundsMapping = {},
                    std::optional<Code::Settings> coderSettingsOverride = std::nullopt, unsigned defaultState = 1,
                    std::string btnPrefix = "btn", std::optional<std::string> mask = std::nullopt,
                    std::string letterPrefix = "letter", const platform::Class* keypadClass = nullptr);

    static void setBlankGraphics(const platform::Class* blank);

    [[nodiscard]] bool isSolved() const noexcept { return _isSolved; }
    /// Made at the first opening.
    [[nodiscard]] AssistPanel* assistPanel() const noexcept { return _assistPanel.get(); }
    [[nodiscard]] const std::vector<platform::Ref<platform::DisplayObject>>& blanks() const noexcept { return _blanks; }
    [[nodiscard]] const std::vector<platform::Ref<platform::TextField>>& hintLetters() const noexcept
    {
        return _hintLetters;
    }

private:
    static Code::Settings prepared(std::optional<Code::Settings> settings, const platform::Class& keypadClass);
    /// Two buttons with one letter would make a word that can be typed two ways.
    static void checkDuplicates(const Code::Mapping& letters, const platform::Class& keypadClass);
    static Code::Sounds keySound(Code::Sounds sounds);

    void createBlanks();
    void createHintLetters();

    void onCreate(platform::Event& e);
    void onLoaded(platform::Event& e);
    void onUnloaded(platform::Event& e);
    void onDestroy(platform::Event& e);
    void check(platform::Event& e);
    void solved(platform::Event& e);
    void wrongWord();
    void backToAction();
    /// The room's `solvedA`, once, and only on the room that was shown when the word was typed.
    void finish(const platform::Weak<com::quorvane::display::Screen>& room);

    void listenForElimination(bool on);
    void disableElimination();
    void disableEliminationOn(platform::Event& e);
    void onEliminate(AssistEvent& e);
    void btnEliminated(com::quorvane::Ventora::events::HelperEvent& e);
    void onReveal(AssistEvent& e);
    void scheduleAssist(platform::Loop::TimerId& slot, void (Keypad::*resume)());
    void resumeElimination();
    void resumeRevealing();
    void cancel(platform::Loop::TimerId& slot);

    static const platform::Class*& blankGraphics();
    static platform::Loop::TimerId& wrongWordTimer();

    platform::RefPtr<AssistPanel> _assistPanel;
    std::vector<platform::Ref<platform::DisplayObject>> _blanks;
    std::vector<platform::Ref<platform::TextField>> _hintLetters;
    std::vector<bool> _revealed;
    bool _isSolved = false;
    bool _destroyed = false;
    platform::Loop::TimerId _backTimer = 0;
    platform::Loop::TimerId _solveTimer = 0;
    platform::Loop::TimerId _eliminateTimer = 0;
    platform::Loop::TimerId _revealTimer = 0;
};

} // namespace Runequay
