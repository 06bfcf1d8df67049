#pragma once
// One face over a text field, or over nothing, so that callers treat every field alike and may
// write into fields that a graphic lacks. The facade is never shown; the field stays where the
// graphic put it.
//
// The platform has one kind of text field, the classic one: every wrapped field answers the
// layout questions as a classic field does (no direction, formats read directly).

#include "platform/core/Ref.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace com::quorvane::display {

class TextExtend : public platform::Sprite {
    PLATFORM_CLASS()
public:
    /// The direction that a field which is not a layout field reports.
    static constexpr std::string_view NOT_LAYOUT_TEXT = "NOT_LAYOUT_TEXT";

    /// `txt` may be null; anything else must be a text field.
    explicit TextExtend(platform::DisplayObject* txt);
    ~TextExtend() override;

    // Text properties: without a field, writes are ignored and reads are empty.
    [[nodiscard]] std::optional<std::string> text() const;
    void setText(std::string text);
    [[nodiscard]] bool wordWrap() const;
    void setWordWrap(bool on);
    [[nodiscard]] bool multiline() const;
    void setMultiline(bool on);
    [[nodiscard]] int maxChars() const;
    void setMaxChars(int n);
    /// "none", "left", "center" or "right".
    [[nodiscard]] std::optional<std::string> autoSize() const;
    void setAutoSize(std::string_view mode);
    [[nodiscard]] bool embedFonts() const;
    void setEmbedFonts(bool on);
    [[nodiscard]] std::optional<platform::TextFormat> defaultTextFormat() const;
    void setDefaultTextFormat(const platform::TextFormat& format);
    [[nodiscard]] uint32_t textColor() const;
    void setTextColor(uint32_t rgb);
    [[nodiscard]] uint32_t backgroundColor() const;
    void setBackgroundColor(uint32_t rgb);
    [[nodiscard]] bool background() const;
    void setBackground(bool on);
    [[nodiscard]] bool mouseEnabled() const;
    void setMouseEnabled(bool on);

    // Operations: they need a field. The field keeps one format for all its text, so a range
    // (-1, -1: the whole text) reads and sets that format.
    void setTextFormat(const platform::TextFormat& format, int beginIndex = -1, int endIndex = -1);
    [[nodiscard]] platform::TextFormat getTextFormat(int beginIndex = -1, int endIndex = -1) const;
    void setSelection(int beginIndex, int endIndex);

    // Display properties of the field itself, reached through this type (the facade's own stay
    // unused); they need a field.
    [[nodiscard]] const std::string& name() const;
    void setName(std::string name);
    [[nodiscard]] double width() const override;
    [[nodiscard]] double height() const override;
    void setWidth(double v) override;
    void setHeight(double v) override;
    [[nodiscard]] double x() const;
    [[nodiscard]] double y() const;
    void setX(double v);
    void setY(double v);
    [[nodiscard]] bool visible() const;
    void setVisible(bool v);
    [[nodiscard]] double alpha() const;
    void setAlpha(double v);
    [[nodiscard]] platform::DisplayObjectContainer* parent() const;

    /// A layout field's text direction, else NOT_LAYOUT_TEXT; writing changes only a layout field.
    [[nodiscard]] std::string direction() const;
    void setDirection(std::string_view direction);

    [[nodiscard]] bool isLayoutText() const noexcept { return false; }
    [[nodiscard]] platform::InteractiveObject* txt() const noexcept { return _field.get(); }
    /// The field's class, or null without a field.
    [[nodiscard]] const platform::Class* type() const noexcept;
    [[nodiscard]] bool isAvailable() const noexcept { return static_cast<bool>(_field); }

private:
    [[nodiscard]] platform::TextField& field() const;

    platform::RefPtr<platform::TextField> _field;
};

} // namespace com::quorvane::display
