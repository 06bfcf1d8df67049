#pragma once
// Reads values in the AMF 3 object encoding from bytes the caller keeps alive. One reader's
// reference tables span every value read through it, externalised data included.
//
// Mapping: undefined, null, booleans, integers (as int32), doubles (whole ones stay doubles,
// which compare equal to integers), texts and byte arrays to their Value kinds. An array
// without an associative part is an Array. One with an associative part is a Record: its
// named entries in their encoded order, then its dense elements under the keys "0", "1", ...
// An anonymous object is a Record with an empty className; a typed object that is not
// externalisable is a Record whose className is the alias, holding the sealed members and then
// the dynamic ones. An externalisable object is constructed by the class registered for its
// alias and reads its own data.
//
// Anything else throws DecodeError, saying what was wrong and at which byte: a read past the
// end, a count longer than the data left, a string, object or traits reference outside its
// table, nesting deeper than amfMaxDepth, an unknown marker, the types this reader does not
// take (XML document, date, XML, the four vector types, dictionary), an externalisable alias
// that is not registered or whose class is not externalisable.

#include "platform/core/Value.h"
#include "platform/io/AmfFormat.h"
#include "platform/io/ByteReader.h"
#include "platform/io/ClassAliases.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AmfReader {
public:
    explicit AmfReader(std::span<const uint8_t> data, const ClassAliases& aliases = ClassAliases::global())
        : _in(data), _aliases(aliases)
    {}

    [[nodiscard]] Value readValue();
    /// The stream itself, for the raw data of externalised objects.
    [[nodiscard]] ByteReader& bytes() noexcept { return _in; }

    /// The one value at the start of the data; what follows it is ignored.
    [[nodiscard]] static Value decode(std::span<const uint8_t> data,
                                      const ClassAliases& aliases = ClassAliases::global());
    /// As `decode`, but a reference back into a value still being read (a cycle) is damage: the
    /// files written by the game hold none, and a cycle of counted values would never be freed.
    [[nodiscard]] static Value decodeTree(std::span<const uint8_t> data,
                                          const ClassAliases& aliases = ClassAliases::global());

private:
    using Traits = AmfTraits;
    class Nesting;
    class Open;

    uint32_t readU29();
    std::string readString();
    Value readArray();
    Value readObject();
    Value readByteArray();
    std::shared_ptr<const Traits> readTraits(uint32_t header);
    Value readExternalised(const std::string& alias);
    const Value& objectReference(uint32_t index) const;
    /// An entry of one of the reference tables; an index past its end is damage.
    template <class T> const T& tableEntry(const std::vector<T>& table, uint32_t index, const char* what) const
    {
        if (index >= table.size())
            fail(std::string(what) + " reference " + std::to_string(index) + " is outside the table of " +
                 std::to_string(table.size()));
        return table[index];
    }
    /// Checks a count of items of at least one byte each against the data left.
    void checkCount(std::size_t count, const char* what) const;
    [[noreturn]] void fail(const std::string& what) const;

    ByteReader _in;
    const ClassAliases& _aliases;
    std::vector<std::string> _strings;
    std::vector<Value> _objects;
    std::vector<std::shared_ptr<const Traits>> _traits;
    int _depth = 0;
    bool _refuseCycles = false;
    /// The indices in `_objects` of the containers being read, outermost first.
    std::vector<std::size_t> _open;
};

} // namespace platform
