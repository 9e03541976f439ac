/*
 * Checks the codes in drawing texts that stand for file names, dates, scales and listed words, and
 * the spacing that goes with them. ExpandTextCode takes a text, an environment and the current
 * time, and returns the new text, whether it was a code, and a spread. SpreadSpacing turns a
 * spread into a character spacing, while TrailingMarks reads dots or ^ at the end of a text. These
 * run on values built here; the last tests fill the shared TextCodeEnv from a file and a fixed
 * clock.
 */
#include "gfx/text_code.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/glyph.h"
#include "util/encoding.h"
#include "util/platform.h"
#include "util/temp_dir.h"

namespace tolva {
namespace {

// Works out the weekday from the date so the two can't disagree. c_encoding counts from Sunday as
// 0, so 7 June 2024, a Friday, gives 5.
DateTime At(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    using namespace std::chrono;
    const weekday wd{sys_days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}}};
    return DateTime{y, m, d, h, n, s, 0, static_cast<int>(wd.c_encoding())};
}

// The codes read the current date from `now` ("$", "&", "%") and the file's
// date from the context ("_", "="); the two differ in every field here, and
// both have one-digit era years, months, days and minutes so that every
// padding rule shows.
const DateTime kNow = At(2024, 6, 7, 15, 4, 9);  // 令和6, a Friday
const DateTime kFile = At(2020, 1, 5, 8, 3, 4);  // 令和2, a Sunday

// The path has a drive and two folders for the F codes, and a file name of three words split by
// blanks for the fs codes. Tests change single fields of their own copy.
TTextCodeEnv Env() {
    TTextCodeEnv env;
    env.ZumenFile = u"C:\\jww\\work\\家 計画 案.jww";
    env.TCodeText = u"0:00";
    env.M1Text = u"甲";
    env.M2Text = u"乙";
    env.CodeScale = 100;
    env.CodeScaleDiv = 1;
    env.FileDate = kFile;
    return env;
}

struct Case {
    std::u16string_view text;
    std::u16string_view value;
};

// Demands that the text counts as a code and has no spread, even where the value equals the text.
// Codes that carry a spread therefore need a table of their own.
void ExpectExpands(const std::vector<Case>& cases, const TTextCodeEnv& env, const DateTime& now) {
    for (const Case& c : cases) {
        const TextCodeResult r = ExpandTextCode(c.text, env, now);
        EXPECT_EQ(Utf16ToUtf8(r.text), Utf16ToUtf8(c.value)) << Utf16ToUtf8(c.text);
        EXPECT_TRUE(r.expanded) << Utf16ToUtf8(c.text);
        EXPECT_EQ(r.spread, 0) << Utf16ToUtf8(c.text);
    }
}

TEST(ExpandTextCode, FileCodes) {
    // F with a digit climbs from the file: 1 is its folder work, 2 is jww, 3 the drive. %f with a
    // digit keeps that many leading characters: %f4 takes 家, the blank, 計 and 画, and as the name
    // has six characters, 9, a and f give it whole. &fs picks a word; 9 still falls back to the
    // last one, but from 10 up to 99999 the full name comes out. &fs0, &fs100000 and the malformed
    // ones come back unchanged yet count as expanded.
    ExpectExpands(
        {
            {u"$F", u"C:\\jww\\work\\家 計画 案.jww"},
            {u"&F", u"C:\\jww\\work\\家 計画 案.jww"},
            {u"%F", u"C:\\jww\\work\\家 計画 案.jww"},
            {u"$F1", u"work"},
            {u"&F2", u"jww"},
            {u"%F3", u"C:"},
            {u"%F9", u"C:"},  // beyond the path's depth: the first component
            {u"_F", u"2020/ 1/ 5 08:03:04"},
            {u"=F", u"2020/01/05 08:03:04"},
            {u"%f", u"家 計画 案.jww"},
            {u"$f", u"家 計画 案"},
            {u"&f", u"家 計画 案"},
            {u"_f", u"2020/ 1/ 5"},
            {u"=f", u"2020/01/05"},
            {u"&fs1", u"家"},
            {u"&fs2", u"計画"},
            {u"&fs9", u"案"},  // fewer words: the last one
            {u"&fs10", u"家 計画 案"},
            {u"&fs99999", u"家 計画 案"},
            {u"&fs0", u"&fs0"},
            {u"&fs100000", u"&fs100000"},
            {u"&fs-1", u"&fs-1"},
            {u"&fsx", u"&fsx"},
            {u"%f1", u"家"},
            {u"%f4", u"家 計画"},
            {u"%f9", u"家 計画 案"},
            {u"%fa", u"家 計画 案"},
            {u"%ff", u"家 計画 案"},
        },
        Env(), kNow);
}

