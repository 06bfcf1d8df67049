/*
 * Encodes by visiting the kind of a Value: simple kinds are written at once, and containers call
 * writeValue for each item. Texts and traits are recognised by content, containers by address, and
 * a repeat goes out as the index it got on first writing. That index is the table's size at the
 * time, so entries must be added in the same order in which AmfReader appends them. Externalisable
 * objects receive the writer itself and so share its tables and depth count.
 */
#include "platform/io/AmfWriter.h"

#include "platform/core/Class.h"
#include "platform/io/AmfFormat.h"
#include "platform/io/EncodeError.h"
#include "platform/io/Externalisable.h"

#include <string>

namespace platform {

// Holds one level of depth for the life of a container's method. It also stops a container that
// holds itself through externalised data from recursing without end.
class AmfWriter::Nesting {
public:
    explicit Nesting(AmfWriter& w) : _w(w)
    {
        if (++_w._depth > amfMaxDepth) {
            // The destructor does not run after a throw from the constructor, so the level is
            // given back here.
            --_w._depth;
            throw EncodeError("values nest deeper than " + std::to_string(amfMaxDepth) + " levels");
        }
    }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    ~Nesting() { --_w._depth; }

private:
    AmfWriter& _w;
};

namespace {

void mark(ByteWriter& out, AmfMarker m) { out.writeU8(static_cast<uint8_t>(m)); }

uint32_t checkedLength(std::size_t n, const char* what)
{
    // The limit leaves room for the flag bit callers add: amfMaxLength << 1 | 1 is exactly
    // amfMaxU29.
    if (n > amfMaxLength)
        throw EncodeError(std::string(what) + " of " + std::to_string(n) + " is too long to encode");
    return static_cast<uint32_t>(n);
}

} // namespace

Bytes AmfWriter::encode(const Value& v, const ClassAliases& aliases)
{
    AmfWriter w(aliases);
    w.writeValue(v);
    return w._out.take();
}

void AmfWriter::writeValue(const Value& v)
{
    // Containers are passed on as the whole Value, not as x, because writtenBefore has to keep a
    // copy of it.
    std::visit(
        [this, &v](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Undefined>)
                mark(_out, AmfMarker::Undefined);
            else if constexpr (std::is_same_v<T, Null>)
                mark(_out, AmfMarker::Null);
            else if constexpr (std::is_same_v<T, bool>)
                mark(_out, x ? AmfMarker::True : AmfMarker::False);
            else if constexpr (std::is_same_v<T, int32_t>)
                writeInteger(x);
            else if constexpr (std::is_same_v<T, double>)
                writeDouble(x);
            else if constexpr (std::is_same_v<T, std::string>) {
                // The marker is written here and not in writeString, which also writes keys and
                // class names that carry none.
                mark(_out, AmfMarker::String);
                writeString(x);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<Array>>)
                writeArray(v);
            else if constexpr (std::is_same_v<T, std::shared_ptr<Record>>)
                writeRecord(v);
            else if constexpr (std::is_same_v<T, RefPtr<Object>>)
                writeExternalised(v);
            else if constexpr (std::is_same_v<T, const Class*>)
                throw EncodeError("a class has no encoding: " + x->textForm());
            else
                writeBytes(v);
        },
        v.storage());
}

// Uses the fewest bytes that hold the value, high bits first: 127 is the single byte 0x7F, 128
// becomes 0x81 0x00.
void AmfWriter::writeU29(uint32_t v)
{
    if (v > amfMaxU29)
        throw EncodeError(std::to_string(v) + " does not fit 29 bits");
    if (v < 0x80) {
        _out.writeU8(static_cast<uint8_t>(v));
    } else if (v < 0x4000) {
        _out.writeU8(static_cast<uint8_t>(v >> 7 | 0x80));
        _out.writeU8(static_cast<uint8_t>(v & 0x7F));
    } else if (v < 0x200000) {
        _out.writeU8(static_cast<uint8_t>(v >> 14 | 0x80));
        _out.writeU8(static_cast<uint8_t>((v >> 7 & 0x7F) | 0x80));
        _out.writeU8(static_cast<uint8_t>(v & 0x7F));
    } else {
        // The fourth byte carries eight bits and no continuation flag, hence shifts of 22, 15 and
        // 8: 0x200000 becomes 0x80 0xC0 0x80 0x00.
        _out.writeU8(static_cast<uint8_t>(v >> 22 | 0x80));
        _out.writeU8(static_cast<uint8_t>((v >> 15 & 0x7F) | 0x80));
        _out.writeU8(static_cast<uint8_t>((v >> 8 & 0x7F) | 0x80));
        _out.writeU8(static_cast<uint8_t>(v & 0xFF));
    }
}

void AmfWriter::writeString(std::string_view s)
{
    if (s.empty()) { // the empty text is never entered in the table
        writeU29(1);
        return;
    }
    if (auto it = _strings.find(s); it != _strings.end()) {
        // The clear low bit marks a reference: entry 2 is written as 4.
        writeU29(it->second << 1);
        return;
    }
    // Checked before the text enters the table, so a refused one takes no index.
    uint32_t length = checkedLength(s.size(), "a text");
    _strings.emplace(std::string(s), static_cast<uint32_t>(_strings.size()));
    writeU29(length << 1 | 1);
    _out.writeUtfBytes(s);
}

