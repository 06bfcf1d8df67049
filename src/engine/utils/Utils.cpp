/*
 * Gathers stateless helpers that work mostly on dynamic values. Names come from
 * qualifiedClassName, on which the package functions build; copies and comparisons go through the
 * AMF encoding; walks over records and arrays share fieldsOf, which copies the fields, and
 * forEachSlot, which edits them in place. Classes held in a container are turned into text by
 * cloneKeepClass and back into classes by populateObjectsClasses. The remaining functions query
 * the device, act on display objects or write dumps to the trace.
 */
#include "engine/utils/Utils.h"

#include "engine/utils/Callback.h"
#include "engine/utils/FunctionReference.h"
#include "engine/utils/QVMath.h"
#include "platform/core/Trace.h"
#include "platform/device/Device.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/io/AmfReader.h"
#include "platform/io/AmfWriter.h"
#include "platform/io/ClassAliases.h"
#include "platform/render/FontFaces.h"
#include "platform/runtime/Platform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <numbers>
#include <set>
#include <stdexcept>
#include <vector>

namespace com::quorvane::utils {

using platform::Value;

namespace {

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result therefore has at least one element, which getDomain relies on when it takes the
// front.
std::vector<std::string> split(std::string_view text, char at)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The index runs one past the last character so that the end of the text closes the final
    // piece.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == at) {
            pieces.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    return pieces;
}

// The fields of a record or the elements of an array, with their keys, in enumeration order.
std::vector<std::pair<std::string, Value>> fieldsOf(const Value& obj)
{
    std::vector<std::pair<std::string, Value>> fields;
    if (obj.isRecord())
        fields = obj.asRecord().fields;
    else if (obj.isArray())
        for (std::size_t i = 0; i < obj.asArray().size(); ++i)
            fields.emplace_back(std::to_string(i), obj.asArray()[i]);
    return fields;
}

// Applies `change` to every first-level slot of a record or an array.
template <class F> void forEachSlot(const Value& obj, F change)
{
    // The loops bind by reference, so a change reaches the container behind the value, even though
    // the value itself is const. Nested containers are not entered.
    if (obj.isRecord())
        for (auto& field : obj.asRecord().fields)
            change(field.second);
    else if (obj.isArray())
        for (Value& element : obj.asArray())
            change(element);
}

// The container's address serves as its identity; a value that is neither record nor array gives
// null, which ends the recursion in dumpFields.
const void* containerIdentity(const Value& v)
{
    if (v.isRecord())
        return &v.asRecord();
    if (v.isArray())
        return &v.asArray();
    return nullptr;
}

void dumpFields(const Value& obj, const std::string& pref, std::set<const void*>& open)
{
    const void* self = containerIdentity(obj);
    if (!self || !open.insert(self).second)
        return; // a container that holds itself is listed once
    for (const auto& [key, value] : fieldsOf(obj)) {
        platform::trace(pref + key + "->" + value.toText());
        if (!value.isMissing())
            dumpFields(value, pref + "=>", open);
    }
    // Only containers on the current path stay in the set, so one that is held by two siblings is
    // dumped under both.
    open.erase(self);
}

} // namespace