// With no folder but the drive, both F1 and F2 stop at C:. An empty path still counts as expanded
// and gives an empty text.
TEST(ExpandTextCode, FolderCodesOnShallowAndEmptyPaths) {
    TTextCodeEnv env = Env();
    env.ZumenFile = u"C:\\図面.jww";
    ExpectExpands({{u"%F1", u"C:"}, {u"$F2", u"C:"}, {u"%f2", u"図面"}, {u"&fs1", u"図面"}}, env, kNow);
    env.ZumenFile = u"";
    ExpectExpands({{u"%F", u""}, {u"%F1", u""}, {u"%f", u""}, {u"$f", u""}, {u"%f3", u""}}, env, kNow);
}

TEST(ExpandTextCode, DateCodesOfEveryPrefix) {
    // The prefix picks the date and the padding. In era years $ pads with a blank behind, & and _
    // with one in front, % and = with a zero; months, days and times go the same way, except that
    // $ leaves them bare. Y goes on counting from 1988, so 2024 gives 36 where E gives 6. h is the
    // 12-hour form, 15 becoming 3.
    ExpectExpands(
        {
            {u"$j", u"2024/ 6/ 7"},
            {u"&j", u"2024/ 6/ 7"},
            {u"%j", u"2024/ 6/ 7"},
            {u"_j", u"2020/ 1/ 5"},
            {u"=j", u"2020/ 1/ 5"},
            {u"$J", u"令和6年 6月 7日"},
            {u"&J", u"令和6年 6月 7日"},
            {u"%J", u"令和6年 6月 7日"},
            {u"_J", u"令和2年 1月 5日"},
            {u"=J", u"令和2年 1月 5日"},
            {u"$y", u"24"},
            {u"&y", u"24"},
            {u"%y", u"24"},
            {u"_y", u"20"},
            {u"=y", u"20"},
            {u"$Y", u"36"},
            {u"&Y", u"36"},
            {u"%Y", u"36"},
            {u"_Y", u"32"},
            {u"=Y", u"32"},
            {u"$E", u"6 "},
            {u"&E", u" 6"},
            {u"%E", u"06"},
            {u"_E", u" 2"},
            {u"=E", u"02"},
            {u"$G", u"6 "},
            {u"&G", u" 6"},
            {u"%G", u"06"},
            {u"_G", u" 2"},
            {u"=G", u"02"},
            {u"$GＧ", u"令和"},
            {u"&GＧ", u"令和"},
            {u"%GＧ", u"令和"},
            {u"_GＧ", u"令和"},
            {u"=GＧ", u"令和"},
            {u"$GＧＥ", u"令和6 "},
            {u"&GＧＥ", u"令和 6"},
            {u"%GＧＥ", u"令和06"},
            {u"_GＧＥ", u"令和 2"},
            {u"=GＧＥ", u"令和02"},
            {u"$GＧＥＥ", u"令和6 年"},
            {u"&GＧＥＥ", u"令和 6年"},
            {u"%GＧＥＥ", u"令和06年"},
            {u"_GＧＥＥ", u"令和 2年"},
            {u"=GＧＥＥ", u"令和02年"},
            {u"$m", u"6"},
            {u"&m", u" 6"},
            {u"%m", u"06"},
            {u"_m", u" 1"},
            {u"=m", u"01"},
            {u"$d", u"7"},
            {u"&d", u" 7"},
            {u"%d", u"07"},
            {u"_d", u" 5"},
            {u"=d", u"05"},
            {u"$H", u"15"},
            {u"&H", u"15"},
            {u"%H", u"15"},
            {u"_H", u" 8"},
            {u"=H", u"08"},
            {u"$M", u"4"},
            {u"&M", u" 4"},
            {u"%M", u"04"},
            {u"_M", u" 3"},
            {u"=M", u"03"},
            {u"$S", u"9"},
            {u"&S", u" 9"},
            {u"%S", u"09"},
            {u"_S", u" 4"},
            {u"=S", u"04"},
            {u"$h", u"3"},
            {u"&h", u" 3"},
            {u"%h", u"03"},
            {u"_h", u" 8"},
            {u"=h", u"08"},
            {u"$w", u"金"},
            {u"&w", u"金"},
            {u"%w", u"金"},
            {u"_w", u"日"},
            {u"=w", u"日"},
            {u"$W", u"金"},
            {u"&W", u"金"},
            {u"%W", u"金"},
            {u"_W", u"日"},
            {u"=W", u"日"},
            {u"$ma", u"JUN"},
            {u"&ma", u"JUN"},
            {u"%ma", u"JUN"},
            {u"_ma", u"JAN"},
            {u"=ma", u"JAN"},
            {u"$wa", u"FRI"},
            {u"&wa", u"FRI"},
            {u"%wa", u"FRI"},
            {u"_wa", u"SUN"},
            {u"=wa", u"SUN"},
            {u"$n", u"PM"},
            {u"&n", u"PM"},
            {u"%n", u"PM"},
            {u"_n", u"AM"},
            {u"=n", u"AM"},
            {u"$N", u"後"},
            {u"&N", u"後"},
            {u"%N", u"後"},
            {u"_N", u"前"},
            {u"=N", u"前"},
        },
        Env(), kNow);
}