void AmfWriter::writeInteger(int32_t v)
{
    if (v < amfMinInteger || v > amfMaxInteger) {
        writeDouble(v);
        return;
    }
    mark(_out, AmfMarker::Integer);
    // The mask keeps the low 29 bits of the two's complement form: -1 becomes 0x1FFFFFFF. The
    // range check above ensures that bit 28 still tells the sign.
    writeU29(static_cast<uint32_t>(v) & amfMaxU29);
}

void AmfWriter::writeDouble(double v)
{
    mark(_out, AmfMarker::Double);
    _out.writeDouble(v);
}

// The caller must have written the marker already, since a reference follows it, and must write
// nothing more when this returns true. The identity is the address of the contents, so two Values
// sharing one array count as the same.
bool AmfWriter::writtenBefore(const Value& holder, const void* identity)
{
    // One call both looks up and adds; the size passed in is taken before the insertion and so is
    // the new index.
    auto [it, added] = _objects.emplace(identity, static_cast<uint32_t>(_objects.size()));
    if (added) {
        _held.push_back(holder);
        return false;
    }
    writeU29(it->second << 1);
    return true;
}

// Writes the object's header and its traits in one number, so it must come directly after the
// marker and the writtenBefore test.
void AmfWriter::writeTraits(Traits traits)
{
    if (auto it = _traits.find(traits); it != _traits.end()) {
        // Bit 0 says the object follows in full, the clear bit 1 that its traits are a reference:
        // entry 1 gives 5.
        writeU29(it->second << 2 | 1);
        return;
    }
    if (traits.externalisable) {
        writeU29(0x07);
        writeString(traits.className);
    } else {
        uint32_t count = checkedLength(traits.sealed.size(), "a list of sealed members");
        // Four flag bits leave 25 for the count, so it may reach 33554431, less than checkedLength
        // allows.
        if (count > amfMaxU29 >> 4)
            throw EncodeError("a typed object of " + std::to_string(count) + " fields is too large to encode");
        // Two sealed fields give 2 << 4 | 3 = 0x23; an anonymous record gives 0x0B.
        writeU29(count << 4 | (traits.dynamic ? 0x08 : 0) | 0x03);
        writeString(traits.className);
        for (const auto& name : traits.sealed)
            writeString(name);
    }
    auto index = static_cast<uint32_t>(_traits.size());
    _traits.emplace(std::move(traits), index);
}

void AmfWriter::writeArray(const Value& v)
{
    const Array& a = v.asArray();
    mark(_out, AmfMarker::Array);
    if (writtenBefore(v, &a))
        return;
    // Depth is counted after the reference test, so a repeated container costs no level.
    Nesting nest(*this);
    writeU29(checkedLength(a.size(), "an array") << 1 | 1);
    writeString({}); // no associative part
    for (const Value& item : a)
        writeValue(item);
}

void AmfWriter::writeRecord(const Value& v)
{
    const Record& r = v.asRecord();
    mark(_out, AmfMarker::Object);
    if (writtenBefore(v, &r))
        return;
    Nesting nest(*this);
    // Anonymous records list no names here and so share one traits entry. Typed ones list their
    // names in field order, so two records of one class with different fields or order get
    // separate entries.
    Traits traits{r.className};
    if (r.className.empty()) {
        traits.dynamic = true;
    } else {
        for (const auto& [name, value] : r.fields)
            traits.sealed.push_back(name);
    }
    writeTraits(std::move(traits));
    for (const auto& [name, value] : r.fields) {
        if (r.className.empty()) {
            // On reading, an empty name ends the dynamic members, so the fields after it would be
            // lost.
            if (name.empty())
                throw EncodeError("an anonymous record cannot hold a field with an empty name");
            writeString(name);
        }
        writeValue(value);
    }
    // The empty name closes the dynamic members; a typed record needs none, as its traits give the
    // count.
    if (r.className.empty())
        writeString({});
}

void AmfWriter::writeExternalised(const Value& v)
{
    const Object& o = *v.asObject();
    auto* ext = dynamic_cast<const Externalisable*>(&o);
    if (!ext)
        throw EncodeError(o.toString() + " is not externalisable");
    // Both checks come before the marker, so a refused object adds neither bytes nor a table
    // entry.
    const std::string* alias = _aliases.aliasOf(o.objectClass());
    if (!alias)
        throw EncodeError(o.toString() + " has no class alias");
    mark(_out, AmfMarker::Object);
    if (writtenBefore(v, &o))
        return;
    Nesting nest(*this);
    writeTraits(Traits{*alias, {}, false, true});
    ext->writeExternal(*this);
}

// Shares the object table with the containers, because the reader gives byte arrays an index there
// too.
void AmfWriter::writeBytes(const Value& v)
{
    const Bytes& b = v.asBytes();
    mark(_out, AmfMarker::ByteArray);
    if (writtenBefore(v, &b))
        return;
    writeU29(checkedLength(b.size(), "a byte array") << 1 | 1);
    _out.writeBytes(b);
}

} // namespace platform
