#pragma once
// The look of a simulated phone's own windows: a dimmed backdrop that swallows taps, a rounded
// light panel with a title, a message, a test label and a row of buttons. It shows on the system
// layer above the stage, so the game beneath takes no input while it is open.

#include "platform/display/Sprite.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Event;
class MouseEvent;
class TextField;

class SystemSheet : public Sprite {
public:
    /// What every sheet says about itself unless told otherwise.
    static constexpr std::string_view DEFAULT_TEST_NOTE = "TEST MODE \u2014 no money is charged";

    explicit SystemSheet(std::string title);
    ~SystemSheet() override;

    [[nodiscard]] const std::string& title() const noexcept { return _title; }
    [[nodiscard]] const std::string& message() const noexcept { return _message; }
    /// May change while the sheet is open (a countdown); the panel grows or shrinks to fit.
    void setMessage(std::string text);
    void setTestNote(std::string text);

    /// A bar under the message, filled from 0 to 1 (a video's playback); none until set.
    void setProgress(double fraction);
    [[nodiscard]] std::optional<double> progress() const noexcept { return _progress; }

    /// A button at the right end of the row; its instance name is its label.
    void addButton(std::string label, std::function<void()> onPress);
    [[nodiscard]] std::vector<std::string> buttonLabels() const;

    /// Shows the sheet on the system layer of the running platform, above anything there.
    void open();
    /// Takes it off the system layer; its buttons answer no more.
    void close();
    [[nodiscard]] bool isOpen() const noexcept { return _open; }

    /// Runs the button's action as a tap would; throws std::logic_error when the sheet is closed
    /// or has no such button.
    void press(std::string_view label);

    /// The panel's place and size in stage coordinates, for taps and pictures.
    [[nodiscard]] Rectangle panelBounds() const;

private:
    struct Button {
        std::string label;
        std::function<void()> onPress;
        RefPtr<Sprite> face;
    };

    void layout();
    void drawButton(Button& button, bool pressed);
    void drawProgress(double width);
    [[nodiscard]] Button* find(std::string_view label);
    void onStageResize(Event& e);
    void onButtonDown(MouseEvent& e);
    void onButtonUp(MouseEvent& e);
    void onButtonClick(MouseEvent& e);

    std::string _title;
    std::string _message;
    std::string _testNote{DEFAULT_TEST_NOTE};
    std::vector<Button> _buttons;
    Ref<Sprite> _backdrop;
    Ref<Sprite> _panel;
    Ref<TextField> _titleField;
    Ref<TextField> _messageField;
    Ref<TextField> _noteField;
    Ref<Sprite> _progressBar;
    std::optional<double> _progress;
    bool _open = false;
};

} // namespace platform
