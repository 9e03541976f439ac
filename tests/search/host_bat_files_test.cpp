// Files as the host writes them under each of the three .BATs, made from the
// command language: the header, the layer states and names of "#gn", the
// write state, then the selection. Under the closing .BAT ("#zw", "#zz") the
// host also writes line widths ("lw") and attributes ("z1" ... "z5"); an
// entity given an indicated-point number comes after its "hhp" line.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/hand_back_writer.h"
#include "hand_back/messages.h"
#include "search/gap_closing.h"
#include "search/gap_search.h"
#include "search/hand_back_check.h"
#include "util/encoding.h"

namespace tolva {
namespace {

using testing::ReadBytes;

// Group 0 at 1:100: the gap of 50 between the first two segments is 0.5 mm
// on paper.
const std::u16string kHeader =
    u"hq\r\nfile=C:\\jww\\図面\\平面図.jww\r\nhk 0\r\nhs 100 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nhzs 420 297\r\n"
    u"hcw 2 2.5 3 4 5 6 7 8 9 10\r\nhch 2 2.5 3 4 5 6 7 8 9 10\r\nhcd 0 0 0.5 0.5 0.5 1 1 1 1 1\r\n"
    u"hcc 1 2 3 4 5 6 7 8 9 2\r\nhn -100 -100 2100 1600\r\nhp1 0 0\r\nhp2ln 2000 0\r\n"
    u"lg0 2\r\nlgn平面\r\nly0 2\r\nlyn壁\r\nly1 1\r\nlyn建具\r\nlg1 1\r\nlgn詳細\r\nly0 2\r\nlyn\r\n";
// The host's write state: group 0, layer 1, colour 3, line type 1, and
// with "#zw" width 25.
const std::u16string kWriteState = u"lg0\r\nly1\r\nlc3\r\nlt1\r\n";
const std::u16string kSelection =
    u"cn3\r\n#\r\nlc2\r\n0 0 1000 0\r\n1050 0 2000 0\r\nly0\r\nlc1\r\nlt2\r\n0 500 1000 500\r\n1000 500 1000 1500\r\n"
    u"ch 100 600 3 0 \"通り芯 Ａ\r\n";
// What only the closing .BAT has the host write: widths and attributes.
const std::u16string kClosingSelection =
    u"cn3\r\n#\r\nlc2\r\nlw50\r\n0 0 1000 0\r\n1050 0 2000 0\r\nz1\r\nlw13\r\n0 200 2000 "
    u"200\r\nhhp3\r\nly0\r\nlc1\r\nlt2\r\n"
    u"lw70\r\n0 500 1000 500\r\n1000 500 1000 1500\r\nz2\r\nz5\r\nci 1500 1000 200\r\nhhp4ln\r\n1500 1400 1800 1400\r\n"
    u"ch 100 600 3 0 \"通り芯 Ａ\r\n";

const GapSearchOptions kUpTo1{.minText = u"0.00000001", .maxText = u"1"};

std::vector<std::u16string> LinesOf(const std::string& bytes) {
    return testing::detail::Lines(DecodeBytes(bytes).text);
}

bool SameAttributes(const TJwwEntAttr& a, const TJwwEntAttr& b) {
    return a.IPNo == b.IPNo && a.LGrp == b.LGrp && a.Lay == b.Lay && a.Col == b.Col && a.Ltp == b.Ltp &&
           a.Wid == b.Wid && a.Attr == b.Attr;
}

TEST(HostBatFiles, TheReaderTakesWhatEachBatHasTheHostWrite) {
    TJGdata d;
    ASSERT_TRUE(ReadBytes(d, Utf16ToCp932(kHeader + kWriteState + u"lw25\r\n" + kClosingSelection)));
    EXPECT_EQ(d.AreaX1, -100);
    EXPECT_EQ(d.AreaY2, 1600);
    EXPECT_EQ(d.IPointN, 2);
    EXPECT_TRUE(d.IPoints[2].flg);
    EXPECT_EQ(d.IPoints[2].x, 2000);
    EXPECT_EQ(d.IPoints[2].sta, 2);
    EXPECT_EQ(d.LGrpStat[1], 1);
    EXPECT_EQ(d.LayStat[1], 1);
    EXPECT_EQ(d.LayName[1], u"建具");
    EXPECT_TRUE(d.WidF);
    EXPECT_EQ(d.CurWid, 25);
    ASSERT_EQ(d.EntLineN, 6);
    const auto wid = [&](int k) { return d.EntLine[static_cast<std::size_t>(k)].att.Wid; };
    const auto attr = [&](int k) { return d.EntLine[static_cast<std::size_t>(k)].att.Attr; };
    EXPECT_EQ(wid(0), 50);
    EXPECT_EQ(wid(2), 13);
    EXPECT_EQ(attr(2), 1);
    EXPECT_EQ(attr(3), 0);
    EXPECT_EQ(d.EntLine[3].att.IPNo, 3);
    EXPECT_EQ(d.EntLine[4].att.IPNo, 0);
    EXPECT_EQ(wid(3), 70);
    ASSERT_EQ(d.EntCircN, 1);
    EXPECT_EQ(d.EntCirc[0].att.Attr, 2 | 16);
    EXPECT_EQ(d.EntLine[5].att.IPNo, 4);
}

// A closing and a marking of each file: the returned file read back has
// every entity with its width, attributes and indicated-point number as
// before, the selection's lines as the host wrote them, no layer state or
// name, and ends with the host's write state.
TEST(HostBatFiles, ClosingAndMarkingGiveEverythingBackAndEndWithTheWriteState) {
    struct Case {
        const char* bat;
        std::u16string text;
        std::vector<std::u16string> state;
    };
    const Case cases[] = {
        {"隙間探し.BAT, 隙間に印.BAT", kHeader + kWriteState + kSelection, {u"lg0", u"ly1", u"lc3", u"lt1"}},
        {"隙間を閉じる.BAT",
         kHeader + kWriteState + u"lw25\r\n" + kClosingSelection,
         {u"lg0", u"ly1", u"lc3", u"lt1", u"lw25"}},
        // Attribute lines after the last entity go back as they came; the
        // write state still comes last.
        {"隙間を閉じる.BAT, attributes after the last entity",
         kHeader + kWriteState + u"lw25\r\n" + kClosingSelection + u"lg1\r\nlc9\r\nlw1",
         {u"lg0", u"ly1", u"lc3", u"lt1", u"lw25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bat);
        const std::string original = Utf16ToCp932(c.text);
        EXPECT_EQ(testing::CheckHandBack(original, kUpTo1).broken, "");
        TJGdata m;
        ASSERT_TRUE(ReadBytes(m, original));
        const GapSearchResult r = RunGapSearch(m, kUpTo1);
        ASSERT_EQ(m.b_markN, 1);
        const GapClosing plan = PlanGapClosing(m, {r.min, r.max, kUpTo1});
        ASSERT_EQ(plan.closed, 1);

        const HandBackText closed = ClosedFileText(original, m, plan.moves, plan.closed, plan.open);
        ASSERT_TRUE(closed.ok) << Utf16ToUtf8(RefusalText(closed.reason, HandBackRun::Closing));
        const std::vector<std::u16string> lines = LinesOf(closed.Bytes());
        ASSERT_GE(lines.size(), c.state.size());
        EXPECT_TRUE(
            std::equal(c.state.begin(), c.state.end(), lines.end() - static_cast<std::ptrdiff_t>(c.state.size())));
        // No layer state or name goes back: the host would apply them.
        for (const std::u16string& l : lines) {
            int n = 0;
            const std::u16string t = TJGdata::CommandOf(l, &n);
            const bool layer = t.starts_with(u"lg") || t.starts_with(u"ly");
            EXPECT_FALSE(layer && (n >= 2 || t.starts_with(u"lgn") || t.starts_with(u"lyn"))) << Utf16ToUtf8(l);
        }
        EXPECT_EQ(std::count(lines.begin(), lines.end(), u"hhp3"), c.text.find(u"hhp3") != std::u16string::npos);
        if (c.text.ends_with(u"lw1")) {
            const std::vector<std::u16string> tail(lines.end() - static_cast<std::ptrdiff_t>(c.state.size()) - 3,
                                                   lines.end() - static_cast<std::ptrdiff_t>(c.state.size()));
            EXPECT_EQ(tail, (std::vector<std::u16string>{u"lg1", u"lc9", u"lw1"}));
        }
        TJGdata back;
        ASSERT_TRUE(ReadBytes(back, closed.Bytes()));
        ASSERT_EQ(back.EntLineN, m.EntLineN);
        for (int k = 0; k < m.EntLineN; ++k) {
            EXPECT_TRUE(SameAttributes(back.EntLine[static_cast<std::size_t>(k)].att,
                                       m.EntLine[static_cast<std::size_t>(k)].att))
                << "segment " << k;
        }
        EXPECT_EQ(back.EntLine[1].x1, 1025);
        ASSERT_EQ(back.EntCircN, m.EntCircN);
        for (int k = 0; k < m.EntCircN; ++k) EXPECT_TRUE(SameAttributes(back.EntCirc[0].att, m.EntCirc[0].att));
        ASSERT_EQ(back.EntTextN, 1);
        EXPECT_EQ(back.EntText[0].st, m.EntText[0].st);

        const HandBackText marked = MarkedFileText(original, m);
        ASSERT_TRUE(marked.ok);
        const std::vector<std::u16string> markLines = LinesOf(marked.Bytes());
        EXPECT_TRUE(
            std::equal(c.state.begin(), c.state.end(), markLines.end() - static_cast<std::ptrdiff_t>(c.state.size())));
        TJGdata circles;
        ASSERT_TRUE(ReadBytes(circles, marked.Bytes()));
        ASSERT_EQ(circles.EntCircN, 1);
        EXPECT_EQ(circles.EntCirc[0].att.LGrp, 0);
        EXPECT_EQ(circles.EntCirc[0].att.Lay, 1);
        EXPECT_EQ(circles.EntCirc[0].cx, 1025);
    }
}

// The host's file changed after it was read, in any byte of the selection
// (a moved text, a circle's radius, a line on another layer, a width), is
// refused by both runs.
TEST(HostBatFiles, AFileChangedInAnyByteIsRefused) {
    const std::u16string text = kHeader + kWriteState + u"lw25\r\n" + kClosingSelection;
    const std::string original = Utf16ToCp932(text);
    TJGdata m;
    ASSERT_TRUE(ReadBytes(m, original));
    const GapSearchResult r = RunGapSearch(m, kUpTo1);
    const GapClosing plan = PlanGapClosing(m, {r.min, r.max, kUpTo1});
    const std::pair<std::u16string, std::u16string> changes[] = {
        {u"ch 100 600", u"ch 100 601"},   {u"ci 1500 1000 200", u"ci 1500 1000 201"},
        {u"hhp3\r\nly0", u"hhp3\r\nly2"}, {u"lw70", u"lw71"},
        {u"z5\r\n", u"z4\r\n"},           {u"hn -100", u"hn -101"},
    };
    for (const auto& [from, to] : changes) {
        std::u16string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        const std::string bytes = Utf16ToCp932(changed);
        const HandBackText closed = ClosedFileText(bytes, m, plan.moves, plan.closed, plan.open);
        const HandBackText marked = MarkedFileText(bytes, m);
        EXPECT_FALSE(closed.ok) << Utf16ToUtf8(to);
        EXPECT_FALSE(marked.ok) << Utf16ToUtf8(to);
        EXPECT_EQ(closed.reason, HandBackRefusal::ChangedSinceRead);
        EXPECT_EQ(marked.reason, HandBackRefusal::ChangedSinceRead);
    }
    EXPECT_TRUE(ClosedFileText(original, m, plan.moves, plan.closed, plan.open).ok);
}

}  // namespace
}  // namespace tolva
