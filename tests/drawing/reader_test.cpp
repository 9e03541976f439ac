#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "drawing/model.h"
#include "util/encoding.h"

namespace tolva {
namespace {

std::u16string U(const char* s) { return Utf8ToUtf16(s); }

// One model per text, so no attribute state left by one case reaches the next. The text is a C
// string and ends at its first NUL, so the NUL case goes through a file.
struct Read {
    explicit Read(const char* text) { d.ReadTempText(U(text)); }
    TJGdata d;
};

TEST(Reader, NewModelDefaults) {
    TJGdata d;
    for (double s : d.LGrpScale) EXPECT_EQ(s, 1.0);
    EXPECT_EQ(d.ZumenXsize, 1189);
    EXPECT_EQ(d.ZumenYsize, 841);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(d.Mojisyu[k].w, 3.0);
        EXPECT_EQ(d.Mojisyu[k].h, 3.0);
        EXPECT_EQ(d.Mojisyu[k].d, 0.0);
        EXPECT_EQ(d.Mojisyu[k].c, 2);
    }
    EXPECT_EQ(d.EntN, 0);
    EXPECT_EQ(d.EntLineN, 0);
    // Point numbers up to 99 are used as the index directly, hence 100 slots. Layer names take 16
    // groups of 16 layers, with group * 16 + layer as the index.
    EXPECT_EQ(d.IPoints.size(), 100u);
    EXPECT_EQ(d.LayName.size(), 256u);
    // A text read before any font line carries the default font, brackets included.
    d.ReadTempText(u"ch 0 0 1 0 \"x");
    ASSERT_EQ(d.EntTextN, 1);
    EXPECT_EQ(d.EntText[0].fo, u"<ＭＳ ゴシック>");
}

// The token count tells a circle from an arc: the keyword and three numbers, or the keyword and
// seven. In the arc line ea is the sixth token, 350, and ka the eighth, 30.
TEST(Reader, CircleNeedsExactlyFourTokens) {
    Read a("ci 10 20 5");
    ASSERT_EQ(a.d.EntCircN, 1);
    EXPECT_EQ(a.d.EntCirc[0].cx, 10);
    EXPECT_EQ(a.d.EntCirc[0].cy, 20);
    EXPECT_EQ(a.d.EntCirc[0].cr, 5);
    Read b("ci 10 20 5 ");  // a trailing blank opens an empty fifth token
    EXPECT_EQ(b.d.EntN, 0);
    Read arc("ci 1 2 3 10 350 0.5 30");
    ASSERT_EQ(arc.d.EntArcN, 1);
    EXPECT_EQ(arc.d.EntArc[0].ea, 350);
    EXPECT_EQ(arc.d.EntArc[0].ka, 30);
}

TEST(Reader, TextTailAfterQuote) {
    Read a("ch 0 0 10 0 \"two words");
    ASSERT_EQ(a.d.EntTextN, 1);
    EXPECT_EQ(a.d.EntText[0].st, u"two words");
    EXPECT_EQ(a.d.EntText[0].x2, 10);
    // A quote after a blank still leaves a sixth token, though an empty one, so the count
    // condition for a text holds and the entity is made.
    Read empty("ch 0 0 10 0 \"");
    ASSERT_EQ(empty.d.EntTextN, 1);
    EXPECT_EQ(empty.d.EntText[0].st, u"");
    Read joined("ch 0 0 10 0\"two words");  // the tail joins the fifth token: n = 5
    EXPECT_EQ(joined.d.EntN, 0);
    Read quotes("ch 0 0 10 0 \"a \"b\" =c");  // after the quote, quotes and blanks are text
    ASSERT_EQ(quotes.d.EntTextN, 1);
    EXPECT_EQ(quotes.d.EntText[0].st, u"a \"b\" =c");
}

TEST(Reader, TextCommandsAndKinds) {
    // Each hc line gives one measure for the ten text kinds. Kind 10 takes the tenth value of
    // each: w 10, h 20, d 0.5 and c 10.
    Read a(
        "hcw 1 2 3 4 5 6 7 8 9 10\nhch 11 12 13 14 15 16 17 18 19 20\nhcd 0 0 0 0 0 0 0 0 0 0.5\n"
        "hcc 1 2 3 4 5 6 7 8 9 10\ncn10\ncc7\ncn$ＭＳ明朝\ncv 1 2 3 4 \"v\ncn0 4 5 0.25 6\ncc9\nc2 0 0 1 0 \"w");
    ASSERT_EQ(a.d.EntTextN, 2);
    const TJwwEntText& v = a.d.EntText[0];
    EXPECT_EQ(v.no, 1);
    EXPECT_EQ(v.cn, 10);
    EXPECT_EQ(v.cc, 7);
    EXPECT_EQ(v.mw, 10);
    EXPECT_EQ(v.mh, 20);
    EXPECT_EQ(v.md, 0.5);
    EXPECT_EQ(v.att.Col, 10);
    EXPECT_EQ(v.fo, u"ＭＳ明朝");
    const TJwwEntText& w = a.d.EntText[1];
    EXPECT_EQ(w.no, 9);
    EXPECT_EQ(w.cn, 0);
    EXPECT_EQ(w.cc, 0);  // "cc9" is outside 0..8
    EXPECT_EQ(w.mw, 4);
    EXPECT_EQ(w.mh, 5);
    EXPECT_EQ(w.md, 0.25);
    EXPECT_EQ(w.att.Col, 6);
    EXPECT_EQ(a.d.CurMjs, 10);  // the first "cn" line
    EXPECT_EQ(a.d.CurFont, u"ＭＳ明朝");
}

TEST(Reader, FileLineKeepsBlanks) {
    Read a("file=C:\\My Drawings\\plan 1.jww");
    EXPECT_EQ(a.d.ZumenFile, u"C:\\My Drawings\\plan 1.jww");
    Read b("xfile=abc");  // the rest from the sixth character, wherever "file=" stands
    EXPECT_EQ(b.d.ZumenFile, u"=abc");
}

TEST(Reader, LayerGroupLayerAndColour) {
    // The digit after lg and ly is hexadecimal: A is group 10, and the state of layer 3 in it lies
    // at 10 * 16 + 3 = 163.
    Read a("lgA 5\nly3 7\nlc10 255\nlt2\nlw35\n0 0 1 1\nlg Z\nlyZ\n0 0 2 2");
    ASSERT_EQ(a.d.EntLineN, 2);
    const TJwwEntAttr& at = a.d.EntLine[0].att;
    EXPECT_EQ(at.LGrp, 10);
    EXPECT_EQ(at.Lay, 3);
    EXPECT_EQ(at.Col, 10);
    EXPECT_EQ(at.Ltp, 2);
    EXPECT_EQ(at.Wid, 35);
    EXPECT_EQ(a.d.LGrpStat[10], 5);
    EXPECT_EQ(a.d.LayStat[10 * 16 + 3], 7);
    EXPECT_TRUE(a.d.WidF);
    EXPECT_EQ(a.d.EntLine[1].att.LGrp, 0);  // "lg" followed by a blank, "ly" by Z: group and layer 0
    EXPECT_EQ(a.d.EntLine[1].att.Lay, 0);
    EXPECT_EQ(a.d.CurLGrp, 10);  // the first values met stay
    EXPECT_EQ(a.d.CurLay, 3);
    EXPECT_EQ(a.d.CurCol, 10);
    EXPECT_EQ(a.d.CurLtp, 2);
    EXPECT_EQ(a.d.CurWid, 35);

    // Colour 10 brings a second number along. The solid keeps both: 10 as its attribute and 255 as
    // its own Color.
    Read solid("lc10 255\nsl 0 0 1 1");
    ASSERT_EQ(solid.d.EntSld2N, 1);
    EXPECT_EQ(solid.d.EntSld2[0].Color, 255);
    EXPECT_EQ(solid.d.EntSld2[0].att.Col, 10);
}

TEST(Reader, NamesJoinTheirTokens) {
    Read a("lg2\nlgn壁 と 柱\nly4\nlyn通り 芯");
    EXPECT_EQ(a.d.LGrpName[2], u"壁 と 柱");
    EXPECT_EQ(a.d.LayName[2 * 16 + 4], u"通り 芯");
}

TEST(Reader, SettingsLines) {
    Read a("hk 0.5\nhs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\nhzs 420 297\nhn 1 2 3 4\nhrgb 1 2 3 4 5 6 7 8\nbz");
    EXPECT_EQ(a.d.Jikukaku, 0.5);
    EXPECT_EQ(a.d.LGrpScale[0], 1);
    EXPECT_EQ(a.d.LGrpScale[15], 16);
    EXPECT_EQ(a.d.ZumenXsize, 420);
    EXPECT_EQ(a.d.AreaY2, 4);
    EXPECT_EQ(a.d.RGB[1], 1);
    EXPECT_EQ(a.d.RGB[8], 8);
    EXPECT_TRUE(a.d.Zusun);
    Read few("hs 1 2 3");  // the count condition fails; nothing changes
    // Had the line been taken, its second value would have put 2 here; 1 is the default.
    EXPECT_EQ(few.d.LGrpScale[1], 1);
}

TEST(Reader, PolylineNumbersRunUntilAnAttributeLine) {
    // Each pl raises the curve number, so the first three segments share 1 and the fourth gets 2.
    // The lc3 line ends the run, and without a new pl later segments carry 0.
    Read a("pl\n0 0 1 0\n1 0 1 1\n1 1 0 1\npl\n5 5 6 6\nlc3\n6 6 7 7\n0 0 9 9");
    ASSERT_EQ(a.d.EntLineN, 6);
    EXPECT_EQ(a.d.EntLine[0].CrvNo, 1);
    EXPECT_EQ(a.d.EntLine[1].CrvNo, 1);
    EXPECT_EQ(a.d.EntLine[2].CrvNo, 1);
    EXPECT_EQ(a.d.EntLine[3].CrvNo, 2);
    EXPECT_EQ(a.d.EntLine[4].CrvNo, 0);
    EXPECT_EQ(a.d.EntLine[5].CrvNo, 0);
    Read b("pl\n0 0 1 0\nci 0 0 1\n1 0 2 0");  // any other entity ends it too
    EXPECT_EQ(b.d.EntLine[1].CrvNo, 0);
}

TEST(Reader, DimensionFromLineAndText) {
    // Under msg a segment is held back instead of joining EntLine, and a second one replaces the
    // first. The cs text then closes the dimension, which takes the held segment with the colour 4
    // it was read under.
    Read a("msg\nlc4\n0 0 100 0\nmsg\n0 0 100 0\ncs 40 1 20 0 \"100");
    EXPECT_EQ(a.d.EntLineN, 0);
    ASSERT_EQ(a.d.EntDimN, 1);
    const TJwwEntDim& dim = a.d.EntDim[0];
    EXPECT_EQ(dim.lin.x2, 100);
    EXPECT_EQ(dim.lin.att.Col, 4);
    EXPECT_EQ(dim.txt.no, 2);
    EXPECT_EQ(dim.txt.st, u"100");
    EXPECT_EQ(dim.txt.x1, 40);
    EXPECT_EQ(dim.txt.att.Col, 2);                        // the colour of text kind 1
    Read after("msg\n0 0 5 0\ncs 0 0 1 0 \"5\n1 1 2 2");  // the dimension used up the flag
    EXPECT_EQ(after.d.EntLineN, 1);
}

TEST(Reader, IndicatedPoints) {
    // What follows the number gives sta: nothing 0, a dash 1, ln 2. The number 100 is beyond the
    // last slot and hp2 lacks a token, so three of the five lines count.
    Read a("hp3ln 5 6\nhp7 1 2\nhp100 1 1\nhp12- 8 9\nhp2 1");
    EXPECT_TRUE(a.d.IPoints[3].flg);
    EXPECT_EQ(a.d.IPoints[3].x, 5);
    EXPECT_EQ(a.d.IPoints[3].y, 6);
    EXPECT_EQ(a.d.IPoints[3].sta, 2);
    EXPECT_EQ(a.d.IPoints[7].sta, 0);
    EXPECT_EQ(a.d.IPoints[12].sta, 1);
    EXPECT_FALSE(a.d.IPoints[2].flg);  // "hp" needs three tokens
    EXPECT_EQ(a.d.IPointN, 3);
    EXPECT_EQ(a.d.EntN, 0);

    Read b("hhp12ch\n0 0 1 1\n1 1 2 2\nhhp5\nci 0 0 1\n3 3 4 4");
    ASSERT_EQ(b.d.EntLineN, 3);
    EXPECT_EQ(b.d.EntLine[0].att.IPNo, 12);
    EXPECT_EQ(b.d.EntLine[1].att.IPNo, 0);
    EXPECT_EQ(b.d.EntCirc[0].att.IPNo, 5);
    EXPECT_EQ(b.d.EntLine[2].att.IPNo, 0);
}

TEST(Reader, AttributeBitsLastForOneEntity) {
    // Each z line sets one bit: z1 is 1, z3 is 4, z5 is 16. The repeated z1 adds nothing, so the
    // first segment holds 1 + 4 = 5, and making it clears the bits.
    Read a("z1\nz3\nz1\n0 0 1 1\n1 1 2 2\nz5\nci 0 0 1");
    EXPECT_EQ(a.d.EntLine[0].att.Attr, 5);
    EXPECT_EQ(a.d.EntLine[1].att.Attr, 0);
    EXPECT_EQ(a.d.EntCirc[0].att.Attr, 16);
}

// A solid line, the number of points left once equal ones are merged, and the second point to
// expect. The first point is 0 0 in each line.
struct SolidCase {
    const char* line;
    int kind;  // 2, 3 or 4 points
    double x2, y2;
};

TEST(Reader, SolidsFromPoints) {
    const SolidCase cases[] = {
        {"sl 0 0 5 5", 2, 5, 5},
        {"sl 0 0 0 0 5 5", 2, 5, 5},  // P1 = P2 -> P1, P3
        {"sl 0 0 5 5 5 5", 2, 5, 5},  // P2 = P3 -> P1, P2
        {"sl 0 0 5 0 5 5", 3, 5, 0},
        {"sl 0 0 0 0 0 0 7 7", 2, 7, 7},  // P1 = P2 = P3 -> P1, P4
        {"sl 0 0 3 3 3 3 3 3", 2, 3, 3},  // P2 = P3 = P4 -> P1, P2
        {"sl 0 0 0 0 4 4 4 4", 2, 4, 4},  // P1 = P2, P3 = P4 -> P1, P3
        {"sl 0 0 5 0 5 5 0 0", 3, 5, 0},  // P4 = P1 -> P1, P2, P3
        {"sl 0 0 5 0 0 0 5 5", 3, 5, 0},  // P3 = P1 -> P1, P2, P4
        {"sl 0 0 0 0 5 0 5 5", 3, 5, 0},  // P2 = P1 -> P1, P3, P4
        {"sl 0 0 5 0 5 5 0 5", 4, 5, 0},
        {"sl 0 0 5 0 5 5 1e-13 5", 4, 5, 0},            // 1e-13 apart from nothing: still four points
        {"sl 0 0 5 0 5 5 5.0000000000001 5", 3, 5, 0},  // within 1e-12 of P3
    };
    for (const SolidCase& c : cases) {
        Read r(c.line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(r.d.EntN, 1);
        if (c.kind == 2) {
            ASSERT_EQ(r.d.EntSld2N, 1);
            EXPECT_EQ(r.d.EntSld2[0].x2, c.x2);
            EXPECT_EQ(r.d.EntSld2[0].y2, c.y2);
        } else if (c.kind == 3) {
            ASSERT_EQ(r.d.EntSld3N, 1);
            EXPECT_EQ(r.d.EntSld3[0].x2, c.x2);
            EXPECT_EQ(r.d.EntSld3[0].y2, c.y2);
        } else {
            ASSERT_EQ(r.d.EntSld4N, 1);
            EXPECT_EQ(r.d.EntSld4[0].x2, c.x2);
        }
    }
}

TEST(Reader, ArcAndRingSolids) {
    Read a("lc10 65280\nsc 1 2 3 0.5 0.1 0.2 1.5 4\nse 1 2 3 1 0 0 3 2\nso 1 2 3 1 0 0 6 1.5\nsg 1 2 3 1 0 0 6 0");
    ASSERT_EQ(a.d.EntSldCN, 1);
    EXPECT_EQ(a.d.EntSldC[0].he, 0.5);
    EXPECT_EQ(a.d.EntSldC[0].da, 1.5);
    EXPECT_EQ(a.d.EntSldC[0].fl, 4);
    EXPECT_EQ(a.d.EntSldC[0].Color, 65280);
    EXPECT_EQ(a.d.EntSldEN, 1);
    ASSERT_EQ(a.d.EntSldON, 1);
    EXPECT_EQ(a.d.EntSldO[0].ri, 1.5);
    EXPECT_EQ(a.d.EntSldGN, 1);
}

// Keyword and token count together choose the rule. A line that meets none of them still becomes a
// segment when it has exactly four tokens, whatever stands in them.
TEST(Reader, KeywordLinesFallThrough) {
    struct Case {
        const char* line;
        int lines;
        double x1, y1;
    };
    const Case cases[] = {
        {"pt 1 2 3", 1, 0, 1},      // no "pt" rule takes four tokens: a segment, keyword read as 0
        {"ci 1 2 3 4 5", 0, 0, 0},  // six tokens: no rule
        {"1\t2\t3\t4", 1, 1, 2},    // tabs cut like blanks
        {"  1   2 3 4", 1, 1, 2},   // runs of blanks make no empty tokens
        {"1 2 3 x", 1, 1, 2},       // malformed numbers read as 0
        {"1 2 3 4 ", 0, 0, 0},      // trailing blank: five tokens
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        Read r(c.line);
        SCOPED_TRACE(c.line);
        ASSERT_EQ(r.d.EntLineN, c.lines);
        if (c.lines) {
            EXPECT_EQ(r.d.EntLine[0].x1, c.x1);
            EXPECT_EQ(r.d.EntLine[0].y1, c.y1);
        }
    }
    Read point("pn5\npt 1 2\npt 1 2 0.5 45 3");
    ASSERT_EQ(point.d.EntPntN, 1);
    EXPECT_EQ(point.d.EntPnt[0].att.Col, 5);
    ASSERT_EQ(point.d.EntMarkN, 1);
    EXPECT_EQ(point.d.EntMark[0].cod, 3);
    EXPECT_EQ(point.d.EntMark[0].ang, 45);
    // The block line has four tokens too, so its rule has to be tried before the one for bare
    // segments.
    Read block("BL 1 2 扉");
    ASSERT_EQ(block.d.EntBlkN, 1);
    EXPECT_EQ(block.d.EntBlk[0].nam, u"扉");
}

TEST(Reader, FourHundredTokensAtMost) {
    // With the keyword the line holds 451 tokens and is cut at 400. Token k holds the number k, so
    // slot 356 shows that no value was shifted.
    std::string line = "hrgb";
    for (int k = 1; k <= 450; ++k) line += " " + std::to_string(k);
    Read a(line.c_str());
    EXPECT_EQ(a.d.RGB[356], 356);  // 400 tokens are read, values beyond the 356th ignored
    std::string ragged = "1 2 3 4";
    for (int k = 0; k < 500; ++k) ragged += " ";
    Read b(ragged.c_str());  // only blanks past the fourth token: n = 5
    EXPECT_EQ(b.d.EntLineN, 0);
}

TEST(Reader, SurrogatePairsAndFullWidthBlanks) {
    Read a("ch 0 0 1 0 \"𠮷野家\xE3\x80\x80店");
    ASSERT_EQ(a.d.EntTextN, 1);
    EXPECT_EQ(a.d.EntText[0].st, u"𠮷野家\u3000店");
    // The literal is split because a hexadecimal escape takes in every hex digit after it:
    // unsplit, the 0 would become part of the last escape.
    Read b(
        "ch\xE3\x80\x80"
        "0 0 1 0 \"x");  // an ideographic blank is no separator
    EXPECT_EQ(b.d.EntTextN, 0);
}

TEST(Reader, ArrivalOrderAcrossKinds) {
    Read a("ci 0 0 1\n0 0 1 1\n1 1 2 2\nci 1 1 1");
    ASSERT_EQ(a.d.EntN, 4);
    // Each pair is the kind, 1 for a segment and 2 for a circle, and the index within the array of
    // that kind. The last circle is {2, 1} though it came fourth.
    const int expected[4][2] = {{2, 0}, {1, 0}, {1, 1}, {2, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(a.d.EntNo[k].yn, expected[k][0]);
        EXPECT_EQ(a.d.EntNo[k].no, expected[k][1]);
    }
}

TEST(Reader, ArraysGrowInChunksOfAThousand) {
    TJGdata d;
    std::u16string text;
    // A thousand segments fill the first chunk exactly, and the array stays at 1000; the next one,
    // read in a second call, adds a whole chunk.
    for (int k = 0; k < 1000; ++k) text += u"0 0 1 1\n";
    d.ReadTempText(text);
    EXPECT_EQ(d.EntLineN, 1000);
    EXPECT_EQ(d.EntLine.size(), 1000u);
    EXPECT_EQ(d.EntNo.size(), 1000u);
    d.ReadTempText(u"0 0 2 2");
    EXPECT_EQ(d.EntLine.size(), 2000u);
    EXPECT_EQ(d.EntNo.size(), 2000u);
}

class ReaderFiles : public ::testing::Test {
protected:
    // The folder bears the name of the running test, so tests run side by side do not write into
    // or remove each other's files.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tolva_reader_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::u16string Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps the line ends as given, and the unnamed stream closes the file at the
        // end of the statement, before the path is handed out.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).u16string();
    }

    std::filesystem::path dir;
};

std::string Utf16Bytes(const std::u16string& s, bool big) {
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : s) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += big ? hi : lo;
        out += big ? lo : hi;
    }
    return out;
}

