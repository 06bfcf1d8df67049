/*
 * Implements a variant-backed dynamic value and the ordered record it can hold. The constructors
 * settle which alternative is stored, most `as` accessors give it back or throw std::logic_error,
 * and `toText` and `operator==` work on whatever is held. `asNumber` does not throw but falls back
 * to NaN. Arrays, records and bytes sit behind shared pointers, so a change made through one copy
 * of a value shows in the others.
 */
#include "platform/core/Value.h"

#include "platform/core/Class.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform {

const Value* Record::find(std::string_view key) const
{
    for (const auto& [k, v] : fields)
        if (k == key)
            return &v;
    return nullptr;
}

Value* Record::find(std::string_view key)
{
    for (auto& [k, v] : fields)
        if (k == key)
            return &v;
    return nullptr;
}

// The reference points into the `fields` vector, so adding or erasing another field may invalidate
// it.
Value& Record::operator[](std::string_view key)
{
    if (Value* v = find(key))
        return *v;
    return fields.emplace_back(std::string(key), Value()).second;
}

bool Record::erase(std::string_view key)
{
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (it->first == key) {
            // Erasing invalidates the loop's iterator, so the method returns at once. Later fields
            // move up and keep their order.
            fields.erase(it);
            return true;
        }
    return false;
}

Value::Value(unsigned u)
{
    // 2147483647 still fits and stays an int32_t, while 2147483648 becomes a double instead of
    // turning negative.
    if (u <= static_cast<unsigned>(std::numeric_limits<int32_t>::max()))
        _v = static_cast<int32_t>(u);
    else
        _v = static_cast<double>(u);
}

Value::Value(RefPtr<Object> o)
{
    // An empty reference is stored as Null, so `isObject` is false for it and `asObject` throws.
    if (o)
        _v = std::move(o);
    else
        _v = Null{};
}

// Text is judged by its length alone, so "0" and "false" are true, as are empty arrays and
// records.
bool Value::truthy() const
{
    return std::visit(
        [](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Undefined> || std::is_same_v<T, Null>)
                return false;
            else if constexpr (std::is_same_v<T, bool>)
                return v;
            else if constexpr (std::is_same_v<T, int32_t>)
                return v != 0;
            else if constexpr (std::is_same_v<T, double>)
                return v != 0 && !std::isnan(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return !v.empty();
            else
                return true;
        },
        _v);
}

double Value::asNumber() const
{
    if (auto* i = std::get_if<int32_t>(&_v))
        return *i;
    if (auto* d = std::get_if<double>(&_v))
        return *d;
    // true gives 1, but the text "5" gives NaN below, since text is not parsed.
    if (auto* b = std::get_if<bool>(&_v))
        return *b ? 1 : 0;
    return std::numeric_limits<double>::quiet_NaN();
}

namespace {
// Being noreturn, it lets the accessors end without a return statement.
[[noreturn]] void wrongKind(const char* wanted, const Value& v)
{
    throw std::logic_error(std::string("value is not ") + wanted + ": " + v.toText());
}
} // namespace

const std::string& Value::asString() const
{
    if (auto* s = std::get_if<std::string>(&_v))
        return *s;
    wrongKind("a text", *this);
}

// Const covers the handle only: the array can be changed, and the values sharing it see the
// change.
Array& Value::asArray() const
{
    if (auto* a = std::get_if<std::shared_ptr<Array>>(&_v))
        return **a;
    wrongKind("an array", *this);
}

Record& Value::asRecord() const
{
    if (auto* r = std::get_if<std::shared_ptr<Record>>(&_v))
        return **r;
    wrongKind("a record", *this);
}

const RefPtr<Object>& Value::asObject() const
{
    if (auto* o = std::get_if<RefPtr<Object>>(&_v))
        return *o;
    wrongKind("an object", *this);
}

const Class& Value::asClass() const
{
    if (auto* c = std::get_if<const Class*>(&_v))
        return **c;
    wrongKind("a class", *this);
}

Bytes& Value::asBytes() const
{
    if (auto* b = std::get_if<std::shared_ptr<Bytes>>(&_v))
        return **b;
    wrongKind("bytes", *this);
}

std::string numberToText(double d)
{
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    // 3.0 gives "3" and -0.0 gives "0". The bound also keeps the cast within the range of long
    // long.
    if (d == std::trunc(d) && std::fabs(d) < 1e15)
        return std::to_string(static_cast<long long>(d));
    char buf[32];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // such as "0.1". It adds no null character, so the text is cut at `end`.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, end);
}

std::string Value::toText() const
{
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Undefined> || std::is_same_v<T, Null>)
                return "null";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, int32_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, double>)
                return numberToText(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, std::shared_ptr<Array>>)
                return "object [Array]";
            else if constexpr (std::is_same_v<T, std::shared_ptr<Record>>)
                return "object [Object]";
            else if constexpr (std::is_same_v<T, RefPtr<Object>>)
                return v->toString();
            else if constexpr (std::is_same_v<T, const Class*>)
                return v->textForm();
            else
                return "object [ByteArray]";
        },
        _v);
}

bool Value::operator==(const Value& o) const
{
    // Numbers compare across int32_t and double, so 1 equals 1.0, and NaN does not equal itself. A
    // bool is no number here: true and 1 differ by index below.
    if (isNumber() && o.isNumber())
        return asNumber() == o.asNumber();
    if (_v.index() != o._v.index())
        return false;
    if (isArray())
        return asArray() == o.asArray();
    if (isRecord()) {
        const Record& a = asRecord();
        const Record& b = o.asRecord();
        if (a.className != b.className || a.fields.size() != b.fields.size())
            return false;
        // Fields are matched by name, so their order does not matter: a=1, b=2 equals b=2, a=1.
        for (const auto& [k, v] : a.fields) {
            const Value* w = b.find(k);
            if (!w || !(*w == v))
                return false;
        }
        return true;
    }
    if (isBytes())
        return asBytes() == o.asBytes();
    // Both sides hold the same alternative by now; objects and classes compare by pointer.
    return _v == o._v;
}

} // namespace platform
