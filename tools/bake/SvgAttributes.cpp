/*
 * Reads and edits presentation properties on SVG elements, and parses the numbers, lengths,
 * transforms and font lists found in their attributes. Property lookups treat the style attribute
 * as stronger than a plain attribute of the same name. The transform and length parsers both build
 * on parseNumbers. Malformed text raises std::invalid_argument, which says what is wrong but not
 * in which element, so a caller has to add the place.
 */
#include "bake/SvgAttributes.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace bake {

using platform::Matrix;

std::string trim(std::string_view s)
{
    // Text of nothing but whitespace gives an empty string.
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

namespace {

/// The value of `name` in a style declaration list, if any (the last one wins, as in CSS).
std::optional<std::string> styleValue(std::string_view style, std::string_view name)
{
    std::optional<std::string> found;
    size_t at = 0;
    while (at <= style.size()) {
        size_t end = style.find(';', at);
        std::string_view decl = style.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        size_t colon = decl.find(':');
        if (colon != std::string_view::npos && trim(decl.substr(0, colon)) == name) {
            std::string v = trim(decl.substr(colon + 1));
            // The marker is cut off and gives no extra priority: "fill:red !important; fill:blue"
            // yields "blue".
            if (v.ends_with("!important"))
                v = trim(v.substr(0, v.size() - 10));
            found = v;
        }
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    return found;
}

} // namespace

std::optional<std::string> ownProperty(pugi::xml_node e, std::string_view name)
{
    if (auto v = styleValue(e.attribute("style").as_string(), name))
        return v;
    std::string key(name);
    if (pugi::xml_attribute a = e.attribute(key.c_str()))
        return trim(a.value());
    return std::nullopt;
}

std::optional<std::string> inheritedProperty(pugi::xml_node e, std::string_view name)
{
    // Climbs until an element sets a value other than "inherit". It does so for whatever name is
    // asked, including properties that CSS itself does not inherit.
    for (pugi::xml_node n = e; n.type() == pugi::node_element; n = n.parent())
        if (auto v = ownProperty(n, name); v && *v != "inherit")
            return v;
    return std::nullopt;
}

void removeProperty(pugi::xml_node e, std::string_view name)
{
    // Both places must be cleared, or ownProperty would still find the other one.
    e.remove_attribute(std::string(name).c_str());
    pugi::xml_attribute style = e.attribute("style");
    if (!style)
        return;
    std::string_view s = style.value();
    std::string kept;
    size_t at = 0;
    while (at <= s.size()) {
        size_t end = s.find(';', at);
        std::string_view decl = s.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        size_t colon = decl.find(':');
        bool match = colon != std::string_view::npos && trim(decl.substr(0, colon)) == name;
        // The other declarations are rebuilt in order without empty ones: removing fill from
        // "fill:red; opacity:.5;" leaves "opacity:.5".
        if (!match && !trim(decl).empty())
            kept += (kept.empty() ? "" : ";") + trim(decl);
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    if (kept.empty())
        e.remove_attribute(style);
    else
        style.set_value(kept.c_str());
}

bool isHidden(pugi::xml_node e)
{
    // Looks at this element only; a hidden ancestor is not noticed here.
    auto display = ownProperty(e, "display");
    auto visibility = ownProperty(e, "visibility");
    return (display && *display == "none") || (visibility && (*visibility == "hidden" || *visibility == "collapse"));
}

std::vector<double> parseNumbers(std::string_view text)
{
    std::vector<double> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') {
            ++p;
            continue;
        }
        double v = 0;
        // from_chars accepts a minus sign but no leading plus, so the plus is skipped.
        const char* start = *p == '+' ? p + 1 : p;
        auto [next, ec] = std::from_chars(start, end, v);
        if (ec != std::errc())
            throw std::invalid_argument("not a number: " + std::string(p, end));
        out.push_back(v);
        // Going on right where the number stopped lets numbers touch, as SVG allows: "10-5" gives
        // 10 and -5.
        p = next;
    }
    return out;
}

Matrix parseTransform(std::string_view text)
{
    Matrix m;
    size_t at = 0;
    for (;;) {
        size_t open = text.find('(', at);
        // No further "(" means the list is over. Only commas and spaces may remain, and empty text
        // gives the default Matrix.
        if (open == std::string_view::npos) {
            std::string rest = trim(text.substr(at));
            if (!rest.empty() && rest.find_first_not_of(", ") != std::string::npos)
                throw std::invalid_argument("a transform ends in \"" + rest + "\"");
            return m;
        }
        size_t close = text.find(')', open);
        if (close == std::string_view::npos)
            throw std::invalid_argument("a transform lacks a \")\"");
        std::string name = trim(text.substr(at, open - at));
        // The comma between two transforms ends up in front of the next name, as in "translate(1),
        // scale(2)".
        if (name.starts_with(','))
            name = trim(name.substr(1));
        std::vector<double> v = parseNumbers(text.substr(open + 1, close - open - 1));
        auto need = [&](size_t a, size_t b) {
            if (v.size() != a && v.size() != b)
                throw std::invalid_argument("wrong count of numbers in " + name + "()");
        };
        constexpr double toRadians = std::numbers::pi / 180;
        Matrix step;
        if (name == "matrix") {
            need(6, 6);
            step = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate") {
            need(1, 2);
            step = Matrix::translation(v[0], v.size() > 1 ? v[1] : 0);
        } else if (name == "scale") {
            need(1, 2);
            // A single factor scales both axes, whereas a missing second number in translate means
            // 0.
            step = Matrix::scaling(v[0], v.size() > 1 ? v[1] : v[0]);
        } else if (name == "rotate") {
            need(1, 3);
            step = Matrix::rotation(v[0] * toRadians);
            // Moves the centre to the origin, turns, and moves it back; the rightmost factor
            // applies first.
            if (v.size() == 3)
                step = Matrix::translation(v[1], v[2]) * step * Matrix::translation(-v[1], -v[2]);
        } else if (name == "skewX") {
            need(1, 1);
            step = {1, 0, std::tan(v[0] * toRadians), 1, 0, 0};
        } else if (name == "skewY") {
            need(1, 1);
            step = {1, std::tan(v[0] * toRadians), 0, 1, 0, 0};
        } else {
            throw std::invalid_argument("unknown transform \"" + name + "\"");
        }
        // Multiplying on the right makes the last transform act first: "translate(10) scale(2)"
        // takes x = 3 to 16.
        m = m * step;
        at = close + 1;
    }
}

double parseLength(std::string_view text)
{
    std::string t = trim(text);
    if (t.ends_with("px"))
        t.resize(t.size() - 2);
    std::vector<double> v = parseNumbers(t);
    // Only "px" or no unit passes: "12px" is 12, while "50%" already fails in parseNumbers and "5
    // 6" fails here.
    if (v.size() != 1)
        throw std::invalid_argument("\"" + std::string(text) + "\" is not a length in user units");
    return v[0];
}

double lengthAttribute(pugi::xml_node e, const char* name, double fallback)
{
    pugi::xml_attribute a = e.attribute(name);
    // The fallback serves only a missing attribute; one that is present but empty throws.
    return a ? parseLength(a.value()) : fallback;
}

std::string firstFamily(std::string_view list)
{
    std::string first = trim(list.substr(0, list.find(',')));
    // Quotes go only as a matching pair: "'Open Sans', serif" gives Open Sans.
    if (first.size() >= 2 && (first.front() == '\'' || first.front() == '"') && first.back() == first.front())
        first = first.substr(1, first.size() - 2);
    return trim(first);
}

} // namespace bake