// Fifty spellings of the era year: each prefix with ten mixes of half- and
// full-width letters gives the year exactly as the E code of that prefix.
TEST(ExpandTextCode, EraYearSpellingsMatchTheECodes) {
    const std::u16string_view spellings[] = {u"GＧE",  u"GGＥ",   u"GGE",   u"GＧＥE", u"GＧEＥ",
                                             u"GＧEE", u"GGＥＥ", u"GGＥE", u"GGEＥ",  u"GGEE"};
    const TTextCodeEnv env = Env();
    for (const char16_t prefix : std::u16string_view(u"$&%_=")) {
        // The expected text comes from the E code itself, so this test compares spellings; the
        // values are fixed by the tables around it.
        const std::u16string eCode = ExpandTextCode(std::u16string{prefix, u'E'}, env, kNow).text;
        for (const std::u16string_view spelling : spellings) {
            const std::u16string code = prefix + std::u16string(spelling);
            const TextCodeResult r = ExpandTextCode(code, env, kNow);
            EXPECT_TRUE(r.expanded) << Utf16ToUtf8(code);
            EXPECT_EQ(r.text, eCode) << Utf16ToUtf8(code);
        }
    }
}

struct DatedCase {
    DateTime date;  // both now and the file's date
    std::u16string_view text;
    std::u16string_view value;
};

