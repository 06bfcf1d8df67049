#pragma once
// The dynamic value: for saved state, deep copies and calls by name only. Arrays and
// records are shared, as the object encoding's reference semantics require.

#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Object;
class Class;
class Value;

using Array = std::vector<Value>;

struct Record;

struct Undefined {
    bool operator==(const Undefined&) const = default;
};
struct Null {
    bool operator==(const Null&) const = default;
};
using Bytes = std::vector<uint8_t>;

class Value {
public:
    using Storage = std::variant<Undefined, Null, bool, int32_t, double, std::string, std::shared_ptr<Array>,
                                 std::shared_ptr<Record>, RefPtr<Object>, const Class*, std::shared_ptr<Bytes>>;

    Value() = default;
    Value(Null) : _v(Null{}) {}
    Value(std::nullptr_t) : _v(Null{}) {}
    Value(bool b) : _v(b) {}
    Value(int i) : _v(static_cast<int32_t>(i)) {}
    Value(unsigned u);
    Value(double d) : _v(d) {}
    Value(const char* s) : _v(std::string(s)) {}
    Value(std::string s) : _v(std::move(s)) {}
    Value(std::string_view s) : _v(std::string(s)) {}
    Value(Array a) : _v(std::make_shared<Array>(std::move(a))) {}
    Value(Record r);
    Value(std::shared_ptr<Array> a) : _v(std::move(a)) {}
    Value(std::shared_ptr<Record> r) : _v(std::move(r)) {}
    Value(RefPtr<Object> o);
    Value(const Class& c) : _v(&c) {}
    Value(Bytes b) : _v(std::make_shared<Bytes>(std::move(b))) {}

    [[nodiscard]] bool isUndefined() const { return std::holds_alternative<Undefined>(_v); }
    [[nodiscard]] bool isNull() const { return std::holds_alternative<Null>(_v); }
    /// Null or undefined: "a missing value".
    [[nodiscard]] bool isMissing() const { return isUndefined() || isNull(); }
    [[nodiscard]] bool isBool() const { return std::holds_alternative<bool>(_v); }
    [[nodiscard]] bool isInt() const { return std::holds_alternative<int32_t>(_v); }
    [[nodiscard]] bool isNumber() const { return isInt() || std::holds_alternative<double>(_v); }
    [[nodiscard]] bool isString() const { return std::holds_alternative<std::string>(_v); }
    [[nodiscard]] bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(_v); }
    [[nodiscard]] bool isRecord() const { return std::holds_alternative<std::shared_ptr<Record>>(_v); }
    [[nodiscard]] bool isObject() const { return std::holds_alternative<RefPtr<Object>>(_v); }
    [[nodiscard]] bool isClass() const { return std::holds_alternative<const Class*>(_v); }
    [[nodiscard]] bool isBytes() const { return std::holds_alternative<std::shared_ptr<Bytes>>(_v); }

    /// Truthiness as a script would judge it: missing, false, 0, NaN and "" are false.
    [[nodiscard]] bool truthy() const;
    [[nodiscard]] bool asBool() const { return truthy(); }
    /// The number, or NaN for anything that is not one.
    [[nodiscard]] double asNumber() const;
    [[nodiscard]] const std::string& asString() const;
    [[nodiscard]] Array& asArray() const;
    [[nodiscard]] Record& asRecord() const;
    [[nodiscard]] const RefPtr<Object>& asObject() const;
    [[nodiscard]] const Class& asClass() const;
    [[nodiscard]] Bytes& asBytes() const;
    template <class T> [[nodiscard]] T* as() const;

    /// The text form of Part-agnostic keys and messages: text unchanged, numbers in decimal,
    /// true/false, "[class Name]", "object [Name]", and "null" for a missing value.
    [[nodiscard]] std::string toText() const;

    /// Structural equality for plain values; identity for objects and shared containers' contents compared.
    bool operator==(const Value& o) const;

    [[nodiscard]] const Storage& storage() const noexcept { return _v; }

private:
    Storage _v;
};

/// Formats a number as the scripts did: integers without a fraction, others shortest round-trip.
std::string numberToText(double d);

/// An ordered record of named values; `className` is empty for an anonymous object and
/// holds the alias of a typed one.
struct Record {
    std::string className;
    std::vector<std::pair<std::string, Value>> fields;

    [[nodiscard]] const Value* find(std::string_view key) const;
    [[nodiscard]] Value* find(std::string_view key);
    /// The field, added at the end when missing.
    Value& operator[](std::string_view key);
    bool erase(std::string_view key);
    [[nodiscard]] bool empty() const noexcept { return fields.empty(); }
};

inline Value::Value(Record r) : _v(std::make_shared<Record>(std::move(r))) {}

} // namespace platform

#include "platform/core/Object.h"

template <class T> T* platform::Value::as() const
{
    if (!isObject())
        return nullptr;
    return dynamic_cast<T*>(asObject().get());
}
