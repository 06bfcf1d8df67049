/*
 * Holds a text in one format, lays it out in a box and edits it from keys and typed text. Changes
 * to text, format or box go through textChanged, which lays out again before reporting changed
 * content; colours and selection need only the report. The selection counts characters while the
 * text is stored as UTF-8, so edits convert to byte offsets first. Typing runs from typeText
 * through a preventable event and the filter to replaceSelection, and ends in a change event.
 */
#include "platform/display/TextField.h"

#include "platform/display/Keyboard.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "platform/display/Utf8.h"

#include <algorithm>
#include <cmath>

namespace platform {

PLATFORM_DEFINE_CLASS(TextField, "TextField", InteractiveObject::staticClass())

TextField::TextField() : _format(TextFormat{}.complete()) { relayout(); }

TextField::~TextField() = default;

void TextField::setText(std::string text)
{
    // New text starts from the default format, so what setTextFormat changed is lost. The same
    // text under another format still needs a new layout.
    TextFormat format = TextFormat{}.complete().merged(_defaultFormat);
    if (text == _text && format == _format)
        return;
    _text = std::move(text);
    _format = format;
    std::size_t n = length();
    _selBegin = std::min(_selBegin, n);
    _selEnd = std::min(_selEnd, n);
    textChanged();
}

void TextField::appendText(std::string_view more)
{
    _text += more;
    textChanged();
}

std::size_t TextField::length() const { return utf8::length(_text); }

void TextField::setDefaultTextFormat(const TextFormat& format) { _defaultFormat = format; }

void TextField::setTextFormat(const TextFormat& format)
{
    _format = _format.merged(format);
    textChanged();
}

void TextField::setTextColor(uint32_t rgb)
{
    // Written to both formats, so the colour outlasts the next setText.
    _format.color = rgb & 0xFFFFFF;
    _defaultFormat.color = rgb & 0xFFFFFF;
    contentChanged();
}

void TextField::setAutoSize(TextFieldAutoSize a)
{
    _autoSize = a;
    textChanged();
}

void TextField::setWordWrap(bool on)
{
    _wordWrap = on;
    textChanged();
}

void TextField::setBackground(bool on)
{
    _background = on;
    contentChanged();
}

void TextField::setBackgroundColor(uint32_t rgb)
{
    _backgroundColor = rgb & 0xFFFFFF;
    contentChanged();
}

void TextField::setBorder(bool on)
{
    _border = on;
    contentChanged();
}

void TextField::setBorderColor(uint32_t rgb)
{
    _borderColor = rgb & 0xFFFFFF;
    contentChanged();
}

std::string TextField::getLineText(int line) const
{
    if (line < 0 || line >= numLines())
        return {};
    // The line's begin and length are byte positions in the text, not character counts like the
    // selection's.
    const TextLine& l = _layout.lines[std::size_t(line)];
    return _text.substr(l.begin, l.length);
}

double TextField::width() const { return DisplayObject::width(); }

double TextField::height() const { return DisplayObject::height(); }

void TextField::setWidth(double v)
{
    // The box is kept in local units: a width of 200 at scale 2 stores 100. At scale 0 there is
    // nothing to divide by, so the call is ignored.
    double s = std::abs(scaleX());
    if (s == 0)
        return;
    _boxWidth = std::max(0.0, v / s);
    textChanged();
}

void TextField::setHeight(double v)
{
    double s = std::abs(scaleY());
    if (s == 0)
        return;
    _boxHeight = std::max(0.0, v / s);
    textChanged();
}

void TextField::textChanged()
{
    relayout();
    contentChanged();
}

void TextField::relayout()
{
    double inner = std::max(0.0, _boxWidth - 2 * GUTTER);
    _layout = TextLayoutEngine::current().layout(_text, _format, _wordWrap ? inner : 0);
    if (_autoSize != TextFieldAutoSize::None) {
        if (!_wordWrap) {
            double grown = _layout.width + 2 * GUTTER;
            // The shift is meant to hold the middle or the right edge in place: a box of 100
            // turning into 60 gives 20 for Center and 40 for Right.
            double shift = _autoSize == TextFieldAutoSize::Center  ? (_boxWidth - grown) / 2
                           : _autoSize == TextFieldAutoSize::Right ? _boxWidth - grown
                                                                   : 0;
            shiftOrigin(shift, 0);
            _boxWidth = grown;
            inner = _layout.width;
        }
        _boxHeight = _layout.height + 2 * GUTTER;
    }
    double y = GUTTER;
    for (TextLine& line : _layout.lines) {
        double room = inner - line.width;
        // Alignment and leading are read unchecked, so _format has to stay complete; it starts
        // from complete() and is merged from there.
        line.x = GUTTER + (*_format.align == TextAlign::Center  ? room / 2
                           : *_format.align == TextAlign::Right ? room
                                                                : 0);
        line.y = y;
        y += line.height + *_format.leading;
    }
}

void TextField::setSelection(std::size_t begin, std::size_t end)
{
    std::size_t n = length();
    // Clamped before ordering: 9 and 2 in a text of 5 become 5 and 2, then 2 and 5.
    _selBegin = std::min(begin, n);
    _selEnd = std::min(end, n);
    if (_selBegin > _selEnd)
        std::swap(_selBegin, _selEnd);
    contentChanged();
}

bool TextField::focused() const
{
    Stage* s = stage();
    return s && s->focus() == this;
}

bool TextField::accepts(char32_t c) const
{
    if (_restrict.empty())
        return true;
    // The last range that matches decides, and each unescaped ^ switches between allowing and
    // refusing. A-Z^Q takes M but not Q; a leading ^ starts with everything allowed, so ^0-9
    // refuses just the digits.
    bool allowed = _restrict.front() == '^';
    bool including = true;
    std::size_t pos = 0;
    while (pos < _restrict.size()) {
        char32_t from = utf8::next(_restrict, pos);
        if (from == '^') {
            including = !including;
            continue;
        }
        if (from == '\\' && pos < _restrict.size())
            from = utf8::next(_restrict, pos);
        char32_t to = from;
        if (pos + 1 < _restrict.size() && _restrict[pos] == '-') {
            ++pos;
            to = utf8::next(_restrict, pos);
        }
        if (c >= from && c <= to)
            allowed = including;
    }
    return allowed;
}

std::string TextField::filterTyped(std::string_view utf8) const
{
    std::string out;
    std::size_t room = SIZE_MAX;
    if (_maxChars > 0) {
        // Selected characters are about to be replaced and do not count: with a limit of 10, a
        // text of 9 and 3 selected, 6 are kept and 4 more fit. Text already over the limit gives 0
        // instead of an unsigned wraparound.
        std::size_t kept = length() - (_selEnd - _selBegin);
        room = _maxChars > kept ? _maxChars - kept : 0;
    }
    for (std::size_t pos = 0; pos < utf8.size() && room > 0;) {
        char32_t c = utf8::next(utf8, pos);
        if ((c == '\n' || c == '\r') && !_multiline)
            continue;
        if (!accepts(c))
            continue;
        utf8::append(out, c == '\r' ? U'\n' : c);
        --room;
    }
    return out;
}

void TextField::replaceSelection(std::string_view utf8)
{
    std::size_t from = utf8::offset(_text, _selBegin), to = utf8::offset(_text, _selEnd);
    _text.replace(from, to - from, utf8);
    _selBegin = _selEnd = _selBegin + utf8::length(utf8);
    textChanged();
}

void TextField::typeText(std::string_view utf8)
{
    if (_type != TextFieldType::Input || utf8.empty())
        return;
    Ref<TextField> pin(*this);
    TextEvent typed(std::string(TextEvent::TEXT_INPUT), true, true, std::string(utf8));
    if (!dispatchEvent(typed))
        return;
    // Filtered after the event, as a listener may have changed the text, the selection or the
    // limit. If nothing passes, the selection stays and no change is sent.
    std::string accepted = filterTyped(utf8);
    if (accepted.empty())
        return;
    replaceSelection(accepted);
    dispatchEvent(Event(std::string(Event::CHANGE), true));
}

bool TextField::editKey(uint32_t keyCode)
{
    if (_type != TextFieldType::Input)
        return false;
    std::size_t n = length();
    auto caretTo = [&](std::size_t at) {
        _selBegin = _selEnd = at;
        contentChanged();
    };
    switch (keyCode) {
    case Keyboard::BACKSPACE:
    case Keyboard::DELETE: {
        // An empty selection first grows over one neighbour, so both keys end in the same
        // deletion. At the edge of the text the key counts as handled, with no change event.
        if (_selBegin == _selEnd) {
            if (keyCode == Keyboard::BACKSPACE && _selBegin > 0)
                --_selBegin;
            else if (keyCode == Keyboard::DELETE && _selEnd < n)
                ++_selEnd;
            else
                return true;
        }
        Ref<TextField> pin(*this);
        replaceSelection({});
        dispatchEvent(Event(std::string(Event::CHANGE), true));
        return true;
    }
    case Keyboard::LEFT:
        // With a selection, the arrow only collapses it to its left end; RIGHT does the same to
        // the right end.
        caretTo(_selBegin == _selEnd && _selBegin > 0 ? _selBegin - 1 : _selBegin);
        return true;
    case Keyboard::RIGHT:
        caretTo(_selBegin == _selEnd && _selEnd < n ? _selEnd + 1 : _selEnd);
        return true;
    case Keyboard::HOME:
        caretTo(0);
        return true;
    case Keyboard::END:
        caretTo(n);
        return true;
    case Keyboard::ENTER:
        if (!_multiline)
            return false;
        // Goes through typeText, so the text event, the character filter and the length limit
        // apply.
        typeText("\n");
        return true;
    default:
        return false;
    }
}

Rectangle TextField::contentBounds() const { return {0, 0, _boxWidth, _boxHeight}; }

// The whole box is hit, gaps between the letters included.
bool TextField::hitsContent(Point local, bool /*exact*/) const { return contentBounds().contains(local.x, local.y); }

} // namespace platform
