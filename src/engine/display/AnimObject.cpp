/*
 * Converts animation descriptions and lock settings to plain records and back. Reading is lenient:
 * absent fields fall back to defaults, and a value that is no record gives a default object or no
 * settings. Actor's scripted playAnim reads its lock settings through here too.
 */
#include "engine/display/AnimObject.h"

#include "engine/utils/Utils.h"

namespace com::quorvane::display {

namespace {

platform::Value classValue(const platform::Class* c) { return c ? platform::Value(*c) : platform::Value(nullptr); }

// An absent or missing entry gives null; anything that is not a class is turned to text and looked
// up by name.
const platform::Class* classOf(const platform::Record& r, std::string_view key)
{
    const platform::Value* v = r.find(key);
    if (!v || v->isMissing())
        return nullptr;
    return v->isClass() ? &v->asClass() : &utils::Utils::stringToClass(v->toText());
}

} // namespace

platform::Value lockSettingsValue(const std::optional<LockSettings>& settings)
{
    if (!settings)
        return platform::Value(nullptr);
    platform::Record r;
    r["disable"] = settings->disable;
    r["enable"] = settings->enable;
    return platform::Value(std::move(r));
}

// No settings and an empty record differ: the first lets playAnim apply its defaults, the second
// switches both flags off. {disable: true} gives disable on, enable off.
std::optional<LockSettings> lockSettingsFromValue(const platform::Value& value)
{
    if (!value.isRecord())
        return std::nullopt;
    const platform::Record& r = value.asRecord();
    auto flag = [&](std::string_view key) {
        const platform::Value* v = r.find(key);
        return v && v->truthy();
    };
    return LockSettings{flag("disable"), flag("enable")};
}

platform::Value AnimObject::toValue() const
{
    platform::Record r;
    r["actorClass"] = classValue(actorClass);
    r["anim"] = anim;
    r["func"] = func.toValue();
    r["sound"] = classValue(sound);
    r["deEngine"] = lockSettingsValue(deEngine);
    return platform::Value(std::move(r));
}

AnimObject AnimObject::fromValue(const platform::Value& value)
{
    AnimObject o;
    if (!value.isRecord())
        return o;
    const platform::Record& r = value.asRecord();
    o.actorClass = classOf(r, "actorClass");
    const platform::Value* anim = r.find("anim");
    // Only an absent key means frame 1; an entry that is present is kept even when empty.
    o.anim = anim ? *anim : platform::Value(1);
    if (const platform::Value* func = r.find("func"))
        o.func = utils::Callback::fromValue(*func);
    o.sound = classOf(r, "sound");
    if (const platform::Value* de = r.find("deEngine"))
        o.deEngine = lockSettingsFromValue(*de);
    return o;
}

} // namespace com::quorvane::display
