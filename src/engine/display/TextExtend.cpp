/*
 * Forwards text and display properties to one wrapped text field, which may be absent. Text
 * properties tolerate that: getters give an empty optional, false or 0, and setters do nothing.
 * Position, size, name, selection and applied formats go through field(), which throws instead.
 * The display accessors therefore describe the wrapped field, not this sprite.
 */
#include "engine/display/TextExtend.h"

#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace com::quorvane::display {

PLATFORM_DEFINE_CLASS(TextExtend, "com.quorvane.display::TextExtend", platform::Sprite::staticClass())

namespace {

using platform::TextFieldAutoSize;

// One table serves both directions, so the names setAutoSize accepts are the names autoSize
// returns.
constexpr std::array<std::pair<std::string_view, TextFieldAutoSize>, 4> AUTO_SIZES{{
    {"none", TextFieldAutoSize::None},
    {"left", TextFieldAutoSize::Left},
    {"center", TextFieldAutoSize::Center},
    {"right", TextFieldAutoSize::Right},
}};

// Null is allowed and makes an empty wrapper; an object of another type is refused at
// construction.
platform::TextField* asField(platform::DisplayObject* txt)
{
    if (!txt)
        return nullptr;
    auto* field = dynamic_cast<platform::TextField*>(txt);
    if (!field)
        throw std::logic_error("TextExtend: " + txt->toString() + " is not a text field");
    return field;
}

} // namespace

TextExtend::TextExtend(platform::DisplayObject* txt) : _field(asField(txt)) {}

TextExtend::~TextExtend() = default;

// The gate for members that have no sensible answer without a field: it throws rather than hand
// out a null reference.
platform::TextField& TextExtend::field() const
{
    if (!_field)
        throw std::logic_error("TextExtend wraps no text field");
    return *_field;
}

// An empty optional means there is no field, which differs from a field holding an empty string.
std::optional<std::string> TextExtend::text() const
{
    if (!_field)
        return std::nullopt;
    return _field->text();
}

void TextExtend::setText(std::string text)
{
    if (_field)
        _field->setText(std::move(text));
}

bool TextExtend::wordWrap() const { return _field && _field->wordWrap(); }

void TextExtend::setWordWrap(bool on)
{
    if (_field)
        _field->setWordWrap(on);
}

bool TextExtend::multiline() const { return _field && _field->multiline(); }

void TextExtend::setMultiline(bool on)
{
    if (_field)
        _field->setMultiline(on);
}

int TextExtend::maxChars() const { return _field ? int(_field->maxChars()) : 0; }

void TextExtend::setMaxChars(int n)
{
    // Negative limits become 0 before the conversion to an unsigned size, where -5 would otherwise
    // turn into a huge number.
    if (_field)
        _field->setMaxChars(n > 0 ? std::size_t(n) : 0);
}

std::optional<std::string> TextExtend::autoSize() const
{
    if (!_field)
        return std::nullopt;
    // Searches by mode for the name; a mode outside the table gives an empty optional.
    for (const auto& [name, mode] : AUTO_SIZES)
        if (mode == _field->autoSize())
            return std::string(name);
    return std::nullopt;
}

void TextExtend::setAutoSize(std::string_view mode)
{
    // This check comes before the name is looked at, so an unknown mode throws only when a field
    // is wrapped.
    if (!_field)
        return;
    // Names must match exactly, in lower case: "left" is accepted, "Left" throws.
    for (const auto& [name, value] : AUTO_SIZES)
        if (name == mode) {
            _field->setAutoSize(value);
            return;
        }
    throw std::invalid_argument("TextExtend: '" + std::string(mode) + "' is not an auto-size mode");
}

bool TextExtend::embedFonts() const { return _field && _field->embedFonts(); }

void TextExtend::setEmbedFonts(bool on)
{
    if (_field)
        _field->setEmbedFonts(on);
}

std::optional<platform::TextFormat> TextExtend::defaultTextFormat() const
{
    if (!_field)
        return std::nullopt;
    return _field->defaultTextFormat();
}

void TextExtend::setDefaultTextFormat(const platform::TextFormat& format)
{
    if (_field)
        _field->setDefaultTextFormat(format);
}

// The 0 returned without a field is the same value as black, so it cannot be used to detect an
// empty wrapper.
uint32_t TextExtend::textColor() const { return _field ? _field->textColor() : 0; }

void TextExtend::setTextColor(uint32_t rgb)
{
    if (_field)
        _field->setTextColor(rgb);
}

uint32_t TextExtend::backgroundColor() const { return _field ? _field->backgroundColor() : 0; }

void TextExtend::setBackgroundColor(uint32_t rgb)
{
    if (_field)
        _field->setBackgroundColor(rgb);
}

bool TextExtend::background() const { return _field && _field->background(); }

void TextExtend::setBackground(bool on)
{
    if (_field)
        _field->setBackground(on);
}

bool TextExtend::mouseEnabled() const { return _field && _field->mouseEnabled(); }

void TextExtend::setMouseEnabled(bool on)
{
    if (_field)
        _field->setMouseEnabled(on);
}

// The two index arguments are accepted but not passed on, here and in getTextFormat, so a call
// cannot address a part of the text.
void TextExtend::setTextFormat(const platform::TextFormat& format, int, int) { field().setTextFormat(format); }

platform::TextFormat TextExtend::getTextFormat(int, int) const { return field().textFormat(); }

void TextExtend::setSelection(int beginIndex, int endIndex)
{
    // Negative indexes are raised to 0 first, since -1 cast to an unsigned size would be enormous:
    // (-1, 4) selects with 0 and 4.
    field().setSelection(std::size_t(std::max(beginIndex, 0)), std::size_t(std::max(endIndex, 0)));
}

const std::string& TextExtend::name() const { return field().name(); }
void TextExtend::setName(std::string name) { field().setName(std::move(name)); }
double TextExtend::width() const { return field().width(); }
double TextExtend::height() const { return field().height(); }
void TextExtend::setWidth(double v) { field().setWidth(v); }
void TextExtend::setHeight(double v) { field().setHeight(v); }
double TextExtend::x() const { return field().x(); }
double TextExtend::y() const { return field().y(); }
void TextExtend::setX(double v) { field().setX(v); }
void TextExtend::setY(double v) { field().setY(v); }
bool TextExtend::visible() const { return field().visible(); }
void TextExtend::setVisible(bool v) { field().setVisible(v); }
double TextExtend::alpha() const { return field().alpha(); }
void TextExtend::setAlpha(double v) { field().setAlpha(v); }
// This is the field's own parent; nothing in this class adds the field to the sprite.
platform::DisplayObjectContainer* TextExtend::parent() const { return field().parent(); }

// The answer is a fixed marker that does not depend on the field, so it works on an empty wrapper
// too.
std::string TextExtend::direction() const { return std::string(NOT_LAYOUT_TEXT); }

// Only a layout field has a direction; a classic field keeps its text.
void TextExtend::setDirection(std::string_view) {}

// Reports the class of the wrapped field rather than TextExtend's own, and null for an empty
// wrapper.
const platform::Class* TextExtend::type() const noexcept { return _field ? &_field->objectClass() : nullptr; }

} // namespace com::quorvane::display