std::string Utils::classRawName(const Value& c)
{
    if (!c.isClass() && !c.isString())
        throw std::logic_error("Function 'Utils.classRawName()' accepts Classes or Strings only!");
    std::string text = c.toText();
    constexpr std::string_view marker = "[class ";
    auto begin = text.find(marker);
    // Without the marker the text is read from its start, so a bare "a.b::C" comes back whole, as
    // does the name inside "[class a.b::C]".
    begin = begin == std::string::npos ? 0 : begin + marker.size();
    auto end = text.find(']', begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// Asks whether a text looks like a class name, without looking it up. A value that already holds a
// class gives false, and so does a plain name such as "Foo".
bool Utils::isClass(const Value& obj)
{
    if (!obj.isString() || obj.asString().empty())
        return false;
    const std::string& s = obj.asString();
    return s.find("[class ") != std::string::npos || s.find("::") != std::string::npos;
}

const platform::Class& Utils::stringToClass(std::string_view string)
{
    std::string name(string);
    if (name.find("[class ") != std::string::npos)
        name = classRawName(Value(name));
    return platform::ClassRegistry::global().get(name);
}

// A text is reported as "String" and is not read as a class name, which also holds for the package
// functions below. A null object and a missing value both give "null".
std::string Utils::qualifiedClassName(const Value& obj)
{
    if (obj.isClass())
        return obj.asClass().name();
    if (obj.isObject())
        return obj.asObject() ? obj.asObject()->objectClass().name() : "null";
    if (obj.isRecord())
        return obj.asRecord().className.empty() ? "Object" : obj.asRecord().className;
    if (obj.isArray())
        return "Array";
    if (obj.isString())
        return "String";
    if (obj.isNumber())
        return "Number";
    if (obj.isBool())
        return "Boolean";
    if (obj.isBytes())
        return "ByteArray";
    return "null";
}

// The separator stays on the package, so a name can be appended directly: "a.b::C" gives "a.b::".
// A name without a separator is returned whole.
std::string Utils::getPackage(const Value& obj)
{
    std::string name = qualifiedClassName(obj);
    auto at = name.find("::");
    return at == std::string::npos ? name : name.substr(0, at + 2);
}

// Takes the first segment with its dot: the package "a.b::" gives "a.", and one without a dot
// gives an empty string.
std::string Utils::getMainPackage(const Value& obj)
{
    std::string package = getPackage(obj);
    auto dot = package.find('.');
    return dot == std::string::npos ? std::string() : package.substr(0, dot + 1);
}

std::string Utils::removePackage(const Value& obj)
{
    std::string name = qualifiedClassName(obj);
    auto at = name.rfind("::");
    return at == std::string::npos ? name : name.substr(at + 2);
}

void Utils::registerObject(const Value& obj)
{
    try {
        // A class in hand needs no lookup; a name is looked up in its dotted form.
        const platform::Class* c = nullptr;
        if (obj.isClass())
            c = &obj.asClass();
        else if (obj.isObject() && obj.asObject())
            c = &obj.asObject()->objectClass();
        // The alias keeps the "::" form, while the lookup uses dots: "a.b::C" is looked up as
        // "a.b.C" but registered as "a.b::C".
        std::string alias = obj.isString() ? obj.asString() : qualifiedClassName(obj);
        if (!c) {
            std::string dotted = alias;
            if (auto at = dotted.find("::"); at != std::string::npos)
                dotted.replace(at, 2, ".");
            c = &platform::ClassRegistry::global().get(dotted);
        }
        platform::registerClassAlias(alias, *c);
    } catch (const std::exception& e) {
        platform::trace(e.what());
    }
}

// The root object class counts as a base of everything, so that test comes first and holds even
// for a null type. Any other null argument gives false.
bool Utils::isExtending(const platform::Class* type, const platform::Class* superClass)
{
    if (superClass == &platform::objectClassInfo())
        return true;
    return type && superClass && type->derivesFrom(*superClass);
}

Value Utils::clone(const Value& source)
{
    platform::Bytes bytes = platform::AmfWriter::encode(source);
    return platform::AmfReader::decode(bytes);
}

// Classes in the first level are swapped for their text forms in the source itself, the source is
// cloned, and then the classes are put back. The copy keeps the texts until populateObjectsClasses
// converts them. Until the restore, whoever shares the source container sees texts as well.
Value Utils::cloneKeepClass(const Value& obj)
{
    if (obj.as<FunctionReference>())
        return obj;
    // These point straight into the container, so no slot may be added or removed before restore
    // runs.
    std::vector<std::pair<Value*, const platform::Class*>> classes;
    forEachSlot(obj, [&](Value& slot) {
        if (slot.isClass()) {
            classes.emplace_back(&slot, &slot.asClass());
            slot = Value(slot.asClass().textForm());
        }
    });
    auto restore = [&] {
        for (auto [slot, c] : classes)
            *slot = Value(*c);
    };
    try {
        Value copy = clone(obj);
        restore();
        return copy;
    } catch (...) {
        // The source must get its classes back on failure too, or the caller would be left with
        // texts in their place.
        restore();
        throw;
    }
}

Value Utils::cloneKeepClass(const Callback& obj)
{
    if (obj.isFunction())
        throw std::logic_error("Should not use this for functions, only objects. Instead - make sure the object is not "
                               "a function before passing it here");
    return cloneKeepClass(obj.toValue());
}

// Works in place on the first level. An unknown name makes stringToClass throw, and the slots
// before it are already converted by then.
void Utils::populateObjectsClasses(const Value& obj)
{
    forEachSlot(obj, [](Value& slot) {
        if (isClass(slot))
            slot = Value(stringToClass(slot.asString()));
    });
}

// The keys are dropped and the enumeration order stays; a value that is neither record nor array
// gives an empty array.
platform::Array Utils::objectToArray(const Value& obj)
{
    platform::Array values;
    for (auto& field : fieldsOf(obj))
        values.push_back(std::move(field.second));
    return values;
}

// Two values are equal when their encoded bytes are. The first test settles equal lengths early;
// different lengths fall through to the string comparison, which is then false.
bool Utils::compare(const Value& obj1, const Value& obj2)
{
    platform::Bytes a = platform::AmfWriter::encode(obj1);
    platform::Bytes b = platform::AmfWriter::encode(obj2);
    if (a.size() == b.size() && !std::equal(a.begin(), a.end(), b.begin()))
        return false;
    return std::string(a.begin(), a.end()) == std::string(b.begin(), b.end());
}

// Elements stay texts: "1,2|3,4" in two dimensions gives [["1","2"],["3","4"]]. An empty string
// gives one empty element, not an empty array.
platform::Array Utils::parseStringToArray(std::string_view string, bool twoDimensional)
{
    platform::Array result;
    if (!twoDimensional) {
        for (auto& piece : split(string, ','))
            result.emplace_back(std::move(piece));
        return result;
    }
    for (const auto& row : split(string, '|'))
        result.emplace_back(parseStringToArray(row, false));
    return result;
}

// The casts are independent, not alternatives, so an object gets each switch that its type
// supports and a plain display object is left as it is.
void Utils::makeDisplayObjectUnresponsive(platform::DisplayObject& object)
{
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&object))
        sprite->setButtonMode(false);
    if (auto* interactive = dynamic_cast<platform::InteractiveObject*>(&object))
        interactive->setMouseEnabled(false);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        container->setMouseChildren(false);
}