TEST_F(ReaderFiles, SameModelFromEveryEncoding) {
    // The text mixes CR LF with a lone CR. If that CR did not end its line, the circle would be
    // swallowed by the text before it.
    const std::u16string text =
        u"file=C:\\図面\\平面図.jww\r\nlg1\r\nlgn１階\r\nlc3\r\n0 0 100 0\r\nch 0 0 10 0 \"寸法 ｱｲｳ 𠮷\rci 5 5 2\n";
    const std::u16string files[] = {
        Write("utf8.txt", "\xEF\xBB\xBF" + Utf16ToUtf8(text)),
        Write("le.txt", Utf16Bytes(text, false)),
        Write("be.txt", Utf16Bytes(text, true)),
        // Code page 932 has no 𠮷: that file carries the rest and is compared without it.
        Write("sjis.txt", Utf16ToCp932(text)),
    };
    for (const std::u16string& f : files) {
        TJGdata d;
        d.OpenTempFile(f);
        SCOPED_TRACE(Utf16ToUtf8(f));
        EXPECT_EQ(d.ZumenFile, u"C:\\図面\\平面図.jww");
        EXPECT_EQ(d.LGrpName[1], u"１階");
        ASSERT_EQ(d.EntLineN, 1);
        EXPECT_EQ(d.EntLine[0].att.Col, 3);
        EXPECT_EQ(d.EntLine[0].x2, 100);
        ASSERT_EQ(d.EntTextN, 1);
        // The first seven characters stop short of the one code page 932 lacks, so the same check
        // fits all four files.
        EXPECT_EQ(d.EntText[0].st.substr(0, 7), u"寸法 ｱｲｳ ");
        ASSERT_EQ(d.EntCircN, 1);
        EXPECT_EQ(d.EntN, 3);
        EXPECT_EQ(d.MojiCode, f == files[0]);
    }
}

