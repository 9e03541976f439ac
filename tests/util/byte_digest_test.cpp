/*
 * Checks that a digest depends on the bytes and their number, not on how they are cut into pieces.
 * DigestOf feeds a text piece by piece, and its values for the whole text serve as the reference,
 * also for what a stream buffer digests while bytes are read through it and then drained.
 */
#include "util/byte_digest.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <string>

namespace tolva {
namespace {

// The piece must not be 0 unless the text is empty, or p never advances. An empty text makes no
// Add call, so its value is that of an untouched digest.
std::uint64_t DigestOf(std::string_view bytes, std::size_t piece) {
    ByteDigest d;
    for (std::size_t p = 0; p < bytes.size(); p += piece) d.Add(bytes.substr(p, piece));
    return d.Value();
}

TEST(ByteDigest, TheSameBytesInAnyPiecesGiveTheSameValue) {
    const std::string bytes = "hq\r\n0 0 1 0\r\n" + std::string(1000, 'x') + "\x81\x40";
    const std::uint64_t whole = DigestOf(bytes, bytes.size());
    for (const std::size_t piece : {1, 3, 7, 8, 9, 64, 999}) EXPECT_EQ(DigestOf(bytes, piece), whole) << piece;
}

TEST(ByteDigest, AnyChangedByteOrLengthChangesTheValue) {
    const std::string bytes = "hq\r\nci 1500 1000 200\r\n0 0 1000 0\r\n";
    const std::uint64_t was = DigestOf(bytes, bytes.size());
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        std::string changed = bytes;
        changed[k] = static_cast<char>(changed[k] ^ 1);
        EXPECT_NE(DigestOf(changed, changed.size()), was) << k;
    }
    EXPECT_NE(DigestOf(bytes + '\0', bytes.size() + 1), was);
    EXPECT_NE(DigestOf(bytes.substr(1), bytes.size()), was);
    EXPECT_NE(DigestOf("", 1), DigestOf(std::string(1, '\0'), 1));
}

TEST(DigestingStreamBuf, DigestsWhatPassesAndTheRestWhenDrained) {
    const std::string bytes = std::string(100000, 'a') + "tail";
    std::istringstream source(bytes);
    DigestingStreamBuf buf(*source.rdbuf());
    std::istream in(&buf);
    std::string first(10, '\0');
    in.read(first.data(), 10);
    EXPECT_EQ(first, std::string(10, 'a'));
    EXPECT_TRUE(buf.Drain());
    EXPECT_EQ(buf.Digest().Value(), DigestOf(bytes, 4096));
}

}  // namespace
}  // namespace tolva