// The flag spares only the clip passed in; nested clips are always stopped. The walk goes through
// movie clips alone, so a clip inside another kind of container is not reached.
void Utils::pauseClip(platform::MovieClip& mc, bool stopRoot)
{
    if (stopRoot)
        mc.stop();
    for (std::size_t i = 0; i < mc.numChildren(); ++i)
        if (auto* child = dynamic_cast<platform::MovieClip*>(&mc.getChildAt(i)))
            pauseClip(*child, true);
}

// Nothing records which clips were playing before pauseClip, so this also starts nested clips that
// had been stopped on their own.
void Utils::unpauseClip(platform::MovieClip& mc, bool playRoot)
{
    if (playRoot)
        mc.play();
    for (std::size_t i = 0; i < mc.numChildren(); ++i)
        if (auto* child = dynamic_cast<platform::MovieClip*>(&mc.getChildAt(i)))
            unpauseClip(*child, true);
}

// The x and y values are used as they stand, with no conversion to a common space, so both objects
// should have the same parent.
double Utils::geObjectsDistance(const platform::DisplayObject& objA, const platform::DisplayObject& objB)
{
    return QVMath::getDistance(objA.x(), objA.y(), objB.x(), objB.y());
}

void Utils::dumpChildren(const platform::DisplayObjectContainer& p)
{
    platform::trace("Children: " + std::to_string(p.numChildren()));
    for (std::size_t i = 0; i < p.numChildren(); ++i)
        platform::trace(std::to_string(i) + "->" + p.getChildAt(i).toString());
}

std::string Utils::getDomain(std::string_view url, bool full)
{
    if (url.starts_with(LOCAL))
        return std::string(LOCAL);
    // An address splits into the scheme, an empty piece and the host, hence index 2. With fewer
    // than three pieces there is no host, and the first piece is returned.
    std::vector<std::string> pieces = split(url, '/');
    if (pieces.size() < 3)
        return pieces.front();
    std::string host = pieces[2];
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (full)
        return host;
    std::vector<std::string> labels = split(host, '.');
    // The first label goes only when there are more than two: "a.b.c" gives "b.c", while "b.c"
    // stays.
    return labels.size() > 2 ? host.substr(labels.front().size() + 1) : host;
}

