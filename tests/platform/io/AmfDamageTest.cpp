/*
 * Checks that AmfReader answers damaged bytes with DecodeError and nothing else. One test runs a
 * table of hand-made streams and looks for a telling part of each message, another cuts a valid
 * encoding at each length, and the last gives decodeTree references to containers that are still
 * being read. The class aliases come from aliases(), extended in the first test by two classes
 * that cannot be read back.
 */
#include "AmfTestObjects.h"

#include "platform/io/AmfFormat.h"
#include "platform/io/DecodeError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace amftest;

namespace {

// Can be constructed through its factory but does not derive from Externalisable, so its alias
// resolves and reading still has to fail.
class NotExternalisable : public Object {};

struct Damage {
    const char* name;
    Bytes input;
    const char* says; // a part of the message
};

// Each header is the array marker, 0x03 for a count of one, and 0x01 for an empty associative
// part; the innermost array is empty. Built in a loop, so the depth is limited only by memory:
// 100000 levels take 300000 bytes.
Bytes nestedArrays(int depth)
{
    Bytes b;
    for (int i = 1; i < depth; ++i)
        b.insert(b.end(), {0x09, 0x03, 0x01}); // an array holding one element
    return b + bytes({0x09, 0x01, 0x01});
}

} // namespace

TEST(AmfDamage, EveryDamagedInputIsADecodeError)
{
    ClassAliases table = aliases();
    static const Class plain("test::Plain", &objectClassInfo(), factoryFor<NotExternalisable>());
    // Given no factory, which is what makes it impossible to construct.
    static const Class abstract("test::Abstract", &objectClassInfo());
    table.add("test.Plain", plain);
    table.add("test.Abstract", abstract);
    // In a length or reference the low bit tells them apart: 0x07 is 3 items inline, 0x02 is
    // reference 1. 0x73 declares 0x73 >> 4 = 7 sealed members where only one name follows. The
    // dense count FF FF FF FF means 268435455 elements, and the expected message shows that the
    // count itself is refused before elements are read.
    const std::vector<Damage> cases = {
        {"empty input", {}, "passes the end"},
        {"truncated integer", bytes({0x04, 0x80}), "passes the end"},
        {"truncated double", bytes({0x05, 0x40, 0x08}), "passes the end"},
        {"text longer than the data", bytes({0x06, 0x07, 'a'}), "text of 3 bytes"},
        {"string reference into an empty table", bytes({0x06, 0x00}), "string reference 0"},
        {"string reference past the table", bytes({0x09, 0x05, 0x01, 0x06, 0x03, 'a', 0x06, 0x02}),
         "string reference 1"},
        {"object reference into an empty table", bytes({0x0A, 0x00}), "object reference 0"},
        {"array referring past the table", bytes({0x09, 0x03, 0x01, 0x09, 0x02}), "object reference 1"},
        {"traits reference into an empty table", bytes({0x0A, 0x01}), "traits reference 0"},
        {"dense count past the end", bytes({0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), "an array of"},
        {"sealed count past the end", bytes({0x0A, 0x73, 0x01, 0x03, 'x'}), "sealed members"},
        {"byte array past the end", bytes({0x0C, 0x09, 0x00}), "byte array of 4"},
        {"member value missing", bytes({0x0A, 0x0B, 0x01, 0x03, 'k'}), "passes the end"},
        {"unterminated dynamic members", bytes({0x0A, 0x0B, 0x01, 0x03, 'k', 0x01}), "passes the end"},
        {"depth bomb", nestedArrays(100000), "nest deeper than 256"},
        {"one level too deep", nestedArrays(amfMaxDepth + 1), "nest deeper"},
        {"unknown marker", bytes({0x12}), "unknown marker 0x12"},
        {"unknown high marker", bytes({0xFF}), "unknown marker 0xFF"},
        {"XML document", bytes({0x07, 0x01}), "XML document is not supported"},
        {"date", bytes({0x08, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}), "date is not supported"},
        {"XML", bytes({0x0B, 0x01}), "XML is not supported"},
        {"vector of int", bytes({0x0D, 0x01, 0x00}), "vector of int is not supported"},
        {"vector of objects", bytes({0x10, 0x01, 0x00, 0x01}), "vector of objects is not supported"},
        {"dictionary", bytes({0x11, 0x01, 0x00}), "dictionary is not supported"},
        {"unregistered alias", bytes({0x0A, 0x07, 0x0D}) + std::string_view("nobody"),
         "alias 'nobody' is not registered"},
        {"alias of a plain class", bytes({0x0A, 0x07, 0x15}) + std::string_view("test.Plain"), "is not externalisable"},
        {"alias of an abstract class", bytes({0x0A, 0x07, 0x1B}) + std::string_view("test.Abstract"),
         "cannot be constructed"},
        {"externalised data past the end",
         bytes({0x0A, 0x07, 0x15}) + std::string_view("test.Token") + bytes({0x00, 0x05, 'a', 'b'}), "passes the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Caught by hand because the message is checked too. An exception of another type escapes
        // the handler and fails the test.
        try {
            Value v = AmfReader::decode(c.input, table);
            ADD_FAILURE() << "decoded " << v.toText();
        } catch (const DecodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(AmfDamage, EveryTruncationOfAValidEncodingIsADecodeError)
{
    // Mixes a named record, a list, bytes and an externalised object. The outer array announces
    // three elements and "tail" comes last, so every shorter prefix lacks something it promised.
    Record r{"a.B", {{"name", "Grüße"}, {"list", Array{1, 2.5, Bytes{1, 2}}}}};
    Bytes whole = AmfWriter::encode(Array{r, RefPtr<Object>(make<Token>("key")), "tail"}, aliases());
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW((void)AmfReader::decode(part, aliases()), DecodeError);
    }
    // Shows that the failures above come from the cuts and not from the sample.
    EXPECT_NO_THROW((void)AmfReader::decode(whole, aliases()));
}

TEST(AmfDamage, ATreeRefusesAReferenceBackIntoAnOpenValueButTakesSharedOnes)
{
    // {self: <the object itself>}, an array holding itself, and an array holding one record twice.
    const Bytes selfObject = bytes({0x0A, 0x0B, 0x01, 0x09, 's', 'e', 'l', 'f', 0x0A, 0x00, 0x01});
    const Bytes selfArray = bytes({0x09, 0x03, 0x01, 0x09, 0x00});
    const Bytes shared = bytes({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x01, 0x0A, 0x02});
    // Reference 0 names the outer container, whose contents are not finished yet, so following it
    // would close a cycle.
    EXPECT_THROW((void)AmfReader::decodeTree(selfObject, aliases()), DecodeError);
    EXPECT_THROW((void)AmfReader::decodeTree(selfArray, aliases()), DecodeError);
    // The array is object 0 and the record object 1. The record is complete when 0x02 refers to
    // it, so it is accepted, and the equal addresses show one record, not two copies.
    Value back = AmfReader::decodeTree(shared, aliases());
    EXPECT_EQ(&back.asArray()[0].asRecord(), &back.asArray()[1].asRecord());
}
