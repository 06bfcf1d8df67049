/*
 * Checks JSON text against values in both directions. A nested record is written, compared with
 * exact text and parsed again, which fixes member order, escaping and number kinds together.
 * Smaller cases cover the integer range, values that have no JSON form and malformed input.
 */
#include "platform/io/Json.h"
#include "platform/io/DecodeError.h"
#include "platform/io/EncodeError.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

TEST(JsonTest, RecordsKeepTheirMemberOrderAndKindsSurviveARoundTrip)
{
    Record inner;
    // Added before "a", so a writer that sorted names would fail the text comparison.
    inner["z"] = Value(1);
    inner["a"] = Value("é \"quoted\"\n");
    Record outer;
    outer["list"] = Value(Array{Value(true), Value(nullptr), Value(2.5), Value(-7)});
    outer["inner"] = Value(inner);
    std::string text = toJson(Value(outer));
    EXPECT_EQ(text, R"({"list":[true,null,2.5,-7],"inner":{"z":1,"a":"é \"quoted\"\n"}})");

    Value back = parseJson(text);
    ASSERT_TRUE(back.isRecord());
    const Record& r = back.asRecord();
    ASSERT_EQ(r.fields.size(), 2u);
    // Indexing the fields checks their order, which a lookup by name would not.
    EXPECT_EQ(r.fields[1].first, "inner");
    const Record& in = r.fields[1].second.asRecord();
    EXPECT_EQ(in.fields[0].first, "z");
    EXPECT_TRUE(in.fields[0].second.isInt());
    EXPECT_EQ(in.fields[1].second.asString(), "é \"quoted\"\n");
    const Array& list = r.find("list")->asArray();
    EXPECT_TRUE(list[1].isNull());
    EXPECT_DOUBLE_EQ(list[2].asNumber(), 2.5);
    EXPECT_TRUE(list[3].isInt());
}

TEST(JsonTest, NumbersOutside32BitsComeBackAsFractions)
{
    struct Case {
        const char* text;
        bool isInt;
        double value;
    };
    // Both ends of the 32-bit range stay integers and 2147483648 does not. "1e2" comes back as a
    // fraction although 100 would fit.
    for (Case c :
         {Case{"2147483647", true, 2147483647.0}, Case{"-2147483648", true, -2147483648.0},
          Case{"2147483648", false, 2147483648.0}, Case{"-3000000000", false, -3e9}, Case{"1e2", false, 100}}) {
        Value v = parseJson(c.text);
        EXPECT_EQ(v.isInt(), c.isInt) << c.text;
        EXPECT_DOUBLE_EQ(v.asNumber(), c.value) << c.text;
    }
}

TEST(JsonTest, ValuesWithoutAJsonFormAndMalformedTextAreErrors)
{
    EXPECT_EQ(toJson(Value()), "null");
    EXPECT_EQ(toJson(Value(std::nan(""))), "null");
    // Even with an indent of 2, an empty array stays on one line.
    EXPECT_EQ(toJson(Value(Array{}), 2), "[]");
    EXPECT_THROW((void)toJson(Value(Bytes{1})), EncodeError);
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "tru"})
        EXPECT_THROW((void)parseJson(bad), DecodeError) << bad;
}

} // namespace
