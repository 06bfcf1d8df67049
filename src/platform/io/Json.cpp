/*
 * Converts between dynamic values and JSON text by way of nlohmann's node tree. Writing builds the
 * tree recursively with toNode and dumps it; parsing builds the tree from the text and walks it
 * with fromNode. The ordered node type is what keeps members in sequence, as the library's default
 * one sorts them by key.
 */
#include "platform/io/Json.h"

#include "platform/io/DecodeError.h"
#include "platform/io/EncodeError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

Json toNode(const Value& v)
{
    if (v.isMissing())
        return nullptr;
    if (v.isBool())
        return v.asBool();
    // Tested before the general number case so that a whole number prints as 3; a double would
    // print as 3.0.
    if (v.isInt())
        return int32_t(v.asNumber());
    if (v.isNumber()) {
        double d = v.asNumber();
        // JSON has no NaN or infinity; scripts wrote them as null.
        return std::isfinite(d) ? Json(d) : Json(nullptr);
    }
    if (v.isString())
        return v.asString();
    if (v.isArray()) {
        Json a = Json::array();
        for (const Value& item : v.asArray())
            a.push_back(toNode(item));
        return a;
    }
    if (v.isRecord()) {
        Json o = Json::object();
        // Assigning by key means that a repeated key keeps its first place and takes its last
        // value.
        for (const auto& [key, item] : v.asRecord().fields)
            o[key] = toNode(item);
        return o;
    }
    throw EncodeError("no JSON form for " + v.toText());
}

Value fromNode(const Json& j)
{
    switch (j.type()) {
    case Json::value_t::null:
        return Value(nullptr);
    case Json::value_t::boolean:
        return Value(j.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // is compared in its own type. 2147483647 stays an integer, while 2147483648 becomes a
        // double; beyond 2^53 a double may round.
        if (j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                   : (j.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                      j.get<int64_t>() <= std::numeric_limits<int32_t>::max()))
            return Value(int(j.get<int64_t>()));
        return Value(j.get<double>());
    }
    case Json::value_t::number_float:
        return Value(j.get<double>());
    case Json::value_t::string:
        return Value(j.get<std::string>());
    case Json::value_t::array: {
        Array a;
        for (const Json& item : j)
            a.push_back(fromNode(item));
        return Value(std::move(a));
    }
    case Json::value_t::object: {
        Record r;
        for (const auto& [key, item] : j.items())
            r.fields.emplace_back(key, fromNode(item));
        return Value(std::move(r));
    }
    default:
        // Parsing text yields none of the remaining kinds, such as binary.
        throw DecodeError("JSON value of no known kind");
    }
}

} // namespace

std::string toJson(const Value& value, int indent) { return toNode(value).dump(indent); }

Value parseJson(std::string_view text)
{
    // The library's own exceptions stop here, so callers need to catch only DecodeError for
    // malformed text.
    try {
        return fromNode(Json::parse(text));
    } catch (const Json::exception& e) {
        throw DecodeError(std::string("malformed JSON: ") + e.what());
    }
}

} // namespace platform
