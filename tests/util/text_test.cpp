/*
 * Checks the text helpers, which count in UTF-16 units, so a character outside the basic plane has
 * length 2. Positions start at 0, and those outside the text give a defined result instead of an
 * error. The later tests cover what units alone do not tell: upper case, half-width characters,
 * the two halves of a surrogate pair and the width of a text in half-width cells.
 */
#include "util/text.h"

#include <gtest/gtest.h>

#include <string>

namespace tolva {
namespace {

// "a" followed by U+20BB7, a character outside the basic plane.
const std::u16string kPairText = u"a\U00020BB7";

TEST(TextUnits, CountAndCutByUnits) {
    EXPECT_EQ(TextLen(u""), 0);
    EXPECT_EQ(TextLen(kPairText), 3);
    EXPECT_EQ(TextChar(u"abc", 1), u"b");
    EXPECT_EQ(TextChar(u"abc", 3), u"");
    EXPECT_EQ(TextChar(u"abc", -1), u"");
    EXPECT_EQ(TextFrom(u"abc", 1), u"bc");
    EXPECT_EQ(TextFrom(u"abc", 5), u"");
    // A negative start counts as 0 here and in TextMid, whereas TextChar gives an empty text for
    // it.
    EXPECT_EQ(TextFrom(u"abc", -2), u"abc");
    EXPECT_EQ(TextMid(u"abc", 1, 10), u"bc");
    // The start moves to 0 but the count stays 2, giving "ab"; the count is not shortened by the
    // part before the text.
    EXPECT_EQ(TextMid(u"abc", -1, 2), u"ab");
    EXPECT_EQ(TextMid(u"abc", 1, 0), u"");
    EXPECT_EQ(TextMid(u"abc", 1, -3), u"");
    EXPECT_EQ(TextMid(u"abc", 3, 1), u"");
}

TEST(TextPos, FindsPartFirstArgument) {
    EXPECT_EQ(TextPos(u"ln", u"hp3ln"), 3);
    EXPECT_EQ(TextPos(u"ln", u"hp3"), -1);
    // An empty part is never found, unlike in std::u16string::find, which would give 0.
    EXPECT_EQ(TextPos(u"", u"hp3"), -1);
    EXPECT_EQ(TextPos(u"hp3ln", u"ln"), -1);
}

TEST(TextUpper, UpperCasesEveryScriptKeepingLength) {
    EXPECT_EQ(TextUpper(u"abc xyz"), u"ABC XYZ");
    EXPECT_EQ(TextUpper(u"ｔｒｕｅ"), u"ＴＲＵＥ");
    EXPECT_EQ(TextUpper(u"éαж"), u"ÉΑЖ");
    EXPECT_EQ(TextUpper(u"真○ｶﾅ1"), u"真○ｶﾅ1");
    // Both the small and the capital letter are surrogate pairs, so the case change must treat the
    // pair as one character. The unpaired low half further down has no case and must pass through
    // unchanged.
    EXPECT_EQ(TextUpper(u"\U00010428"), u"\U00010400");
    const std::u16string unpaired = {u'a', 0xDC00, u'b'};
    EXPECT_EQ(TextUpper(unpaired), (std::u16string{u'A', 0xDC00, u'B'}));
}

TEST(TextNoBlanks, DropsBlanksAndControls) {
    // The full-width blank U+3000 is dropped like an ASCII one.
    EXPECT_EQ(TextNoBlanks(u"a b\u3000c"), u"abc");
    EXPECT_EQ(TextNoBlanks(u"\t図\r\n面 "), u"図面");
    EXPECT_EQ(TextNoBlanks(u" \u3000\x01"), u"");
}

TEST(IsHankaku, CoversAsciiAndHalfWidthKatakana) {
    EXPECT_TRUE(IsHankaku(u" "));
    EXPECT_TRUE(IsHankaku(u"~"));
    // Tests both ends of the half-width range, U+FF61 and U+FF9F; U+FFA0 just behind it is refused
    // below. In ASCII the range runs from the blank to the tilde, without controls. The text must
    // be exactly one unit long.
    EXPECT_TRUE(IsHankaku(u"｡"));
    EXPECT_TRUE(IsHankaku(u"ﾟ"));
    EXPECT_FALSE(IsHankaku(u"\x7F"));
    EXPECT_FALSE(IsHankaku(u"\x1F"));
    EXPECT_FALSE(IsHankaku(u"ﾠ"));
    EXPECT_FALSE(IsHankaku(u"Ａ"));
    EXPECT_FALSE(IsHankaku(u""));
    EXPECT_FALSE(IsHankaku(u"ab"));
}

TEST(Surrogates, TellHighLowAndPairs) {
    // 0 means no surrogate, 1 a high half and 2 a low half. SurrogateOf looks at the text alone,
    // so a single low half still gives 2.
    EXPECT_EQ(SurrogateOf(u""), 0);
    EXPECT_EQ(SurrogateOf(u"\U00020BB7"), 1);
    EXPECT_EQ(SurrogateOf(std::u16string(1, char16_t(0xDFFF))), 2);
    EXPECT_EQ(SurrogateOf(u"a"), 0);

    EXPECT_EQ(SurrogateAt(kPairText, 0), 0);
    EXPECT_EQ(SurrogateAt(kPairText, 1), 1);
    EXPECT_EQ(SurrogateAt(kPairText, 2), 2);
    // -1 marks a position outside the text, which keeps it apart from 0 for an ordinary unit.
    EXPECT_EQ(SurrogateAt(kPairText, 3), -1);
    EXPECT_EQ(SurrogateAt(kPairText, -1), -1);

    // A low surrogate after an unpaired high one, and two high ones before a
    // low one: pairing runs from the start.
    const std::u16string twoHigh = {0xD800, 0xD801, 0xDC00};
    // The first high half is followed by another high one, so it has no partner and counts as 0;
    // the second pairs with the low half after it.
    EXPECT_EQ(SurrogateAt(twoHigh, 0), 0);
    EXPECT_EQ(SurrogateAt(twoHigh, 1), 1);
    EXPECT_EQ(SurrogateAt(twoHigh, 2), 2);
    const std::u16string lowFirst = {0xDC00, 0xD800, 0xDC00};
    EXPECT_EQ(SurrogateAt(lowFirst, 0), 0);
    EXPECT_EQ(SurrogateAt(lowFirst, 1), 1);
    const std::u16string lonelyHigh = {u'a', 0xD800};
    // At the end of the text there is no low half to follow, so this high half is unpaired and
    // gives 0.
    EXPECT_EQ(SurrogateAt(lonelyHigh, 1), 0);
}

TEST(Widths, CountHalfWidthCells) {
    struct Case {
        std::u16string_view text;
        int hankakuWidth;
        int gapUnits;
    };
    // A kanji or a surrogate pair is 2 cells wide, ASCII and half-width katakana 1. Without
    // control characters, the gap value adds up the widths of all characters but the last: 1 + 1 =
    // 2 when the kanji comes last, 2 + 1 = 3 when it comes first. The tab adds 2 to the width,
    // making 4, yet nothing to the gaps, which stay at 1.
    const Case cases[] = {
        {u"", 0, 0},   {u"a", 1, 0},          {u"漢", 2, 0},          {u"ab漢", 4, 2},        {u"漢ab", 4, 3},
        {u"ｶﾅ", 2, 1}, {u"\U00020BB7", 2, 0}, {u"\U00020BB7a", 3, 2}, {u"a\U00020BB7", 3, 1}, {u"a\tb", 4, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HankakuWidth(c.text), c.hankakuWidth) << TextLen(c.text);
        EXPECT_EQ(GapUnits(c.text), c.gapUnits) << TextLen(c.text);
    }
}

}  // namespace
}  // namespace tolva
