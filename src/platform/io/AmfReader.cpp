/*
 * Decodes by recursive descent: readValue takes a marker byte and passes the rest to the method
 * for that kind, which calls readValue again for the items it holds. Texts, objects and traits
 * that arrive in full are appended to their own tables, and a later reference is an index into one
 * of them, so the order of appending is part of the format. A container joins the object table
 * before its contents are read, because they may refer to it. Errors leave as exceptions, and the
 * two guard classes undo their bookkeeping on the way out.
 */
#include "platform/io/AmfReader.h"

#include "platform/core/Class.h"
#include "platform/io/AmfFormat.h"
#include "platform/io/DecodeError.h"
#include "platform/io/Externalisable.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace platform {

// Counts one level of nesting while it lives, so data nested too deeply ends in a DecodeError
// before the recursion can exhaust the stack.
class AmfReader::Nesting {
public:
    explicit Nesting(AmfReader& r) : _r(r)
    {
        if (++_r._depth > amfMaxDepth) {
            // A constructor that throws gets no destructor call, so the count is taken back here.
            // Level 256 is accepted and level 257 refused.
            --_r._depth;
            _r.fail("values nest deeper than " + std::to_string(amfMaxDepth) + " levels");
        }
    }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    ~Nesting() { --_r._depth; }

private:
    AmfReader& _r;
};

/// Marks the container just added to the object table as being read until it is complete.
class AmfReader::Open {
public:
    // Takes the last index of the object table, so it must be created right after the container is
    // added and before an item adds entries of its own.
    explicit Open(AmfReader& r) : _r(r) { _r._open.push_back(_r._objects.size() - 1); }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
    ~Open() { _r._open.pop_back(); }

private:
    AmfReader& _r;
};

namespace {

// Null means the marker is not one of the known but untaken types, which lets readValue word the
// two errors differently.
const char* unsupportedName(AmfMarker m)
{
    switch (m) {
    case AmfMarker::XmlDocument:
        return "XML document";
    case AmfMarker::Date:
        return "date";
    case AmfMarker::Xml:
        return "XML";
    case AmfMarker::VectorInt:
        return "vector of int";
    case AmfMarker::VectorUint:
        return "vector of uint";
    case AmfMarker::VectorDouble:
        return "vector of Number";
    case AmfMarker::VectorObject:
        return "vector of objects";
    case AmfMarker::Dictionary:
        return "dictionary";
    default:
        return nullptr;
    }
}

} // namespace

Value AmfReader::decode(std::span<const uint8_t> data, const ClassAliases& aliases)
{
    AmfReader r(data, aliases);
    return r.readValue();
}

Value AmfReader::decodeTree(std::span<const uint8_t> data, const ClassAliases& aliases)
{
    AmfReader r(data, aliases);
    // Affects objectReference alone: a container that is shared but already complete can still be
    // referred to.
    r._refuseCycles = true;
    return r.readValue();
}

// The position is where the stream stands when the error is noticed, usually just past the
// offending header.
void AmfReader::fail(const std::string& what) const
{
    throw DecodeError("AMF 3: " + what + " (at byte " + std::to_string(_in.position()) + ")");
}

void AmfReader::checkCount(std::size_t count, const char* what) const
{
    // Refuses an impossible count before the caller starts looping or filling a container.
    if (count > _in.remaining())
        fail(std::string(what) + " of " + std::to_string(count) + " entries is longer than the " +
             std::to_string(_in.remaining()) + " bytes left");
}

Value AmfReader::readValue()
{
    uint8_t byte = _in.readU8();
    auto marker = static_cast<AmfMarker>(byte);
    switch (marker) {
    case AmfMarker::Undefined:
        return Value();
    case AmfMarker::Null:
        return Value(nullptr);
    case AmfMarker::False:
        return Value(false);
    case AmfMarker::True:
        return Value(true);
    case AmfMarker::Integer: {
        uint32_t u = readU29();
        auto i = static_cast<int32_t>(u);
        // Bit 28 is the sign of a 29-bit two's complement number: 0x1FFFFFFF is 536870911, less
        // 2^29 gives -1.
        return Value(u & 0x10000000 ? i - (1 << 29) : i);
    }
    case AmfMarker::Double:
        return Value(_in.readDouble());
    case AmfMarker::String:
        return Value(readString());
    case AmfMarker::Array:
        return readArray();
    case AmfMarker::Object:
        return readObject();
    case AmfMarker::ByteArray:
        return readByteArray();
    default:
        break;
    }
    if (const char* name = unsupportedName(marker))
        fail(std::string("the type ") + name + " is not supported");
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    fail(std::string("unknown marker ") + hex);
}

// Up to three bytes give seven bits each, their high bit saying that another follows; a fourth
// gives all eight, which makes 29. The bytes 0x81 0x00 give 1 << 7 | 0 = 128.
uint32_t AmfReader::readU29()
{
    uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        uint8_t b = _in.readU8();
        if (!(b & 0x80))
            return v << 7 | b;
        v = v << 7 | (b & 0x7F);
    }
    return v << 8 | _in.readU8();
}

