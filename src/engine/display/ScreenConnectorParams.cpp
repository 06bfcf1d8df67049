/*
 * Converts connector settings to and from a generic record. Writing leaves out whatever is unset,
 * and reading treats a missing key as unset, so the difference between absent and zero survives
 * the round trip. The small helpers each handle one kind of entry: sounds, classes and points.
 */
#include "engine/display/ScreenConnectorParams.h"

#include "engine/utils/Utils.h"

namespace com::quorvane::display {

using platform::Value;

namespace {

// A sound backed by a class is written as that class, another one by its name; soundFrom accepts
// both forms.
Value soundValue(const utils::SoundKey& key)
{
    const platform::Class* c = key.soundClass();
    return c ? Value(*c) : Value(std::string(key.name()));
}

std::optional<utils::SoundKey> soundFrom(const Value* v)
{
    if (!v)
        return std::nullopt;
    if (v->isClass())
        return utils::SoundKey(v->asClass());
    if (v->isString() && !v->asString().empty())
        return utils::SoundKey(v->asString());
    return std::nullopt;
}

// A name is resolved through stringToClass; an empty string or a value of another type gives null,
// meaning no hover class.
const platform::Class* classFrom(const Value* v)
{
    if (!v)
        return nullptr;
    if (v->isClass())
        return &v->asClass();
    if (v->isString() && !v->asString().empty())
        return &utils::Utils::stringToClass(v->asString());
    return nullptr;
}

Value pointValue(platform::Point p, const char* xName, const char* yName)
{
    platform::Record r;
    r[xName] = p.x;
    r[yName] = p.y;
    return Value(std::move(r));
}

std::optional<platform::Point> pointFrom(const Value* v)
{
    if (!v || !v->isRecord())
        return std::nullopt;
    const platform::Record& r = v->asRecord();
    // The second name is tried only if the first is absent. A missing or non-numeric component
    // becomes 0, which the connector takes as "leave this side": {width: 120} gives (120, 0) and
    // changes the width alone.
    auto number = [&r](const char* a, const char* b) {
        const Value* n = r.find(a);
        if (!n)
            n = r.find(b);
        return n && n->isNumber() ? n->asNumber() : 0.0;
    };
    return platform::Point{number("x", "width"), number("y", "height")};
}

} // namespace

Value ScreenConnectorParams::toValue() const
{
    platform::Record r;
    // The sounds record is written only when it would hold at least one entry.
    if (clickSound || hoverSound) {
        platform::Record sounds;
        if (clickSound)
            sounds["click"] = soundValue(*clickSound);
        if (hoverSound)
            sounds["hover"] = soundValue(*hoverSound);
        r["sounds"] = Value(std::move(sounds));
    }
    if (size)
        r["size"] = pointValue(*size, "width", "height");
    if (scale)
        r["scale"] = pointValue(*scale, "x", "y");
    if (alpha)
        r["alpha"] = *alpha;
    if (visible)
        r["visible"] = *visible;
    if (frame)
        r["frame"] = *frame;
    if (hover)
        r["hover"] = Value(*hover);
    return Value(std::move(r));
}

ScreenConnectorParams ScreenConnectorParams::fromValue(const Value& value)
{
    // A value that is no record yields the defaults, with every setting unset.
    ScreenConnectorParams p;
    if (!value.isRecord())
        return p;
    const platform::Record& r = value.asRecord();
    if (const Value* sounds = r.find("sounds"); sounds && sounds->isRecord()) {
        p.clickSound = soundFrom(sounds->asRecord().find("click"));
        p.hoverSound = soundFrom(sounds->asRecord().find("hover"));
    }
    p.size = pointFrom(r.find("size"));
    p.scale = pointFrom(r.find("scale"));
    if (const Value* a = r.find("alpha"); a && a->isNumber())
        p.alpha = a->asNumber();
    if (const Value* v = r.find("visible"); v && v->isBool())
        p.visible = v->asBool();
    // Presence matters here, so a frame of the wrong type is kept as 0 rather than dropped: the
    // rollover stays on and no frame is chosen. A fraction is cut, 2.7 to 2.
    if (const Value* f = r.find("frame"))
        p.frame = f->isNumber() ? static_cast<int>(f->asNumber()) : 0;
    p.hover = classFrom(r.find("hover"));
    return p;
}

} // namespace com::quorvane::display