TEST_F(ReaderFiles, MissingFileAndNulEnd) {
    TJGdata d;
    // Set beforehand to show that opening clears the flag even when there is no file to read.
    d.MojiCode = true;
    d.OpenTempFile((dir / "none.txt").u16string());
    EXPECT_FALSE(d.MojiCode);
    EXPECT_EQ(d.EntN, 0);
    d.OpenTempFile(dir.u16string());  // a folder is no file
    EXPECT_EQ(d.EntN, 0);

    TJGdata n;
    using namespace std::string_literals;
    // "nul.txt" would name the null device on Windows.
    n.OpenTempFile(Write("nul_end.txt", "0 0 1 1\r\n1 1 2 2\0\r\n2 2 3 3\r\n"s));
    // The s literal carries the NUL into the file, where it ends the text: the segment in front of
    // it still counts, the line after it is not read.
    EXPECT_EQ(n.EntLineN, 2);
}

// Counting gives what reading gives, entity by entity: runs of lines of
// numbers in one pass, any other line one at a time, a dimension's line
// and a line of four tokens with a blank after it (five tokens) no
// segment.
TEST(Reader, CountingGivesWhatReadingGives) {
    const std::string_view texts[] = {
        "0 0 1 0\n1 0 2 0\r\n\r\n2 0 3 0\r3 0 4 0\n",
        "lc2\nz1\n0 0 1 0\nmsg\n0 0 5 0\ncs 0 0 1 0 \"5\n1 1 2 2\n",
        "msg\n0 0 5 0\n1 1 2 2\n#\n3 3 4 4\n",
        "pl\n0 0 1 0\n1 0 1 1\n1 2 3\n0 0 1 0 \n-1e3 +2. .5 7\nci 0 0 5 0 90 1 0\n0 0 9 9",
        "1 2 3 4 5\n1.2.3 4 5 6\n1 2 3 4x\n\t1 2  3 4\n",
    };
    for (const std::string_view text : texts) {
        TJGdata read;
        read.ReadTempText(std::u16string(text.begin(), text.end()));
        TJGdata counted;
        int segments = 0;
        for (std::size_t at = 0; at < text.size();) {
            int given = 0;
            const std::size_t taken = counted.CountNumberLines(text.substr(at), std::numeric_limits<int>::max(), given);
            segments += given;
            at += taken;
            if (taken > 0 || at >= text.size()) continue;
            std::size_t end = text.find_first_of("\r\n", at);
            if (end == std::string_view::npos) end = text.size();
            counted.CountTempAsciiLine(text.substr(at, end - at));
            at = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
        }
        EXPECT_EQ(segments + counted.EntLineN, read.EntLineN) << text;
        EXPECT_EQ(segments + counted.EntN, read.EntN) << text;
        EXPECT_EQ(counted.EntDimN, read.EntDimN) << text;
        EXPECT_EQ(counted.EntArcN, read.EntArcN) << text;
    }
}

// A run stops before the line that would give one segment more than asked
// for, before any other line and before a last line without its line end.
TEST(Reader, CountedRunsStopWhereAsked) {
    const std::pair<std::string_view, int> cases[] = {
        {"0 0 1 0\n1 2 3\n1 0 2 0\r\n2 0 3 0\n", 1},
        {"0 0 1 0\r\n1 0 2 0\n", 5},
        {"0 0 1 0\nlc2\n1 0 2 0\n", 5},
        {"0 0 1 0\n1 0 2 0", 5},
        {"1 2 3 4\n", 0},
    };
    const std::pair<std::size_t, int> expected[] = {{14, 1}, {17, 2}, {8, 1}, {8, 1}, {0, 0}};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        TJGdata d;
        int given = -1;
        EXPECT_EQ(d.CountNumberLines(cases[k].first, cases[k].second, given), expected[k].first) << k;
        EXPECT_EQ(given, expected[k].second) << k;
        EXPECT_EQ(d.EntLineN, 0) << k;
    }
}

}  // namespace
}  // namespace tolva
