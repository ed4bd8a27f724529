/*
 * Fixes the byte layout that BinaryWriter produces and checks that BinaryReader gets the same
 * values back. One test compares a short sequence of fields with bytes written out by hand; the
 * other writes thousands of records, takes the buffer and reads it in the same order. Order
 * matters because the stream carries no field names or type marks: a reader has to ask for exactly
 * what was written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/io/BinaryStream.h"

namespace BackendTest {
namespace {

using ZBServer::IO::BinaryReader;
using ZBServer::IO::BinaryWriter;

TEST(BinaryStreamTest, EachFieldHasItsLittleEndianLayout) {
    BinaryWriter writer;
    writer.WriteU8(0xAB);
    writer.WriteBool(true);
    writer.WriteU32(0x01020304);
    writer.WriteI32(-2);
    writer.WriteU64(0x1122334455667788);
    writer.WriteFloat(1.0f);
    writer.WriteString("hi");
    writer.WriteString("");
    const std::vector<std::uint8_t> tail{9, 8, 7};
    writer.WriteBytes(tail);
    writer.WriteBytes({});
    // Multi-byte values start with their lowest byte, so 0x01020304 becomes 4, 3, 2, 1. A string
    // is a four-byte length and then its characters without a terminator; an empty one is just
    // four zero bytes. Raw bytes get no length, so the empty WriteBytes leaves nothing behind.
    const std::vector<std::uint8_t> expected{0xAB, 1,                                         // u8, bool
                                             4,    3,    2,    1,                             // u32
                                             0xFE, 0xFF, 0xFF, 0xFF,                          // i32 -2
                                             0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,  // u64
                                             0,    0,    0x80, 0x3F,                          // 1.0f
                                             2,    0,    0,    0,    'h',  'i',               // "hi"
                                             0,    0,    0,    0,                             // ""
                                             9,    8,    7};
    // Bytes is a view into the writer, so it is copied and compared before Take empties the
    // writer.
    const std::span<const std::uint8_t> bytes = writer.Bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
    EXPECT_EQ(writer.Take(), expected);
}

// The writer grows its room ahead of what it wrote: what it hands out is only what
// was written, across many growths and after a reservation larger than the result.
TEST(BinaryStreamTest, WhatIsHandedOutIsExactlyWhatWasWritten) {
    // Nothing reserved, less than the first record needs, and 1048576 bytes, more than the 231900
    // written in all.
    for (const std::size_t reserve : {std::size_t{0}, std::size_t{3}, std::size_t{1} << 20}) {
        SCOPED_TRACE(reserve);
        BinaryWriter writer;
        writer.Reserve(reserve);
        std::size_t size = 0;
        for (int i = 0; i < 5000; ++i) {
            // Lengths run from 0 to 69, so empty strings occur too. For i = 71 the text is a
            // single 't'.
            const std::string text(static_cast<std::size_t>(i % 70), static_cast<char>('a' + i % 26));
            writer.WriteString(text);
            writer.WriteI64(-i);
            // Four bytes of length, the text, and eight for the integer: 13 bytes for i = 71.
            size += 4 + text.size() + 8;
        }
        EXPECT_EQ(writer.Bytes().size(), size);
        const std::vector<std::uint8_t> bytes = writer.Take();
        ASSERT_EQ(bytes.size(), size);
        BinaryReader reader(bytes);
        for (int i = 0; i < 5000; ++i) {
            ASSERT_EQ(reader.ReadString(),
                      std::string(static_cast<std::size_t>(i % 70), static_cast<char>('a' + i % 26)));
            ASSERT_EQ(reader.ReadI64(), -i);
        }
        // Reading every record must use up the buffer exactly; spare room handed out by mistake
        // would show here.
        EXPECT_TRUE(reader.AtEnd());

        // Taken, the writer starts again from nothing.
        EXPECT_TRUE(writer.Bytes().empty());
        writer.WriteU8(5);
        EXPECT_EQ(writer.Take(), std::vector<std::uint8_t>{5});
    }
}

}  // namespace
}  // namespace BackendTest
