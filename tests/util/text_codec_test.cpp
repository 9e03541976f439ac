/*
 * Checks the conversion between bytes and UTF-16 text, and the choice of encoding from a file's
 * first bytes. The two are separate steps: the sniffed mark gives an encoding and the number of
 * bytes to skip, while encoding and decoding work on text without a mark.
 */
#include "util/text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace tolva {
namespace {

using namespace std::string_view_literals;

TEST(TextCodec, TheMarkPicksTheEncoding) {
    // The literals are split before "a" because it is a hex digit and would be read as part of the
    // escape. An incomplete mark such as EF BB counts as none: Legacy, with nothing to skip.
    const struct {
        std::string_view head;
        TextEncoding encoding;
        std::size_t size;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "a"sv,
         TextEncoding::Utf8, 3},
        {"\xFF\xFE"
         "a"sv,
         TextEncoding::Utf16LE, 2},
        {"\xFE\xFF"sv, TextEncoding::Utf16BE, 2},
        {"\xEF\xBB"sv, TextEncoding::Legacy, 0},
        {""sv, TextEncoding::Legacy, 0},
        {"hq"sv, TextEncoding::Legacy, 0},
    };
    for (const auto& c : cases) {
        const ByteOrderMark mark = SniffByteOrderMark(c.head);
        EXPECT_EQ(mark.encoding, c.encoding) << c.head.size();
        EXPECT_EQ(mark.size, c.size) << c.head.size();
    }
}

// What is encoded decodes to the same text in every encoding; ASCII is
// itself in every encoding but UTF-16.
TEST(TextCodec, EncodedTextDecodesBack) {
    for (const TextEncoding e :
         {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE, TextEncoding::Legacy}) {
        for (const std::u16string_view text : {u""sv, u"0 0 1.25 0"sv, u"h#隙間1か所を閉じました"sv}) {
            std::u16string back;
            ASSERT_TRUE(DecodeText(EncodeText(text, e), e, back));
            EXPECT_EQ(back, text) << static_cast<int>(e);
        }
    }
    EXPECT_EQ(EncodeText(u"lc2", TextEncoding::Legacy), "lc2");
    EXPECT_EQ(EncodeText(u"部", TextEncoding::Legacy), "\x95\x94");
    EXPECT_EQ(EncodeText(u"a", TextEncoding::Utf16LE), "a\0"sv);
    EXPECT_EQ(EncodeText(u"a", TextEncoding::Utf16BE), "\0a"sv);
    // Three bytes hold one UTF-16 unit and a half. The stray last byte is dropped, and decoding
    // still succeeds.
    std::u16string odd;
    ASSERT_TRUE(DecodeText("a\0b"sv, TextEncoding::Utf16LE, odd));
    EXPECT_EQ(odd, u"a");
}

}  // namespace
}  // namespace tolva