std::string AmfReader::readString()
{
    uint32_t header = readU29();
    // The low bit tells a text sent in full from a reference: header 7 announces 3 bytes, header 4
    // means entry 2.
    if (!(header & 1))
        return tableEntry(_strings, header >> 1, "string");
    std::size_t length = header >> 1;
    // The empty text takes no table entry, as in the writer; adding one would shift the later
    // string indices.
    if (length == 0)
        return {};
    if (length > _in.remaining())
        fail("a text of " + std::to_string(length) + " bytes is longer than the " + std::to_string(_in.remaining()) +
             " bytes left");
    return _strings.emplace_back(_in.readUtfBytes(length));
}

const Value& AmfReader::objectReference(uint32_t index) const
{
    const Value& object = tableEntry(_objects, index, "object");
    // An index still in _open belongs to a container that encloses this reference, so following it
    // would close a cycle.
    if (_refuseCycles && std::find(_open.begin(), _open.end(), index) != _open.end())
        fail("object reference " + std::to_string(index) + " points back into the value that holds it");
    return object;
}

Value AmfReader::readArray()
{
    uint32_t header = readU29();
    if (!(header & 1))
        return objectReference(header >> 1);
    Nesting nest(*this);
    std::size_t dense = header >> 1;
    checkCount(dense, "an array");
    // The first key decides between Array and Record, so it is read before either is made. This
    // touches the string table alone, so the container's object index is unaffected.
    std::string key = readString();
    if (key.empty()) {
        auto array = std::make_shared<Array>();
        _objects.emplace_back(array);
        Open open(*this);
        for (std::size_t i = 0; i < dense; ++i) {
            Value item = readValue();
            array->push_back(std::move(item));
        }
        return Value(std::move(array));
    }
    auto record = std::make_shared<Record>();
    _objects.emplace_back(record);
    Open open(*this);
    for (; !key.empty(); key = readString()) {
        Value item = readValue();
        (*record)[key] = std::move(item);
    }
    for (std::size_t i = 0; i < dense; ++i) {
        Value item = readValue();
        (*record)[std::to_string(i)] = std::move(item);
    }
    return Value(std::move(record));
}

// Takes the object's own header, whose low bit the caller has tested. Bit 1 clear means a
// reference: header 5 is entry 1. Otherwise bit 2 marks externalisable, bit 3 dynamic, and the
// bits above count the sealed names: 0x23 is two names and no dynamic part.
std::shared_ptr<const AmfReader::Traits> AmfReader::readTraits(uint32_t header)
{
    if (!(header & 2))
        return tableEntry(_traits, header >> 2, "traits");
    auto traits = std::make_shared<Traits>();
    if (header & 4) {
        traits->externalisable = true;
        traits->className = readString();
    } else {
        traits->dynamic = (header & 8) != 0;
        std::size_t count = header >> 4;
        traits->className = readString();
        checkCount(count, "a list of sealed members");
        for (std::size_t i = 0; i < count; ++i)
            traits->sealed.push_back(readString());
    }
    return _traits.emplace_back(std::move(traits));
}

Value AmfReader::readObject()
{
    uint32_t header = readU29();
    if (!(header & 1))
        return objectReference(header >> 1);
    Nesting nest(*this);
    // A shared pointer of its own keeps the names in reach while nested objects grow the traits
    // table and move its entries.
    auto traits = readTraits(header);
    if (traits->externalisable)
        return readExternalised(traits->className);
    auto record = std::make_shared<Record>();
    record->className = traits->className;
    _objects.emplace_back(record);
    Open open(*this);
    // Sealed values come without names, in the order the traits list them.
    for (const std::string& name : traits->sealed) {
        Value item = readValue();
        (*record)[name] = std::move(item);
    }
    if (traits->dynamic) {
        for (std::string key = readString(); !key.empty(); key = readString()) {
            Value item = readValue();
            (*record)[key] = std::move(item);
        }
    }
    return Value(std::move(record));
}

Value AmfReader::readExternalised(const std::string& alias)
{
    const Class* c = _aliases.find(alias);
    if (!c)
        fail("the externalisable class alias '" + alias + "' is not registered");
    if (!c->canConstruct())
        fail("the class " + c->textForm() + " of alias '" + alias + "' cannot be constructed");
    Ref<Object> made = c->construct();
    auto* ext = dynamic_cast<Externalisable*>(&made.get());
    if (!ext)
        fail("the class " + c->textForm() + " of alias '" + alias + "' is not externalisable");
    Value value{RefPtr<Object>(made)};
    // Entered before readExternal runs, so that values read there get later indices and may refer
    // to this object.
    _objects.push_back(value);
    Open open(*this);
    ext->readExternal(*this);
    return value;
}

// A byte array takes an object index like the containers, but holds no values, so it needs neither
// guard.
Value AmfReader::readByteArray()
{
    uint32_t header = readU29();
    if (!(header & 1))
        return objectReference(header >> 1);
    std::size_t length = header >> 1;
    if (length > _in.remaining())
        fail("a byte array of " + std::to_string(length) + " bytes is longer than the " +
             std::to_string(_in.remaining()) + " bytes left");
    Value bytes(_in.readBytes(length));
    _objects.push_back(bytes);
    return bytes;
}

} // namespace platform
