/*
 * Checks the quoted JSON text that JsonString makes from UTF-16, first for well-formed text, then
 * for surrogates without a partner.
 */
#include "util/json.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

struct JsonCase {
    std::u16string in;
    std::string out;
};

TEST(JsonString, EscapesWhatJsonNeedsAndWritesTheRestAsUtf8) {
    // DEL is escaped like the control characters, with lower-case hex digits, while the slash
    // stays bare. The null is built by count because a literal would end at it.
    const JsonCase cases[] = {
        {u"", "\"\""},
        {u"abc", "\"abc\""},
        {u"a\"b\\c", "\"a\\\"b\\\\c\""},
        {u"\n\r\t", "\"\\n\\r\\t\""},
        {std::u16string(1, u'\0') + u"\x01\x1f\x7f", "\"\\u0000\\u0001\\u001f\\u007f\""},
        {u"/ ~", "\"/ ~\""},
        {u"é", "\"\xC3\xA9\""},
        {u"　該当数", "\"\xE3\x80\x80\xE8\xA9\xB2\xE5\xBD\x93\xE6\x95\xB0\""},
        {u"\U0001F600", "\"\xF0\x9F\x98\x80\""},
        {u"\uFFFF", "\"\xEF\xBF\xBF\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.in), c.out);
}

TEST(JsonString, UnpairedSurrogatesKeepTheirUnitsAsEscapes) {
    // Pairing goes left to right: in D83D D83D DE00 the first unit is escaped and the other two
    // join as U+1F600.
    const JsonCase cases[] = {
        {std::u16string(1, char16_t(0xD83D)), "\"\\ud83d\""},
        {std::u16string(1, char16_t(0xDE00)), "\"\\ude00\""},
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\"\\ude00\\ud83d\""},
        {std::u16string{char16_t(0xD83D), u'a'}, "\"\\ud83da\""},
        {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, "\"\\ud83d\xF0\x9F\x98\x80\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.in), c.out);
}

}  // namespace
}  // namespace tolva
