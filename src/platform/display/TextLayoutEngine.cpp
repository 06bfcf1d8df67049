/*
 * Hands out the text engine in use and supplies a rough estimate for when none is installed.
 * Installing swaps one shared pointer, which every request for the current engine reads again. The
 * estimate splits text at line breaks, wraps each piece by words if a width is given, then totals
 * the lines.
 */
#include "platform/display/TextLayoutEngine.h"

#include "platform/display/Utf8.h"

#include <algorithm>

namespace platform {

namespace {
std::shared_ptr<const TextLayoutEngine>& installed()
{
    static std::shared_ptr<const TextLayoutEngine> engine;
    return engine;
}
} // namespace

void TextLayoutEngine::install(std::shared_ptr<const TextLayoutEngine> engine) { installed() = std::move(engine); }

// The reference holds only while that engine stays installed or is owned elsewhere, so fetch it
// for each use.
const TextLayoutEngine& TextLayoutEngine::current()
{
    static const FallbackTextLayout fallback;
    const auto& engine = installed();
    return engine ? *engine : fallback;
}

TextLayout FallbackTextLayout::layout(std::string_view text, const TextFormat& format, double wrapWidth) const
{
    TextFormat f = format.complete();
    // At size 10 without letter spacing a character is 6 wide: "ab cd" measures 30 and wraps at 20
    // into two lines of 12.
    double charWidth = 0.6 * *f.size + *f.letterSpacing;
    double lineHeight = 1.2 * *f.size;
    auto widthOf = [&](std::size_t begin, std::size_t end) {
        return double(utf8::length(text.substr(begin, end - begin))) * charWidth;
    };
    TextLayout out;
    auto emit = [&](std::size_t begin, std::size_t end) {
        TextLine line;
        line.begin = begin;
        line.length = end - begin;
        line.width = widthOf(begin, end);
        line.height = lineHeight;
        line.ascent = *f.size;
        out.lines.push_back(line);
    };
    std::size_t start = 0;
    while (true) {
        // Without a further break, find gives npos and min turns it into the text's end. Empty
        // text still emits one empty line, so the line count minus one below cannot wrap around.
        std::size_t stop = std::min(text.find('\n', start), text.size());
        if (wrapWidth <= 0) {
            emit(start, stop);
        } else {
            // Greedy by words: a line takes words while they fit, and at least one.
            std::size_t lineBegin = start, lineEnd = start, pos = start;
            bool empty = true;
            while (pos <= stop) {
                std::size_t wordEnd = std::min(text.find(' ', pos), stop);
                if (!empty && widthOf(lineBegin, wordEnd) > wrapWidth) {
                    emit(lineBegin, lineEnd);
                    // lineEnd stopped before the space and pos is after it, so the space at a
                    // break belongs to neither line.
                    lineBegin = pos;
                }
                lineEnd = wordEnd;
                empty = false;
                pos = wordEnd + 1;
            }
            emit(lineBegin, lineEnd);
        }
        if (stop >= text.size())
            break;
        start = stop + 1;
    }
    for (const TextLine& l : out.lines)
        out.width = std::max(out.width, l.width);
    out.height = double(out.lines.size()) * lineHeight + double(out.lines.size() - 1) * *f.leading;
    return out;
}

} // namespace platform
