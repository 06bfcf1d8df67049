#pragma once
// Externalisable objects for the encoding tests, and a table of aliases of their own.

#include "platform/core/Class.h"
#include "platform/io/AmfReader.h"
#include "platform/io/AmfWriter.h"
#include "platform/io/ClassAliases.h"
#include "platform/io/Externalisable.h"

#include <initializer_list>
#include <ostream>
#include <string>

namespace platform {
inline void PrintTo(const Value& v, std::ostream* os) { *os << v.toText(); }
} // namespace platform

namespace amftest {

using namespace platform;

/// Stands for a stored key: its data is one UTF string, as key holders write it.
class Token : public Externalisable {
    PLATFORM_CLASS()
public:
    Token() = default;
    explicit Token(std::string k) : key(std::move(k)) {}
    void writeExternal(AmfWriter& out) const override { out.bytes().writeUtf(key); }
    void readExternal(AmfReader& in) override { key = in.bytes().readUtf(); }
    std::string key;
};

/// Externalises a nested value, which shares the stream's reference tables.
class Holder : public Externalisable {
    PLATFORM_CLASS()
public:
    Holder() = default;
    explicit Holder(Value v) : held(std::move(v)) {}
    void writeExternal(AmfWriter& out) const override { out.writeValue(held); }
    void readExternal(AmfReader& in) override { held = in.readValue(); }
    Value held;
};

inline const ClassAliases& aliases()
{
    static const ClassAliases table = [] {
        ClassAliases t;
        t.add("test.Token", Token::staticClass());
        t.add("test.Holder", Holder::staticClass());
        return t;
    }();
    return table;
}

inline Bytes bytes(std::initializer_list<int> list)
{
    Bytes b;
    for (int v : list)
        b.push_back(static_cast<uint8_t>(v));
    return b;
}

/// Appends a text's bytes, for fixtures that spell out names.
inline Bytes operator+(Bytes b, std::string_view text)
{
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace amftest
