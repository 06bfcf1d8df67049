/*
 * Checks the byte writer and reader against one fixed byte sequence, so that a mistake made the
 * same way on both sides still shows. Further cases cover reads past the end and the longest text
 * the format can count. Data flows from writer calls to bytes and back through reader calls in the
 * same order, as nothing in the stream marks types.
 */
#include "platform/io/ByteReader.h"
#include "platform/io/ByteWriter.h"
#include "platform/io/DecodeError.h"
#include "platform/io/EncodeError.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

TEST(ByteStream, WritesBigEndianAndReadsItBack)
{
    ByteWriter w;
    w.writeU8(0xAB);
    w.writeU16(0x1234);
    w.writeI32(-2);
    w.writeU32(0xDEADBEEF);
    w.writeDouble(1.5);
    w.writeUtf("é!");
    w.writeBytes(Bytes{1, 2});
    // The value -2 gives FF FF FF FE, and 1.5 gives 3F F8 and six zeros. The count before "é!" is
    // 3, since é takes two bytes.
    const Bytes expected = {0xAB, 0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFE, 0xDE, 0xAD, 0xBE, 0xEF, 0x3F, 0xF8,
                            0,    0,    0,    0,    0,    0,    0,    0x03, 0xC3, 0xA9, '!',  1,    2};
    EXPECT_EQ(w.data(), expected);

    ByteReader r(expected);
    EXPECT_EQ(r.readU8(), 0xAB);
    EXPECT_EQ(r.readU16(), 0x1234);
    EXPECT_EQ(r.readI32(), -2);
    EXPECT_EQ(r.readU32(), 0xDEADBEEFu);
    EXPECT_EQ(r.readDouble(), 1.5);
    EXPECT_EQ(r.readUtf(), "é!");
    EXPECT_EQ(r.readBytes(2), (Bytes{1, 2}));
    EXPECT_TRUE(r.atEnd());
}

TEST(ByteStream, ReadingPastTheEndThrowsAndConsumesNothing)
{
    const Bytes data = {0x00, 0x03, 'a', 'b'};
    ByteReader r(data);
    EXPECT_THROW((void)r.readUtf(), DecodeError); // the count says 3, two remain
    // The two count bytes stay consumed; only the text that did not fit is left unread.
    EXPECT_EQ(r.position(), 2u);
    EXPECT_THROW((void)r.readU32(), DecodeError);
    EXPECT_THROW((void)r.readDouble(), DecodeError);
    EXPECT_THROW((void)r.readBytes(3), DecodeError);
    EXPECT_EQ(r.position(), 2u);
    EXPECT_EQ(r.readUtfBytes(2), "ab");
    EXPECT_THROW((void)r.readU8(), DecodeError);
}

TEST(ByteStream, UtfTextsAreLimitedByTheirSixteenBitCount)
{
    ByteWriter w;
    w.writeUtf(std::string(65535, 'x'));
    // Two count bytes plus 65535 bytes of text.
    EXPECT_EQ(w.data().size(), 65537u);
    EXPECT_THROW(w.writeUtf(std::string(65536, 'x')), EncodeError);
}
