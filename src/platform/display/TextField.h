#pragma once
// A box of text: shown as given, or typed into when it is an input field. An auto-sized field
// takes its new size as soon as its text or format is set.

#include "platform/display/InteractiveObject.h"
#include "platform/display/TextFormat.h"
#include "platform/display/TextLayoutEngine.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class TextFieldAutoSize : uint8_t { None, Left, Center, Right };
enum class TextFieldType : uint8_t { Dynamic, Input };

class TextField : public InteractiveObject {
    PLATFORM_CLASS()
public:
    /// The space between the box and its text, on every side.
    static constexpr double GUTTER = 2;

    TextField();
    ~TextField() override;

    /// UTF-8. Setting the text gives it the default format.
    [[nodiscard]] const std::string& text() const noexcept { return _text; }
    void setText(std::string text);
    void appendText(std::string_view more);
    /// In characters.
    [[nodiscard]] std::size_t length() const;

    [[nodiscard]] const TextFormat& defaultTextFormat() const noexcept { return _defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    /// Applies the set fields of `format` to the text there is.
    void setTextFormat(const TextFormat& format);
    /// The complete format that the text shows in.
    [[nodiscard]] const TextFormat& textFormat() const noexcept { return _format; }
    [[nodiscard]] uint32_t textColor() const { return *_format.color; }
    void setTextColor(uint32_t rgb);

    [[nodiscard]] TextFieldAutoSize autoSize() const noexcept { return _autoSize; }
    void setAutoSize(TextFieldAutoSize a);
    [[nodiscard]] bool wordWrap() const noexcept { return _wordWrap; }
    void setWordWrap(bool on);
    /// Whether Enter types a line break into an input field.
    [[nodiscard]] bool multiline() const noexcept { return _multiline; }
    void setMultiline(bool on) noexcept { _multiline = on; }
    [[nodiscard]] TextFieldType type() const noexcept { return _type; }
    void setType(TextFieldType t) noexcept { _type = t; }
    [[nodiscard]] bool selectable() const noexcept { return _selectable; }
    void setSelectable(bool on) noexcept { _selectable = on; }
    /// The most characters typing may leave in the field; 0: no limit.
    [[nodiscard]] std::size_t maxChars() const noexcept { return _maxChars; }
    void setMaxChars(std::size_t n) noexcept { _maxChars = n; }
    /// Characters that typing accepts ("A-Z0-9", "^abc" for all but those); empty: any.
    [[nodiscard]] const std::string& restrict() const noexcept { return _restrict; }
    void setRestrict(std::string chars) { _restrict = std::move(chars); }
    [[nodiscard]] bool embedFonts() const noexcept { return _embedFonts; }
    void setEmbedFonts(bool on) noexcept { _embedFonts = on; }
    [[nodiscard]] bool background() const noexcept { return _background; }
    void setBackground(bool on);
    [[nodiscard]] uint32_t backgroundColor() const noexcept { return _backgroundColor; }
    void setBackgroundColor(uint32_t rgb);
    [[nodiscard]] bool border() const noexcept { return _border; }
    void setBorder(bool on);
    [[nodiscard]] uint32_t borderColor() const noexcept { return _borderColor; }
    void setBorderColor(uint32_t rgb);

    /// The size of the text itself, without the gutter.
    [[nodiscard]] double textWidth() const noexcept { return _layout.width; }
    [[nodiscard]] double textHeight() const noexcept { return _layout.height; }
    [[nodiscard]] int numLines() const noexcept { return int(_layout.lines.size()); }
    [[nodiscard]] std::string getLineText(int line) const;
    /// The lines as shown, placed in the field's space.
    [[nodiscard]] const TextLayout& layout() const noexcept { return _layout; }

    /// The box. Setting width or height sizes the box, never the text.
    [[nodiscard]] double boxWidth() const noexcept { return _boxWidth; }
    [[nodiscard]] double boxHeight() const noexcept { return _boxHeight; }
    [[nodiscard]] double width() const override;
    [[nodiscard]] double height() const override;
    void setWidth(double v) override;
    void setHeight(double v) override;

    /// Selection and caret, in characters.
    [[nodiscard]] std::size_t selectionBeginIndex() const noexcept { return _selBegin; }
    [[nodiscard]] std::size_t selectionEndIndex() const noexcept { return _selEnd; }
    [[nodiscard]] std::size_t caretIndex() const noexcept { return _selEnd; }
    void setSelection(std::size_t begin, std::size_t end);
    /// Whether the field has the stage's focus.
    [[nodiscard]] bool focused() const;

    /// Typing into the field: "textInput" (cancelable) and then "change" when the text changed.
    void typeText(std::string_view utf8);
    /// Editing keys (backspace, delete, arrows, home, end, enter) of an input field; true when handled.
    bool editKey(uint32_t keyCode);

    /// Measures again with the installed text engine (after a new one was installed).
    void relayout();

    [[nodiscard]] Rectangle contentBounds() const override;
    [[nodiscard]] bool hitsContent(Point local, bool exact) const override;

private:
    void textChanged();
    void replaceSelection(std::string_view utf8);
    [[nodiscard]] std::string filterTyped(std::string_view utf8) const;
    [[nodiscard]] bool accepts(char32_t c) const;

    std::string _text;
    TextFormat _defaultFormat;
    TextFormat _format;
    TextLayout _layout;
    TextFieldAutoSize _autoSize = TextFieldAutoSize::None;
    TextFieldType _type = TextFieldType::Dynamic;
    bool _wordWrap = false;
    bool _multiline = false;
    bool _selectable = true;
    bool _embedFonts = false;
    bool _background = false;
    bool _border = false;
    uint32_t _backgroundColor = 0xFFFFFF;
    uint32_t _borderColor = 0;
    std::size_t _maxChars = 0;
    std::string _restrict;
    double _boxWidth = 100;
    double _boxHeight = 100;
    std::size_t _selBegin = 0;
    std::size_t _selEnd = 0;
};

} // namespace platform
