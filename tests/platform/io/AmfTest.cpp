/*
 * Pins down the bytes that AmfWriter produces and the values AmfReader makes of them. Some tests
 * go from value to bytes and back, others compare with streams written out by hand, which fixes
 * the format itself and not merely the agreement of the two sides. Several depend on the tables of
 * texts, objects and traits that a stream builds up as it goes: a later reference is right only if
 * everything before it was entered in the same order. The remaining tests cover the depth limit
 * and values that have no encoding.
 */
#include "AmfTestObjects.h"

#include "platform/io/AmfFormat.h"
#include "platform/io/EncodeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace amftest;

namespace {

Value decode(const Bytes& b) { return AmfReader::decode(b, aliases()); }
Bytes encode(const Value& v) { return AmfWriter::encode(v, aliases()); }

// The depth counts the arrays themselves: nested(1) is one empty array, nested(3) an array in an
// array in an array.
Value nested(int depth)
{
    Value v = Array{};
    for (int i = 1; i < depth; ++i)
        v = Array{v};
    return v;
}

struct RoundTrip {
    const char* name;
    Value value;
};

} // namespace

TEST(Amf, ValuesRoundTripExactly)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    Record typed{"game.Room"};
    typed["door"] = 2;
    typed["name"] = "Hall";
    Record deep;
    deep["list"] = Array{1, "two", Record{{}, {{"deep", Array{true, nullptr, Value()}}}}};
    deep["empty"] = Record{};
    deep["typed"] = typed;
    deep["bytes"] = Bytes{0, 255, 7};
    // The integers sit on both sides of the points where the encoding grows by a byte: 127 and
    // 128, 16383 and 16384, 2097151 and 2097152. Beyond the 29-bit limits a number has to travel
    // as a double.
    const std::vector<RoundTrip> cases = {
        {"undefined", Value()},
        {"null", nullptr},
        {"booleans", Array{true, false}},
        {"integers", Array{0, 1, -1, 127, 128, 16383, 16384, 2097151, 2097152, amfMaxInteger, amfMinInteger}},
        {"integers beyond 29 bits", Array{amfMaxInteger + 1, amfMinInteger - 1, std::numeric_limits<int32_t>::max(),
                                          std::numeric_limits<int32_t>::min()}},
        {"doubles", Array{0.5, -0.0, 3.0, 1e300, 4.9e-324, inf, -inf}},
        {"texts", Array{"", "plain", "Grüße, 世界 🗝", std::string("nul\0inside", 10)}},
        {"repeated texts", Array{"ab", "ab", "cd", "ab", ""}},
        {"records keep their field order", Record{{}, {{"z", 1}, {"a", 2}, {"m", 3}}}},
        {"nested", deep},
        {"empty containers", Array{Array{}, Record{}, Bytes{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes once = encode(c.value);
        Value back = decode(once);
        // Comparing bytes is stricter than comparing values, since -0.0 equals 0.0 and would hide
        // a lost sign.
        EXPECT_EQ(encode(back), once); // kinds, bits of doubles, order and sharing all survive
        EXPECT_EQ(back, c.value);
    }
}

TEST(Amf, SpecialDoublesKeepTheirBits)
{
    Bytes once = encode(Array{-0.0, std::numeric_limits<double>::quiet_NaN()});
    Value back = decode(once);
    // NaN is unequal even to itself, so only the re-encoded bytes can show that the value
    // survived.
    EXPECT_EQ(encode(back), once);
    EXPECT_TRUE(std::signbit(back.asArray()[0].asNumber()));
    EXPECT_EQ(back.asArray()[0].asNumber(), 0.0);
    EXPECT_TRUE(std::isnan(back.asArray()[1].asNumber()));
}

TEST(Amf, NumbersChooseIntegerOrDoubleBy29BitRange)
{
    struct Case {
        Value value;
        Bytes expected;
    };
    // Seven bits go in each byte, high bits first, with the top bit set when more follow: 128 is
    // 0x81 0x00, or 1 * 128 + 0. A fourth byte carries a full eight bits. Negatives use 29-bit
    // two's complement, so -1 is all ones. 3.0 keeps the double marker although it is whole.
    const std::vector<Case> cases = {
        {0, bytes({0x04, 0x00})},
        {127, bytes({0x04, 0x7F})},
        {128, bytes({0x04, 0x81, 0x00})},
        {16383, bytes({0x04, 0xFF, 0x7F})},
        {16384, bytes({0x04, 0x81, 0x80, 0x00})},
        {2097152, bytes({0x04, 0x80, 0xC0, 0x80, 0x00})},
        {amfMaxInteger, bytes({0x04, 0xBF, 0xFF, 0xFF, 0xFF})},
        {-1, bytes({0x04, 0xFF, 0xFF, 0xFF, 0xFF})},
        {amfMinInteger, bytes({0x04, 0xC0, 0x80, 0x80, 0x00})},
        {amfMaxInteger + 1, bytes({0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0})},
        {amfMinInteger - 1, bytes({0x05, 0xC1, 0xB0, 0, 0, 0x01, 0, 0, 0})},
        {3.0, bytes({0x05, 0x40, 0x08, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toText());
        EXPECT_EQ(encode(c.value), c.expected);
        EXPECT_EQ(decode(c.expected), c.value);
    }
}

TEST(Amf, WholeNumbersWrittenAsDoublesReadAsNumbers)
{
    Value three = decode(bytes({0x05, 0x40, 0x08, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(three.isNumber());
    EXPECT_EQ(three, Value(3));
    EXPECT_EQ(three.toText(), "3");
}

TEST(Amf, RepeatedTextsAndContainersGoByReference)
{
    auto shared = std::make_shared<Record>();
    (*shared)["k"] = "ab";
    // Texts are shared by content, but containers by identity: the same pointer twice becomes a
    // reference.
    Value list = Array{"ab", "ab", shared, shared, ""};
    // Texts and objects are numbered separately. An inline count n is written as 2n + 1, so 5
    // elements give 0x0B and a 2-byte text 0x05; a reference n is written as 2n, so object 1 gives
    // 0x02.
    Bytes expected = bytes({0x09, 0x0B, 0x01,             // array of 5, no associative part
                            0x06, 0x05, 'a',  'b',        // "ab" enters the string table at 0
                            0x06, 0x00,                   // string reference 0
                            0x0A, 0x0B, 0x01,             // anonymous dynamic object, traits 0
                            0x03, 'k',  0x06, 0x00, 0x01, // k: "ab" by reference, end of members
                            0x0A, 0x02,                   // object reference 1 (the array is 0)
                            0x06, 0x01});                 // the empty text, never referenced
    EXPECT_EQ(encode(list), expected);
    Value decoded = decode(expected);
    Array& back = decoded.asArray();
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(back[1], Value("ab"));
    EXPECT_EQ(back[2].asRecord().find("k")->asString(), "ab");
    // Addresses are compared because two equal copies would pass a comparison by value.
    EXPECT_EQ(&back[2].asRecord(), &back[3].asRecord());
}

TEST(Amf, SelfReferenceComesBackAsTheSameRecord)
{
    auto loop = std::make_shared<Record>();
    (*loop)["self"] = loop;
    // The record needs its number before its fields are written; otherwise the inner value would
    // be entered again without end instead of becoming reference 0.
    Bytes encoded = encode(loop);
    EXPECT_EQ(encoded, bytes({0x0A, 0x0B, 0x01, 0x09}) + std::string_view("self") + bytes({0x0A, 0x00, 0x01}));
    // The record owns itself through the shared pointer, so without this its count would never
    // reach zero. It has to wait until the encoding is done.
    loop->erase("self");
    Value back = decode(encoded);
    Record& r = back.asRecord();
    EXPECT_EQ(&r.find("self")->asRecord(), &r);
    r.erase("self"); // break the cycle
}

TEST(Amf, TypedObjectsWithSealedAndDynamicMembersAndTraitsReferences)
{
    // The traits byte 0x1B is 11011 in binary: object inline, traits inline, not externalisable,
    // dynamic, and 1 sealed member in the bits above. In 0x01 the second bit is clear, so the
    // remaining bits are a traits reference, here 0.
    Bytes fixture = bytes({0x09, 0x05, 0x01,                  // array of 2
                           0x0A, 0x1B, 0x07, 'a',  '.',  'B', // 1 sealed member, dynamic, class "a.B"
                           0x03, 'x',                         // sealed name x
                           0x04, 0x01,                        // x = 1
                           0x03, 'y',  0x04, 0x02, 0x01,      // dynamic y = 2, end
                           0x0A, 0x01,                        // traits reference 0
                           0x04, 0x03, 0x01});                // x = 3, no dynamic members
    Value decoded = decode(fixture);
    Array& back = decoded.asArray();
    ASSERT_EQ(back.size(), 2u);
    Record& first = back[0].asRecord();
    EXPECT_EQ(first.className, "a.B");
    ASSERT_EQ(first.fields.size(), 2u);
    // Sealed members come first in the record, followed by the dynamic ones in stream order.
    EXPECT_EQ(first.fields[0], (std::pair<std::string, Value>("x", 1)));
    EXPECT_EQ(first.fields[1], (std::pair<std::string, Value>("y", 2)));
    EXPECT_EQ(back[1], Value(Record{"a.B", {{"x", 3}}}));

    // Records with a class name are written with sealed traits only, and share them.
    EXPECT_EQ(
        encode(Array{Record{"a.B", {{"x", 1}}}, Record{"a.B", {{"x", 3}}}}),
        bytes({0x09, 0x05, 0x01, 0x0A, 0x13, 0x07, 'a', '.', 'B', 0x03, 'x', 0x04, 0x01, 0x0A, 0x01, 0x04, 0x03}));
}

TEST(Amf, AssociativeArrayBecomesARecordOfNamedThenIndexedEntries)
{
    // 0x05 announces two dense elements. The named part comes before them and ends at the empty
    // name 0x01; the elements then take their positions "0" and "1" as names.
    Value back = decode(bytes({0x09, 0x05, 0x03, 'k', 0x04, 0x01, 0x01, 0x04, 0x02, 0x04, 0x03}));
    EXPECT_EQ(back, Value(Record{{}, {{"k", 1}, {"0", 2}, {"1", 3}}}));
    EXPECT_EQ(back.asRecord().fields[0].first, "k");
}

TEST(Amf, ExternalisableObjectsWriteTheirOwnData)
{
    auto token = make<Token>("k€y");
    // The token's own length is two bytes, 0x00 0x05, and counts UTF-8 bytes: the euro sign takes
    // three, so three characters make 5.
    Bytes one =
        bytes({0x0A, 0x07, 0x15}) + std::string_view("test.Token") + bytes({0x00, 0x05}) + std::string_view("k€y");
    EXPECT_EQ(encode(RefPtr<Object>(token)), one);
    Value back = decode(one);
    ASSERT_NE(back.as<Token>(), nullptr);
    EXPECT_EQ(back.as<Token>()->key, "k€y");

    // The same object twice is one object; a second one of the class reuses the traits.
    auto other = make<Token>("b");
    // The array is object 0, so 0x02 points to the first token as object 1. In 0x0A 0x01 a new
    // object follows that reuses traits 0 and therefore repeats no class name.
    Bytes three = bytes({0x09, 0x07, 0x01}) + one + bytes({0x0A, 0x02, 0x0A, 0x01, 0x00, 0x01, 'b'});
    EXPECT_EQ(encode(Array{RefPtr<Object>(token), RefPtr<Object>(token), RefPtr<Object>(other)}), three);
    Value decoded = decode(three);
    Array& list = decoded.asArray();
    EXPECT_EQ(list[0].asObject(), list[1].asObject());
    EXPECT_EQ(list[2].as<Token>()->key, "b");
}

TEST(Amf, ExternalisedValuesShareTheStreamsTables)
{
    // The text is entered in the table by the array, so the holder's equal text, written from
    // inside its own writeExternal, comes out as reference 0. A separate writer for external data
    // would break this.
    Value list = Array{"s", RefPtr<Object>(make<Holder>(Value("s")))};
    Bytes expected = bytes({0x09, 0x05, 0x01, 0x06, 0x03, 's', 0x0A, 0x07, 0x17}) + std::string_view("test.Holder") +
                     bytes({0x06, 0x00});
    EXPECT_EQ(encode(list), expected);
    EXPECT_EQ(decode(expected).asArray()[1].as<Holder>()->held, Value("s"));
}

TEST(Amf, NestingIsBoundedTheSameBothWays)
{
    // The deepest value the writer accepts must also be readable, so nothing it produces is
    // refused on the way back for its depth.
    Value deepest = nested(amfMaxDepth);
    EXPECT_EQ(decode(encode(deepest)), deepest);
    EXPECT_THROW((void)encode(nested(amfMaxDepth + 1)), EncodeError);
}

TEST(Amf, ValuesWithoutAnEncodingAreRefused)
{
    // Implements the whole interface but has no alias, so the writer has no class name to put in
    // the stream.
    class Plain : public Externalisable {
    public:
        void writeExternal(AmfWriter&) const override {}
        void readExternal(AmfReader&) override {}
    };
    Record emptyName;
    // The empty text marks the end of the dynamic members, so a field with this name could not be
    // told from that end.
    emptyName[""] = 1;
    const std::vector<RoundTrip> cases = {
        {"class", Value(Token::staticClass())},
        {"plain object", RefPtr<Object>(make<Object>())},
        {"externalisable without alias", RefPtr<Object>(make<Plain>())},
        {"empty field name", Array{emptyName}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW((void)encode(c.value), EncodeError);
    }
}

TEST(Amf, TablesSpanEveryValueOfOneStream)
{
    // One writer takes all six values, and its tables carry over from one call to the next. The
    // shared array is object 0 and the temporaries are 1 and 2, so the final 0x09 0x00 leads back
    // to the first.
    AmfWriter out(aliases());
    auto shared = std::make_shared<Array>(Array{1});
    out.writeValue("ab");
    out.writeValue(shared);
    out.writeValue(Array{}); // temporaries are distinct containers, even when their memory is reused
    out.writeValue(Array{});
    out.writeValue("ab");
    out.writeValue(shared);
    EXPECT_EQ(out.data(), bytes({0x06, 0x05, 'a', 'b', 0x09, 0x03, 0x01, 0x04, 0x01, 0x09, 0x01, 0x01, 0x09, 0x01, 0x01,
                                 0x06, 0x00, 0x09, 0x00}));
    // The reading side needs a single reader as well: the last two values are bare references that
    // mean nothing without the tables built before them.
    AmfReader in(out.data(), aliases());
    std::vector<Value> back;
    // The stream holds no count of its values, so reading goes on until the bytes run out.
    while (!in.bytes().atEnd())
        back.push_back(in.readValue());
    ASSERT_EQ(back.size(), 6u);
    EXPECT_EQ(back[4], Value("ab"));
    EXPECT_EQ(&back[5].asArray(), &back[1].asArray());
    // The two empty arrays are equal in value, so only their addresses show that they were not
    // merged.
    EXPECT_NE(&back[3].asArray(), &back[2].asArray());
}
