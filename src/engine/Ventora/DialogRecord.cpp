// A dialog's saved-state record and the reading of it back.

#include "engine/Ventora/Dialog.h"
#include "engine/utils/Utils.h"

namespace com::quorvane::Ventora {

using platform::Array;
using platform::Record;
using platform::Value;
using utils::Callback;

namespace {

std::string classText(const platform::Class* c) { return c ? c->textForm() : std::string("null"); }

// Undoes classText(), and also takes a class value as it is. Empty text, the word "null" and
// values that are neither text nor a class mean no class; other text is looked up by name.
const platform::Class* classFromText(const Value& v)
{
    if (v.isClass())
        return &v.asClass();
    if (!v.isString() || v.asString().empty() || v.asString() == "null")
        return nullptr;
    return &utils::Utils::stringToClass(v.asString());
}

// Reading past the end yields a shared empty Value, so a list shorter than expected loads with its
// later fields treated as absent. The Value is static because the caller receives a reference to
// it.
const Value& at(const Array& list, std::size_t i)
{
    static const Value missing;
    return i < list.size() ? list[i] : missing;
}

} // namespace

// Text stays text and a record becomes a point, with 0 for an absent coordinate: a record holding
// just x = 12 gives (12, 0). Other values give a default Placement.
Dialog::Placement Dialog::placementFromValue(const Value& value)
{
    if (value.isString())
        return value.asString();
    if (value.isRecord()) {
        const Record& r = value.asRecord();
        const Value* x = r.find("x");
        const Value* y = r.find("y");
        return platform::Point{x ? x->asNumber() : 0, y ? y->asNumber() : 0};
    }
    return {};
}

Value Dialog::placementToValue(const Placement& placement)
{
    if (const auto* word = std::get_if<std::string>(&placement))
        return Value(*word);
    if (const auto* point = std::get_if<platform::Point>(&placement)) {
        Record r;
        r["x"] = Value(point->x);
        r["y"] = Value(point->y);
        return Value(std::move(r));
    }
    return Value(nullptr);
}

// A record always gives a Flow, with empty text for a key that is absent or not text; a value that
// is no record means the flow was not set.
std::optional<Dialog::Flow> Dialog::flowFromValue(const Value& value)
{
    if (!value.isRecord())
        return std::nullopt;
    const Record& r = value.asRecord();
    const Value* h = r.find("flowH");
    const Value* v = r.find("flowV");
    return Flow{h && h->isString() ? h->asString() : std::string(), v && v->isString() ? v->asString() : std::string()};
}

Value Dialog::flowToValue(const std::optional<Flow>& flow)
{
    if (!flow)
        return Value(nullptr);
    Record r;
    r["flowH"] = Value(flow->flowH);
    r["flowV"] = Value(flow->flowV);
    return Value(std::move(r));
}

// The list is positional, so the slots read here must match the order in which partToValue()
// writes them. A new field belongs at the end, where lists that lack it still load.
Dialog::Part Dialog::partFromValue(const Value& value)
{
    if (!value.isArray())
        throw std::invalid_argument("A dialog part is a list of values, not " + value.toText());
    const Array& list = value.asArray();
    Part part;
    part.txt = at(list, 0).isString() ? at(list, 0).asString() : at(list, 0).toText();
    part.pic = at(list, 1).isMissing() ? Value() : at(list, 1);
    part.animFunc = Callback::fromValue(at(list, 2));
    // An empty list still sets btns, so a part with a list of no buttons stays distinct from a
    // part without a list.
    if (const Value& btns = at(list, 3); btns.isArray()) {
        std::vector<DialogBtn::Record> records;
        for (const Value& b : btns.asArray()) {
            if (!b.isArray())
                throw std::invalid_argument("A stored dialog button is a list of four values, not " + b.toText());
            const Array& fields = b.asArray();
            const Value& raw = at(fields, 3);
            records.push_back(DialogBtn::Record{at(fields, 0).isString() ? at(fields, 0).asString() : std::string(),
                                                at(fields, 1), classFromText(at(fields, 2)),
                                                raw.isMissing() ? std::optional<bool>() : raw.truthy()});
        }
        part.btns = std::move(records);
    }
    part.handler = Callback::fromValue(at(list, 4));
    part.partLocOffset = placementFromValue(at(list, 5));
    part.flow = flowFromValue(at(list, 6));
    part.dialogPartEndFunc = Callback::fromValue(at(list, 7));
    if (const Value& raw = at(list, 8); !raw.isMissing())
        part.rawTxt = raw.truthy();
    if (const Value& manual = at(list, 9); manual.isRecord())
        if (const Value* margins = manual.asRecord().find("margins"); margins && margins->isNumber())
            part.margins = margins->asNumber();
    return part;
}

// Accepts a single part without its enclosing list, recognised by a first element that is not a
// list itself: ["Hello", null] is one part, [["Hello"], ["Bye"]] are two. Once the first element
// is a list, the others must be lists too, or partFromValue() throws.
Dialog::Parts Dialog::partsFromValue(const Array& parts)
{
    Parts out;
    if (!parts.empty() && !parts.front().isArray()) {
        out.push_back(partFromValue(Value(parts)));
        return out;
    }
    for (const Value& part : parts)
        out.push_back(partFromValue(part));
    return out;
}

// Writes ten slots whatever the part holds, with null for what is unset; leaving one out would
// shift the later fields to wrong indexes in partFromValue().
Value Dialog::partToValue(const Part& part)
{
    Array list;
    list.emplace_back(part.txt);
    list.push_back(part.pic.isUndefined() ? Value(nullptr) : part.pic);
    list.push_back(part.animFunc.toValue());
    if (part.btns) {
        Array btns;
        for (const DialogBtn::Record& r : *part.btns) {
            Array fields;
            fields.emplace_back(r.txt);
            fields.push_back(r.optionID);
            fields.emplace_back(classText(r.overrideGraphicsClass));
            fields.push_back(r.rawTxt ? Value(*r.rawTxt) : Value(nullptr));
            btns.emplace_back(std::move(fields));
        }
        list.emplace_back(std::move(btns));
    } else {
        list.emplace_back(nullptr);
    }
    list.push_back(part.handler.toValue());
    list.push_back(placementToValue(part.partLocOffset));
    list.push_back(flowToValue(part.flow));
    list.push_back(part.dialogPartEndFunc.toValue());
    list.push_back(part.rawTxt ? Value(*part.rawTxt) : Value(nullptr));
    // A margin of 0 is stored as null, and partFromValue() then leaves the margin of a fresh Part
    // untouched.
    if (part.margins != 0) {
        Record manual;
        manual["margins"] = Value(part.margins);
        list.emplace_back(std::move(manual));
    } else {
        list.emplace_back(nullptr);
    }
    return Value(std::move(list));
}

Record Dialog::getSavedState() const
{
    Record r = GraphicsDesignExtension::getSavedState();
    Array parts;
    // Saves from the part before _index to the end: with _index 3 and five parts, those at 2, 3
    // and 4 are written. With _index 0 the loop starts at the size and the list stays empty.
    for (std::size_t i = _index > 0 ? _index - 1 : _partsData.size(); i < _partsData.size(); ++i)
        parts.push_back(partToValue(_partsData[i]));
    r["partsData"] = Value(std::move(parts));
    r["dialogLocOffset"] = placementToValue(_dialogLocOffset);
    r["finishFunc"] = _finishFunc.toValue();
    r["flow"] = flowToValue(_flow);
    r["overrideGraphicsClass"] = Value(_graphicsClass ? _graphicsClass->textForm() : std::string());
    r["dialogCode"] = _dialogCode;
    return r;
}

} // namespace com::quorvane::Ventora
