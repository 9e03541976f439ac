/*
 * Pins down how text crosses between bytes and UTF-16: decoding with the encoding detected,
 * conversion to UTF-8 and code page 932, and splitting into lines. The decoding, UTF-8 and code
 * page tests share one sample string, so the same characters are checked in both directions.
 * Malformed input is expected to give replacement characters and not a failure.
 */
#include "util/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolva {
namespace {

using namespace std::string_view_literals;

// Kanji, half-width katakana, the wave dash and circled one that only the
// Windows variant of Shift_JIS maps this way, a backslash, and 表 whose trail
// byte in code page 932 is a backslash.
const std::u16string kJapanese = u"線分 ｶﾅ～①\\表";

TEST(DecodeBytes, ReadsTheSameTextInEveryEncoding) {
    struct Case {
        std::string_view bytes;
        TextEncoding encoding;
    };
    // The first three rows start with a byte order mark, which must not show up in the text; the
    // last has none and is read as Legacy. The sv suffix keeps the zero bytes of the UTF-16 rows,
    // where a plain literal would end early.
    const Case cases[] = {
        {"\xEF\xBB\xBF\xE7\xB7\x9A\xE5\x88\x86 \xEF\xBD\xB6\xEF\xBE\x85\xEF\xBD\x9E\xE2\x91\xA0\\\xE8\xA1\xA8"sv,
         TextEncoding::Utf8},
        {"\xFF\xFE\xDA\x7D\x06\x52\x20\x00\x76\xFF\x85\xFF\x5E\xFF\x60\x24\x5C\x00\x68\x88"sv, TextEncoding::Utf16LE},
        {"\xFE\xFF\x7D\xDA\x52\x06\x00\x20\xFF\x76\xFF\x85\xFF\x5E\x24\x60\x00\x5C\x88\x68"sv, TextEncoding::Utf16BE},
        {"\x90\xFC\x95\xAA \xB6\xC5\x81\x60\x87\x40\\\x95\x5C"sv, TextEncoding::Legacy},
    };
    for (const Case& c : cases) {
        const DecodedText decoded = DecodeBytes(c.bytes);
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.text, kJapanese) << static_cast<int>(c.encoding);
    }
}

TEST(DecodeBytes, ReplacesBadSequencesAndKeepsGoing) {
    struct Case {
        std::string_view bytes;
        std::u16string text;
    };
    // In UTF-8, C0 80 gives two U+FFFD and the encoded surrogate ED A0 80 three, but the cut-off
    // sequence E7 B7 gives one, and the 1 after it survives. An odd last byte in UTF-16 is dropped
    // without a mark. Some literals are split because a hex escape would swallow a following b or
    // 1.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "a\xFF"
         "b"sv,
         u"a\uFFFDb"},
        {"\xEF\xBB\xBF\xC0\x80"sv, u"\uFFFD\uFFFD"},
        {"\xEF\xBB\xBF\xED\xA0\x80"sv, u"\uFFFD\uFFFD\uFFFD"},
        {"\xEF\xBB\xBF\xE7\xB7"sv, u"\uFFFD"},
        {"\xEF\xBB\xBF\xE7\xB7"
         "1"sv,
         u"\uFFFD"
         u"1"},
        {"\xEF\xBB\xBF\xF0\xA0\xAE\xB7"sv, u"\U00020BB7"},
        {"\xEF\xBB\xBF\xF4\x90\x80\x80"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xFF\xFE"
         "a\x00"
         "b"sv,
         u"a"},
        {"\xFE\xFF"sv, u""},
        {"\x81 x"sv, u"\uFFFD x"},
        {"a\x90"sv, u"a\uFFFD"},
        {""sv, u""},
    };
    for (const Case& c : cases) {
        const DecodedText decoded = DecodeBytes(c.bytes);
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, c.text) << c.bytes.size();
    }
}

TEST(Utf8, RoundTripsAndReplacesUnpairedSurrogates) {
    const std::u16string text = kJapanese + u"\U00020BB7";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    const std::u16string unpaired = {u'a', 0xD800, u'b', 0xDC00};
    EXPECT_EQ(Utf16ToUtf8(unpaired),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(Utf16ToCp932, WritesTheHostEncoding) {
    EXPECT_EQ(Utf16ToCp932(kJapanese), "\x90\xFC\x95\xAA \xB6\xC5\x81\x60\x87\x40\\\x95\x5C");
    // U+20BB7 takes two UTF-16 units but yields a single question mark.
    EXPECT_EQ(Utf16ToCp932(u"a\U00020BB7b\u00E9"), "a?b?");
}

TEST(SplitLines, EndsLinesAtCrLfCrAndLf) {
    struct Case {
        std::u16string_view text;
        std::vector<std::u16string_view> lines;
    };
    // CR LF counts as one end, but LF CR as two. An end closes a line without opening another, so
    // "a\n" is one line and empty text none. The first null character ends the whole text:
    // "a\0b\nc" yields just "a".
    const Case cases[] = {
        {u"", {}},
        {u"a", {u"a"}},
        {u"a\r\nb", {u"a", u"b"}},
        {u"a\nb\n", {u"a", u"b"}},
        {u"a\rb\r", {u"a", u"b"}},
        {u"a\r\r\nb", {u"a", u"", u"b"}},
        {u"a\n\r", {u"a", u""}},
        {u"a\n\n", {u"a", u""}},
        {u"\r\n", {u""}},
        {u"a\0b\nc"sv, {u"a"}},
        {u"a\n\0b"sv, {u"a"}},
        {u"\0a"sv, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text.size();
}

}  // namespace
}  // namespace tolva