// Both ends of the range pass unchanged, so a full turn stays a full turn while two turns reduce
// to 0. An angle of -π/2 leaves a remainder of -π/2, and one added turn makes it 3π/2.
double Utils::normalizeAngle(double angle)
{
    constexpr double turn = 2 * std::numbers::pi;
    if (angle >= 0 && angle <= turn)
        return angle;
    double reduced = std::fmod(angle, turn); // exact, and NaN for an infinite angle
    if (reduced < 0)
        reduced += turn;
    return reduced + 0.0; // no negative zero
}

// Halves go up, also below zero: to the nearest 5, 7.5 gives 10 and -7.5 gives -5. A step of 0
// gives NaN.
double Utils::roundToNearest(double value, double roundTo) { return std::floor(value / roundTo + 0.5) * roundTo; }

unsigned Utils::getTextureSizeLimitation(std::string_view profile)
{
    unsigned size = (profile == "baseline" || profile == "baselineConstrained") ? 2048 : 4096;
    // What a trial texture one pixel wider would find, without the 64 MB picture it would take.
    return std::min(size, static_cast<unsigned>(platform::GpuTexture::MAX_SIZE));
}

bool Utils::isAndroid()
{
    return platform::Platform::current().device().manufacturer().find("Android") != std::string::npos;
}

// An os text that names an x86 processor gives false even when the manufacturer says iOS, and
// isMobile follows.
bool Utils::isIOS()
{
    const platform::Device& device = platform::Platform::current().device();
    std::string os = device.os();
    return device.manufacturer().find("iOS") != std::string::npos && os.find("x86_64") == std::string::npos &&
           os.find("i386") == std::string::npos;
}

bool Utils::isMobile() { return isAndroid() || isIOS(); }

// Decided at compile time by NDEBUG; isDebugBuild and isReleaseBuild both derive from it, so the
// two are always opposites.
bool Utils::isDebugPlayer()
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool Utils::isDebugBuild() { return isDebugPlayer(); }

bool Utils::isReleaseBuild() { return !isDebugBuild(); }

void Utils::browserLog(std::string_view msg, const Value& caller)
{
    // There is no hosting page here, so the trace is the only console.
    std::string line = caller.isMissing() ? std::string() : qualifiedClassName(caller) + ":: ";
    platform::trace(line.append(msg));
}

std::string Utils::print_r(const Value& obj, int level, std::string output)
{
    // This depth limit is what ends the recursion for a container that holds itself, as no visited
    // set is kept here.
    if (level > 20)
        return output;
    std::string indent(static_cast<std::size_t>(level), '\t');
    for (const auto& [key, value] : fieldsOf(obj)) {
        output += indent + "[" + key + "] => " + value.toText();
        // Nested calls start from an empty output and return their text. A plain value has no
        // fields and returns nothing, so it gets no braces.
        std::string inner = print_r(value, level + 1);
        if (!inner.empty())
            output += " {\n" + inner + indent + "}";
        output += "\n";
    }
    if (level == 0) {
        platform::trace(output);
        return {};
    }
    return output;
}

// An empty prefix marks a full dump with its banner lines; with a prefix only the fields are
// traced, each line starting with it.
void Utils::dumpObject(const Value& obj, std::string_view pref)
{
    bool top = pref.empty();
    if (top) {
        platform::trace("-start of object-");
        platform::trace(std::string(17, '-'));
    }
    std::set<const void*> open;
    dumpFields(obj, std::string(pref), open);
    if (top) {
        platform::trace(std::string(15, '-'));
        platform::trace("-end of object-");
    }
}

void Utils::dumpFonts()
{
    std::filesystem::path folder = std::filesystem::path(platform::Platform::current().options().assetsDir) / "fonts";
    platform::FontFaces fonts(folder);
    for (const auto& face : fonts.faces())
        platform::trace(face.family + ", " + face.style + ", embedded");
}

// Traces the ten pairs of numbers from 1 to 5 whose first is smaller than the second, from "1 2"
// to "4 5".
void Utils::arrayCheck()
{
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j)
            platform::trace(std::to_string(i) + " " + std::to_string(j));
}

} // namespace com::quorvane::utils
