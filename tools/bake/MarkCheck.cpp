/*
 * Checks that the data- marks in a drawing stand where they mean something and have values that
 * can be used. checkMarks sorts the top-level elements into classes, pictures and the rest;
 * check() then goes down through each, looks up the rule for every mark in one table, and fails on
 * the first text a rule returns. Context that an element cannot show by itself travels down in a
 * Place. An unknown mark is an error, so a misspelt one is not passed over in silence.
 */
#include "bake/MarkCheck.h"

#include "bake/SvgAttributes.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

namespace bake {

namespace {

/// A direct child of the document's <svg>.
bool isTopLevel(pugi::xml_node e) { return e.parent().parent().type() == pugi::node_document; }

} // namespace

// All three are needed: the place directly under the root, the g tag and the ending of the id. An
// element with such an id elsewhere is not a class, and check() refuses it.
bool isClass(pugi::xml_node e)
{
    return isTopLevel(e) && std::string_view(e.name()) == "g" &&
           std::string_view(e.attribute("id").as_string()).ends_with("_GD");
}

// Looks only for the mark. Whether the element may be a picture at all is left to the rules for
// data-jpeg and data-png.
bool isPicture(pugi::xml_node e) { return e.attribute("data-jpeg") || e.attribute("data-png"); }

bool isFrame(pugi::xml_node e) { return bool(e.attribute("data-frame")); }

namespace {

// Settled once for each top-level element and the same for everything inside it.
enum class Area { Class, Picture, Other };

/// Elements whose content is not drawn where it stands, so marks inside them would mean nothing.
const std::set<std::string, std::less<>> INERT = {
    "defs", "symbol", "clipPath", "mask",           "pattern",        "marker", "use",
    "svg",  "switch", "filter",   "linearGradient", "radialGradient", "text",   "foreignObject"};
const std::set<std::string, std::less<>> STATES = {"up", "over", "down", "hit"};
const std::set<std::string, std::less<>> ALIGNS = {"left", "center", "right"};
const std::set<std::string, std::less<>> TWEENS = {"translate", "scale", "rotate"};
const std::set<std::string, std::less<>> EASES = {"linear", "in", "out"};

// An element with what its ancestors decide about it. value() gives "" for a missing mark, so
// rules that must tell missing from empty use has().
struct Place {
    pugi::xml_node e;
    Area area;
    bool inert;
    [[nodiscard]] std::string_view tag() const { return e.name(); }
    [[nodiscard]] pugi::xml_node parent() const { return e.parent(); }
    [[nodiscard]] bool has(const char* mark) const { return bool(e.attribute(mark)); }
    [[nodiscard]] std::string_view value(const char* mark) const { return e.attribute(mark).value(); }
    // The class element itself is left out, so it cannot take an instance name.
    [[nodiscard]] bool drawnInClass() const { return area == Area::Class && !inert && !isClass(e); }
};

// Elements that can hold frames or a tween. Text fields, hit areas and buttons have names as well,
// but become nodes of other kinds.
bool isPart(pugi::xml_node e)
{
    return isClass(e) || (e.attribute("data-name") && !e.attribute("data-text") && !e.attribute("data-hit") &&
                          !e.attribute("data-button"));
}

// An empty value is accepted, so the bare form data-wrap="" may be written.
bool isFlag(std::string_view v) { return v.empty() || v == "true" || v == "false"; }

// stoi stops at the first character it cannot use, so "3px" would pass as 3 without the length
// test. Empty text and numbers too large for an int throw and give false. "out" has a meaning only
// when the result is true.
bool isWhole(std::string_view v, int& out)
{
    try {
        size_t used = 0;
        out = std::stoi(std::string(v), &used);
        return used == v.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Takes relative paths only. Two dots are refused wherever they stand, so "a..b.png" fails as well
// as "../b.png", and the ending must match in lower case.
bool isSafePath(std::string_view v, std::initializer_list<std::string_view> endings)
{
    if (v.empty() || v.front() == '/' || v.find("..") != std::string_view::npos || v.find('\\') != v.npos)
        return false;
    return std::any_of(endings.begin(), endings.end(), [&](std::string_view e) { return v.ends_with(e); });
}

// Counts only animations that are marked with data-frames; check() refuses the others inside a
// class.
int tweenCount(pugi::xml_node e)
{
    int n = 0;
    for (pugi::xml_node c : e.children("animateTransform"))
        n += c.attribute("data-frames") ? 1 : 0;
    return n;
}

/// Each mark with the test of its place: empty when it may stand here, else what is wrong.
using Rule = std::function<std::string(const Place&)>;

// The table is built on the first call and shared by all later ones. The rules hold no state, so
// the order in which marks are met does not matter.
const std::map<std::string, Rule, std::less<>>& rules()
{
    static const std::map<std::string, Rule, std::less<>> table = {
        {"data-name",
         [](const Place& p) -> std::string {
             if (!p.drawnInClass())
                 return "instance names belong on elements drawn inside a class";
             if (p.value("data-name").empty())
                 return "an empty data-name";
             // Frames and states become entries of their parent, not nodes of their own, so there
             // would be nothing to carry the name.
             if (isFrame(p.e) || p.has("data-state"))
                 return "a frame or a button state cannot have a name";
             return {};
         }},
        {"data-frame",
         [](const Place& p) -> std::string {
             if (p.tag() != "g" || p.area != Area::Class || p.inert)
                 return "frames are <g> elements inside a class";
             if (!isPart(p.parent()))
                 return "a frame must be a direct child of a named part or of the class";
             // A tween already makes the part's frames, one for each step, and would clash with
             // drawn ones.
             if (tweenCount(p.parent()) > 0)
                 return "a part with a tween cannot have frames as well";
             // The right number is one more than the frames before it among the siblings. Numbered
             // 1 and 3, the second frame is told that it should be 2. Siblings without the mark
             // are not counted, so shared content may stand between frames.
             int expected = 1, given = 0;
             for (pugi::xml_node s = p.e.previous_sibling(); s; s = s.previous_sibling())
                 expected += isFrame(s) ? 1 : 0;
             if (!isWhole(p.value("data-frame"), given) || given != expected)
                 return "frames are numbered 1, 2, ... in document order; this one should be " +
                        std::to_string(expected);
             return {};
         }},
        {"data-label", [](const Place& p) -> std::string { return isFrame(p.e) ? "" : "only a frame has a label"; }},
        {"data-text",
         [](const Place& p) -> std::string {
             // Nothing here asks whether the text is inside a class, because the data-name that it
             // needs has a rule for that.
             if (p.tag() != "text" || !p.has("data-name"))
                 return "a text field is a <text> with a data-name";
             // Only elements are looked at; plain text and comments pass.
             for (pugi::xml_node c : p.e.children())
                 if (c.type() == pugi::node_element && std::string_view(c.name()) != "tspan")
                     return "a text field holds only text and <tspan>";
             return {};
         }},
        {"data-width", [](const Place& p) { return p.has("data-text") ? "" : std::string("only for a data-text"); }},
        {"data-height", [](const Place& p) { return p.has("data-text") ? "" : std::string("only for a data-text"); }},
        {"data-leading", [](const Place& p) { return p.has("data-text") ? "" : std::string("only for a data-text"); }},
        {"data-align",
         [](const Place& p) -> std::string {
             if (!p.has("data-text"))
                 return "only for a data-text";
             return ALIGNS.contains(p.value("data-align")) ? "" : "data-align is left, center or right";
         }},
        {"data-multiline",
         [](const Place& p) {
             // The && binds before the ?:, so a missing data-text and a bad flag both end in the
             // message.
             return p.has("data-text") && isFlag(p.value("data-multiline")) ? "" : "a flag of a data-text";
         }},
        {"data-wrap",
         [](const Place& p) {
             return p.has("data-text") && isFlag(p.value("data-wrap")) ? "" : "a flag of a data-text";
         }},
        {"data-input",
         [](const Place& p) {
             return p.has("data-text") && isFlag(p.value("data-input")) ? "" : "a flag of a data-text";
         }},
        {"data-hit",
         [](const Place& p) -> std::string {
             return p.tag() == "rect" && p.drawnInClass() ? "" : "a hit area is a <rect> inside a class";
         }},
        {"data-button",
         [](const Place& p) -> std::string {
             if (p.tag() != "g" || !p.has("data-name"))
                 return "a button is a <g> with a data-name";
             // Serves two tests: a state that cannot be inserted is a duplicate, and at the end
             // "up" must be among them. The other states may be left out.
             std::set<std::string, std::less<>> seen;
             for (pugi::xml_node c : p.e.children()) {
                 // Titles and descriptions are not drawn, so they may stand beside the states.
                 if (c.type() != pugi::node_element || std::string_view(c.name()) == "title" ||
                     std::string_view(c.name()) == "desc")
                     continue;
                 if (std::string_view(c.name()) != "g" || !c.attribute("data-state"))
                     return "a button holds only <g data-state> children";
                 if (!seen.insert(c.attribute("data-state").value()).second)
                     return "two \"" + std::string(c.attribute("data-state").value()) + "\" states";
             }
             return seen.contains("up") ? "" : "a button needs an \"up\" state";
         }},
        {"data-state",
         [](const Place& p) -> std::string {
             if (p.tag() != "g" || !p.parent().attribute("data-button"))
                 return "a state is a <g> directly inside a data-button";
             return STATES.contains(p.value("data-state")) ? "" : "a state is up, over, down or hit";
         }},
        {"data-emoji",
         [](const Place& p) -> std::string {
             // No test of the area or of inert content, since this mark is the one that check()
             // lets through inside templates such as defs.
             if (p.tag() != "rect")
                 return "an emoji fills a <rect>";
             return p.value("data-emoji").empty() ? "an empty data-emoji" : "";
         }},
        {"data-jpeg",
         [](const Place& p) -> std::string {
             // A group that has both picture marks is refused by either rule, so one group gives
             // one file.
             if (p.tag() != "g" || !isTopLevel(p.e) || isClass(p.e) || p.has("data-png"))
                 return "a picture is a top-level <g> that is not a class";
             return isSafePath(p.value("data-jpeg"), {".jpg", ".jpeg"}) ? "" : "a relative path ending in .jpg";
         }},
        {"data-png",
         [](const Place& p) -> std::string {
             if (p.tag() != "g" || !isTopLevel(p.e) || isClass(p.e) || p.has("data-jpeg"))
                 return "a picture is a top-level <g> that is not a class";
             return isSafePath(p.value("data-png"), {".png"}) ? "" : "a relative path ending in .png";
         }},
        {"data-frames",
         [](const Place& p) -> std::string {
             int frames = 0;
             if (p.tag() != "animateTransform" || p.area != Area::Class || p.inert)
                 return "data-frames marks an <animateTransform> inside a class";
             // isPart() holds for a class too, so the class has to be excluded separately.
             if (!isPart(p.parent()) || isClass(p.parent()))
                 return "a tween belongs directly inside a named part";
             // The count includes this very element, so 1 is the normal case.
             if (tweenCount(p.parent()) > 1)
                 return "a part has one tween at most";
             if (!isWhole(p.value("data-frames"), frames) || frames < 1)
                 return "data-frames is a count of frames";
             // A missing attributeName counts as "transform", and a missing type below as
             // "translate".
             if (std::string_view(p.e.attribute("attributeName").as_string("transform")) != "transform")
                 return "a tween moves the transform";
             if (!TWEENS.contains(p.e.attribute("type").as_string("translate")))
                 return "a tween's type is translate, scale or rotate";
             if (!p.has("from") || !p.has("to") || p.has("values") || p.has("by"))
                 return "a tween goes from \"from\" to \"to\"";
             try {
                 // The numbers are thrown away. The calls are here for the exception, whose text
                 // becomes the message.
                 parseNumbers(p.value("from"));
                 parseNumbers(p.value("to"));
             } catch (const std::invalid_argument& e) {
                 return e.what();
             }
             std::string_view additive = p.e.attribute("additive").as_string("replace");
             return additive == "replace" || additive == "sum" ? "" : "additive is replace or sum";
         }},
        {"data-ease",
         [](const Place& p) -> std::string {
             if (!p.has("data-frames"))
                 return "only for a tween";
             return EASES.contains(p.value("data-ease")) ? "" : "data-ease is linear, in or out";
         }},
    };
    return table;
}

// Checks one element and then everything below it, with a copy of the Place for the children so
// that siblings do not affect each other.
void check(const Source& source, const Place& place)
{
    pugi::xml_node e = place.e;
    for (pugi::xml_attribute a : e.attributes()) {
        std::string_view name = a.name();
        if (!name.starts_with("data-"))
            continue;
        auto rule = rules().find(name);
        if (rule == rules().end())
            source.fail(e, "unknown mark " + std::string(name));
        // Tested before the rule, so the message names the enclosing element and not some
        // condition that could never be met there.
        if (place.inert && name != "data-emoji")
            source.fail(e, std::string(name) + " means nothing inside <" + e.parent().name() + ">");
        if (std::string why = rule->second(place); !why.empty())
            source.fail(e, std::string(name) + ": " + why);
    }
    // Without this, a nested group or another tag with such an id would quietly not become a
    // class.
    if (std::string_view(e.attribute("id").as_string()).ends_with("_GD") && !isClass(e))
        source.fail(e, "an id ending in _GD names a class, which is a top-level <g>");
    // The prefix takes in animate, animateTransform and animateMotion. One that does have
    // data-frames is left to that mark's rule.
    if (place.area == Area::Class && !place.inert && std::string_view(e.name()).starts_with("animate") &&
        !e.attribute("data-frames"))
        source.fail(e, "SVG animation is not baked: give the tween data-frames");

    Place inner = place;
    // The element's own tag counts only for what it holds: a text element may carry marks, while a
    // tspan inside it may not. Once set, the flag stays set further down.
    inner.inert = place.inert || INERT.contains(std::string_view(e.name()));
    for (pugi::xml_node c : e.children())
        if (c.type() == pugi::node_element) {
            inner.e = c;
            check(source, inner);
        }
}

} // namespace

void checkMarks(const Source& source)
{
    pugi::xml_node root = source.root();
    // check() starts at the root's children, so marks on the root itself would otherwise go
    // unnoticed.
    for (pugi::xml_attribute a : root.attributes())
        if (std::string_view(a.name()).starts_with("data-"))
            source.fail(root, "unknown mark " + std::string(a.name()));
    for (pugi::xml_node top : root.children()) {
        if (top.type() != pugi::node_element)
            continue;
        // The class test comes first, so a class that also has data-jpeg is treated as a class,
        // and the rule for data-jpeg then refuses it.
        Area area = isClass(top) ? Area::Class : isPicture(top) ? Area::Picture : Area::Other;
        // At this level the element's own tag does count, so a mark on a top-level defs or text
        // element is refused, data-emoji aside.
        check(source, {top, area, INERT.contains(std::string_view(top.name()))});
    }
}

} // namespace bake