TEST(ExpandTextCode, EraBoundariesAndPadding) {
    // Eras change on a day, not with the year: 30 April 2019 is still 平成31 and the next day is
    // 令和元. Before 23 October 1868 there is no era, so the era codes give nothing and J starts with
    // a bare 年. y is the year within its century, 2005 giving 5 and 2000 giving 0. Noon has hour 0
    // in the 12-hour form and is told from midnight by PM or 後.
    const DatedCase cases[] = {
        {At(2019, 4, 30), u"$GＧＥ", u"平成31"},
        {At(2019, 4, 30), u"$J", u"平成31年 4月30日"},
        {At(2019, 5, 1), u"$GＧＥＥ", u"令和元年"},
        {At(2019, 5, 1), u"%E", u"元"},  // the first year is never padded
        {At(2019, 5, 1), u"_E", u"元"},
        {At(2019, 5, 1), u"$J", u"令和元年 5月 1日"},
        {At(2019, 5, 1), u"$Y", u"31"},  // the older era's count goes on
        {At(1989, 1, 7), u"=GＧＥ", u"昭和64"},
        {At(1989, 1, 8), u"=GＧＥ", u"平成元"},
        {At(1989, 1, 8), u"$Y", u"1 "},  // Y codes know no 元
        {At(1989, 1, 8), u"&Y", u" 1"},
        {At(1989, 1, 8), u"%Y", u"01"},
        {At(1990, 3, 4), u"_Y", u" 2"},
        {At(1990, 3, 4), u"=Y", u"02"},
        {At(1868, 10, 22), u"$GＧＥ", u""},
        {At(1868, 10, 22), u"$J", u"年10月22日"},
        {At(1868, 10, 23), u"$GＧＥＥ", u"明治元年"},
        {At(2005, 1, 1), u"$y", u"5"},
        {At(2005, 1, 1), u"&y", u" 5"},
        {At(2005, 1, 1), u"%y", u"05"},
        {At(2005, 1, 1), u"_y", u" 5"},
        {At(2005, 1, 1), u"=y", u"05"},
        {At(2000, 1, 1), u"$y", u"0"},
        {At(2024, 12, 31, 0, 0), u"$h", u"0"},
        {At(2024, 12, 31, 0, 0), u"$n", u"AM"},
        {At(2024, 12, 31, 11, 59), u"%h", u"11"},
        {At(2024, 12, 31, 11, 59), u"$N", u"前"},
        {At(2024, 12, 31, 12, 0), u"$h", u"0"},
        {At(2024, 12, 31, 12, 0), u"$N", u"後"},
        {At(2024, 12, 31, 23, 0), u"&h", u"11"},
        {At(2024, 12, 31, 23, 0), u"$H", u"23"},
        {At(987, 1, 1), u"=f", u"0987/01/01"},
    };
    TTextCodeEnv env = Env();
    for (const DatedCase& c : cases) {
        // With the same date in both places the prefix decides nothing but the padding.
        env.FileDate = c.date;
        const TextCodeResult r = ExpandTextCode(c.text, env, c.date);
        EXPECT_EQ(Utf16ToUtf8(r.text), Utf16ToUtf8(c.value))
            << Utf16ToUtf8(c.text) << " on " << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
}

// The T code reads the same under all five prefixes. %mm joins the two M texts with a full-width
// blank; the M codes need %, and $mm or &m1 is plain text.
TEST(ExpandTextCode, FixedTextsOfTheRun) {
    ExpectExpands(
        {
            {u"$T", u"0:00"},
            {u"&T", u"0:00"},
            {u"%T", u"0:00"},
            {u"=T", u"0:00"},
            {u"_T", u"0:00"},
            {u"%mm", u"甲　乙"},
            {u"%m1", u"甲"},
            {u"%m2", u"乙"},
        },
        Env(), kNow);
}

TEST(ExpandTextCode, ScaleCodes) {
    struct ScaleCase {
        double scale, div;
        std::u16string_view SS, ss, SP, sp;
    };
    // SS and ss use the scale alone, SP and sp the scale over its divisor: 50 and 2 give 1/50 and
    // 1/25. Below 1 the ratio is turned round and kept to one decimal, so 0.3 is 3.3/1, and 0.5
    // over 4 is 0.125, written 8/1. With a divisor of 0 the SP codes read like the SS codes.
    const ScaleCase cases[] = {
        {100, 1, u"1/100", u"100", u"1/100", u"100"},
        {1, 1, u"1/1", u"1", u"1/1", u"1"},
        {0.4, 1, u"2.5/1", u"2.5", u"2.5/1", u"2.5"},
        {0.3, 1, u"3.3/1", u"3.3", u"3.3/1", u"3.3"},
        {50, 2, u"1/50", u"50", u"1/25", u"25"},
        {0.5, 4, u"2/1", u"2", u"8/1", u"8"},
        // The handed-over file never gives a scale of 0; such a scale reads
        // as 1 instead of dividing by zero.
        {0, 1, u"1/1", u"1", u"1/1", u"1"},
        {100, 0, u"1/100", u"100", u"1/100", u"100"},
    };
    for (const ScaleCase& c : cases) {
        TTextCodeEnv env = Env();
        env.CodeScale = c.scale;
        env.CodeScaleDiv = c.div;
        ExpectExpands({{u"%SS", c.SS}, {u"%ss", c.ss}, {u"%SP", c.SP}, {u"%sp", c.sp}}, env, kNow);
    }
}

TEST(ExpandTextCode, TextsThatAreNoCodeStayAsTheyAre) {
    // A code has to fill the whole text and match in case and prefix: a leading blank, one letter
    // too many or the wrong prefix makes it plain text. %f0, %fg and %fA show that the digit after
    // f runs from 1 to 9 and then in small letters up to f.
    const std::u16string_view texts[] = {
        u"",          u"$",   u"F",   u"$x",  u"$F0", u"_F1",  u"=F9",        u"$mm",   u"&m1",
        u"$f1",       u"%fg", u"%f0", u"%fA", u"$SS", u"%SSx", u"$GＧＥＥＥ", u"$ＧＧ", u"#F",
        u"%j1234567",  // a J code followed by more than six characters
        u"図面",      u" %F",
    };
    for (const std::u16string_view text : texts) {
        const TextCodeResult r = ExpandTextCode(text, Env(), kNow);
        // Tells these from codes such as &fs0, which also keep their text but do report expanded.
        EXPECT_FALSE(r.expanded) << Utf16ToUtf8(text);
        EXPECT_EQ(r.text, text) << Utf16ToUtf8(text);
        EXPECT_EQ(r.spread, 0) << Utf16ToUtf8(text);
    }
}

TEST(ExpandTextCode, DoublePercentLooksUpTheCodeList) {
    TTextCodeEnv env = Env();
    // A text starting with %% counts as expanded even when the list has no entry for it, and then
    // stands as written.
    ExpectExpands({{u"%%", u"%%"}, {u"%%会社名^!", u"%%会社名^!"}}, env, kNow);
    // A key given twice shows that the first entry wins.
    env.CodeList = {{u"%%会社名", u"株式会社"}, {u"%%会社名", u"二番目"}, {u"%%住所", u"東京"}};
    // The count and not the vector's size limits the search, so %%住所 in third place is not found.
    // %%会 shows that a key must match in full.
    env.CodeListN = 2;
    ExpectExpands({{u"%%会社名", u"株式会社"}, {u"%%住所", u"%%住所"}, {u"%%会", u"%%会"}}, env, kNow);
}

TEST(ExpandTextCode, JPrefixCutsTheTextAndReadsTheSpread) {
    struct JCase {
        std::u16string_view text;
        std::u16string_view value;
        int spread;
    };
    // What follows the J is dropped from the text, and it sets a spread when it is a single digit
    // from 1 to 9, with a blank before it allowed. 0, 10, letters and longer numbers leave the
    // spread at 0.
    const JCase cases[] = {
        {u"%j5", u"2024/ 6/ 7", 5},      {u"$J9", u"令和6年 6月 7日", 9},
        {u"_j1", u"2020/ 1/ 5", 1},      {u"=J3", u"令和2年 1月 5日", 3},
        {u"&j 7", u"2024/ 6/ 7", 7},     {u"%jabc", u"2024/ 6/ 7", 0},  // cut whatever the rest was
        {u"%j0", u"2024/ 6/ 7", 0},      {u"%j10", u"2024/ 6/ 7", 0},
        {u"%j123456", u"2024/ 6/ 7", 0}, {u"%J", u"令和6年 6月 7日", 0},
    };
    for (const JCase& c : cases) {
        const TextCodeResult r = ExpandTextCode(c.text, Env(), kNow);
        EXPECT_EQ(Utf16ToUtf8(r.text), Utf16ToUtf8(c.value)) << Utf16ToUtf8(c.text);
        EXPECT_TRUE(r.expanded) << Utf16ToUtf8(c.text);
        EXPECT_EQ(r.spread, c.spread) << Utf16ToUtf8(c.text);
    }
}

TEST(SpreadSpacing, LengthensTheTextBySpreadHalfCells) {
    const std::u16string_view t = u"2024/ 6/ 7";
    for (const double sp : {0.0, 1.0}) {
        for (const int spread : {1, 5, 9}) {
            const double wider = SpreadSpacing(t, 4, sp, spread);
            // One unit of spread is half a cell with its spacing, (W + sp) / 2. For W 4, sp 1 and
            // spread 5 the text must grow by 5 * 5 / 2 = 12.5, shared out over its gaps.
            EXPECT_NEAR(TextSpan(t, 4, wider) - TextSpan(t, 4, sp), spread * (4 + sp) / 2, 1e-9) << sp << " " << spread;
        }
    }
    // With one character or none, the spacing comes back as it went in.
    EXPECT_EQ(SpreadSpacing(u"年", 4, 1, 5), 1);  // no gap to widen
    EXPECT_EQ(SpreadSpacing(u"", 4, 1, 5), 1);
}

TEST(TrailingMarks, SpreadOrNarrowTheText) {
    struct MarkCase {
        std::u16string_view text;
        std::u16string_view drawn;
        double W, sp;  // after the marks; the text starts with W 4 and sp 1
    };
    // Dots are cut off and the rest is stretched over their room: 日本・・ spans 4 * 4 + 3 * 1 = 19,
    // and two characters of 4 with one gap need a spacing of 11 to match. ^ with a digit shrinks
    // width and spacing alike: AB^2 counts as four half cells, less 2 leaves half, so W is 2 and
    // sp 0.5. A^2 would be left with 3 - 2 = 1 half cell, so the mark goes but both sizes stay.
    const MarkCase cases[] = {
        {u"ABC･", u"ABC", 4, 3.5},      // gaps grow by half a cell: 1.5 + 2 over 2 half cells
        {u"日本・・", u"日本", 4, 11},  // two full cells and three gaps over one full cell
        {u"AB^2", u"AB", 2, 0.5},       // width 4 half cells, 2 of them kept
        {u"AB^1", u"AB", 3, 0.75},
        {u"A^2", u"A", 4, 1},    // fewer than 2 half cells would be left
        {u"A･B", u"A･B", 4, 1},  // a dot not at the end is text
        {u"AB^0", u"AB^0", 4, 1},
        {u"AB^", u"AB^", 4, 1},
        {u"AB^2x", u"AB^2x", 4, 1},
        {u"･", u"", 4, 1},  // nothing left to spread
        {u"・", u"", 4, 1},
        {u"𠀋・", u"𠀋", 4, 1},           // a surrogate pair is one character
        {u"A\tB･", u"A\tB", 4, 8.0 / 3},  // a control character counts two half cells
        {u"", u"", 4, 1},
    };
    for (const MarkCase& c : cases) {
        const TextCells cells = TrailingMarks(c.text, 4, 1);
        EXPECT_EQ(Utf16ToUtf8(cells.text), Utf16ToUtf8(c.drawn)) << Utf16ToUtf8(c.text);
        // Dots change the spacing alone, ^ changes width and spacing together, so both are checked
        // in each case.
        EXPECT_DOUBLE_EQ(cells.W, c.W) << Utf16ToUtf8(c.text);
        EXPECT_DOUBLE_EQ(cells.sp, c.sp) << Utf16ToUtf8(c.text);
    }
}

TEST(TrailingMarks, DotsKeepTheLengthTheTextHadWithThem) {
    // Each of these keeps at least two characters without its dots. A single one has no gap to
    // widen, and its span would shrink with the dots gone.
    for (const std::u16string_view text : {u"ABC･", u"日本･", u"日本・・", u"AB・", u"図面名・・・"}) {
        const TextCells cells = TrailingMarks(text, 4, 1);
        EXPECT_NEAR(TextSpan(cells.text, cells.W, cells.sp), TextSpan(text, 4, 1), 1e-9) << Utf16ToUtf8(text);
    }
}

// Runs FillTextCodeEnv with the clock held at kNow. The clock and TextCodeEnv are shared by the
// whole program, so both are put back after each test.
class FillTextCodeEnvTest : public testing::Test {
protected:
    void SetUp() override {
        SetClock([] { return kNow; });
    }
    void TearDown() override {
        SetClock({});
        ResetTextCodeEnv();
    }
};

TEST_F(FillTextCodeEnvTest, FixedTextsAndTheScale) {
    FillTextCodeEnv(u"C:\\jww\\none.jww", 50);
    EXPECT_EQ(TextCodeEnv.ZumenFile, u"C:\\jww\\none.jww");
    EXPECT_EQ(TextCodeEnv.TCodeText, u"0:00");
    // The M texts hold their own codes, so in this environment %m1 expands to itself and %mm to
    // both codes with a full-width blank between.
    EXPECT_EQ(TextCodeEnv.M1Text, u"%m1");
    EXPECT_EQ(TextCodeEnv.M2Text, u"%m2");
    EXPECT_EQ(TextCodeEnv.CodeScale, 50);
    EXPECT_EQ(TextCodeEnv.CodeScaleDiv, 1);
    EXPECT_TRUE(TextCodeEnv.CodeList.empty());
    EXPECT_EQ(TextCodeEnv.CodeListN, 0);
}

// The host keeps file times in DOS resolution: an existing file's time is
// rounded down to even seconds.
TEST_F(FillTextCodeEnvTest, FileDateIsTheFilesTimeInEvenSeconds) {
    TempDir dir;
    const std::filesystem::path file = dir.Write("図面.jww", "x");
    // Cutting to the minute before adding 37.7 seconds makes the second odd whenever the test
    // runs. Going back 30 hours puts the time in the past, on an earlier day than the run.
    const auto odd = std::chrono::floor<std::chrono::minutes>(std::filesystem::file_time_type::clock::now()) -
                     std::chrono::hours(30) + std::chrono::seconds(37) + std::chrono::milliseconds(700);
    std::filesystem::last_write_time(file, odd);
    const std::u16string path = file.u16string();
    // Read back at full precision first: second 37 below proves that the odd time reached the
    // file, so the 36 in FileDate must come from the rounding and not from the file system.
    const std::optional<DateTime> written = FileModifiedTime(path);
    // Must stop the test here, because written is dereferenced further down.
    ASSERT_TRUE(written.has_value());
    FillTextCodeEnv(path, 1);
    const DateTime& d = TextCodeEnv.FileDate;
    EXPECT_EQ(written->second, 37);
    EXPECT_EQ(d.second, 36);
    EXPECT_EQ(d.msec, 0);
    // The rounding may touch no field above the seconds, as 37 goes down to 36 within the same
    // minute.
    EXPECT_EQ(std::vector<int>({d.year, d.month, d.day, d.hour, d.minute}),
              std::vector<int>({written->year, written->month, written->day, written->hour, written->minute}));
}

TEST_F(FillTextCodeEnvTest, WithoutTheFileTheDateIsNow) {
    // An empty name and a path that leads nowhere are treated alike: FileDate takes the clock's
    // time as it is. Rounded like a file time, the 9 seconds of kNow would read 8.
    for (const std::u16string_view name : {u"", u"/no/such/folder/図面.jww"}) {
        FillTextCodeEnv(name, 1);
        EXPECT_EQ(TextCodeEnv.FileDate.year, kNow.year) << Utf16ToUtf8(name);
        EXPECT_EQ(TextCodeEnv.FileDate.second, kNow.second) << Utf16ToUtf8(name);  // odd, not rounded
    }
}

}  // namespace
}  // namespace tolva
