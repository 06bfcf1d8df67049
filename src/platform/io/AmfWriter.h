#pragma once
// Writes values in the AMF 3 object encoding. One writer's reference tables span every value
// written through it, externalised data included, so repeated texts, traits and shared
// containers are written once and referred to afterwards.
//
// Mapping: undefined, null, booleans and texts to their own markers; integers from -2^28 to
// 2^28-1 as integers and every other number as a double; arrays as dense arrays; records as
// anonymous dynamic objects, or, with a className, as typed objects whose fields are all
// sealed members; bytes as byte arrays; externalisable objects with their class's alias.
// A class, an object that is not externalisable or has no alias, an anonymous record with an
// empty field name and nesting deeper than amfMaxDepth throw EncodeError; the writer's bytes
// are then incomplete.

#include "platform/core/Value.h"
#include "platform/io/AmfFormat.h"
#include "platform/io/ByteWriter.h"
#include "platform/io/ClassAliases.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AmfWriter {
public:
    explicit AmfWriter(const ClassAliases& aliases = ClassAliases::global()) : _aliases(aliases) {}

    void writeValue(const Value& v);
    /// The stream itself, for the raw data of externalised objects.
    [[nodiscard]] ByteWriter& bytes() noexcept { return _out; }
    [[nodiscard]] const Bytes& data() const noexcept { return _out.data(); }

    /// One value, encoded on its own.
    [[nodiscard]] static Bytes encode(const Value& v, const ClassAliases& aliases = ClassAliases::global());

private:
    using Traits = AmfTraits;
    class Nesting;

    void writeU29(uint32_t v);
    void writeString(std::string_view s);
    void writeInteger(int32_t v);
    void writeDouble(double v);
    /// Writes the reference when the container was written before, else enters it in the table.
    bool writtenBefore(const Value& holder, const void* identity);
    void writeTraits(Traits traits);
    void writeArray(const Value& v);
    void writeRecord(const Value& v);
    void writeExternalised(const Value& v);
    void writeBytes(const Value& v);

    ByteWriter _out;
    const ClassAliases& _aliases;
    std::map<std::string, uint32_t, std::less<>> _strings;
    std::map<const void*, uint32_t> _objects;
    std::vector<Value> _held; // keeps each table entry's address from being reused by a later value
    std::map<Traits, uint32_t> _traits;
    int _depth = 0;
};

} // namespace platform
