// Closing as a draughtsman closes, drawing by drawing: the exact text each
// drawing is written back as, and the rules of a hand-back on it (every
// changed line keeps its direction, every changed arc its centre and
// radius).

#include "search/gap_closing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "drawing/hand_back_writer.h"
#include "drawing/handover_gen.h"
#include "gfx/geometry.h"
#include "hand_back/messages.h"
#include "search/hand_back_check.h"
#include "util/encoding.h"
#include "util/file_io.h"

namespace tolva {
namespace {

using testing::ReadBytes;

// A mark made by hand, as the search for open ends makes it.
struct HandMark {
    HandMark(MarkKind k, std::uint32_t q, std::uint32_t other, Tb_MarkPoint x = {}) : kind(k), a(q), b(other), at(x) {}
    MarkKind kind;
    std::uint32_t a, b;
    Tb_MarkPoint at;
};

struct DrawingCase {
    DrawingCase(const char* n, std::string l, std::vector<GapFate> f, std::string w, std::vector<HandMark> m = {},
                const char16_t* most = u"0.01", const char16_t* least = u"0", bool open = false)
        : name(n),
          lines(std::move(l)),
          fates(std::move(f)),
          written(std::move(w)),
          marks(std::move(m)),
          max(most),
          min(least),
          openEnds(open) {}
    const char* name;
    std::string lines;  // the selection, one entity a line
    std::vector<GapFate> fates;
    std::string written;          // the selection as written back
    std::vector<HandMark> marks;  // none: the marks of the search between ends
    const char16_t* max;          // the limits as typed
    const char16_t* min;
    bool openEnds;  // the marks of the search for open ends
};

// The selection's lines of a written file: without "hd" and the message.
std::string SelectionOf(const std::string& bytes) {
    std::string out;
    std::size_t p = 0;
    for (int line = 0; p < bytes.size(); ++line) {
        const std::size_t e = bytes.find('\n', p);
        const std::size_t next = e == std::string::npos ? bytes.size() : e + 1;
        if (line >= 2) out += bytes.substr(p, next - p);
        p = next;
    }
    return out;
}

// header: the host's lines before the selection, which are not written back.
void CheckDrawing(const DrawingCase& c, const std::string& header = {}) {
    SCOPED_TRACE(c.name);
    const std::string original = "hq\r\n" + header + c.lines;
    TJGdata d;
    ASSERT_TRUE(ReadBytes(d, original));
    const GapSearchOptions options{.minText = c.min, .maxText = c.max, .openEnds = c.openEnds};
    const GapSearchResult r = RunGapSearch(d, options);
    if (!c.marks.empty()) {
        d.b_mark.assign(c.marks.size(), {});
        d.b_markEnds.clear();
        d.b_markKind.clear();
        d.b_markAt.clear();
        for (const HandMark& m : c.marks) {
            d.b_markEnds.push_back({m.a, m.b});
            d.b_markKind.push_back(m.kind);
            d.b_markAt.push_back(m.at);
        }
        d.b_markN = static_cast<int>(c.marks.size());
    }
    const FinishedSearch search{r.min, r.max, options};
    const GapClosing plan = PlanGapClosing(d, search);
    EXPECT_EQ(plan.fates, c.fates);
    const HandBackText text = ClosedFileText(original, d, plan.moves, plan.closed, plan.open);
    ASSERT_TRUE(text.ok) << Utf16ToUtf8(RefusalText(text.reason, HandBackRun::Closing));
    EXPECT_EQ(SelectionOf(text.Bytes()), c.written);
    // Every changed segment on its own line, pointing the same way, every
    // changed arc on its own circle, and nothing else changed.
    EXPECT_EQ(testing::CheckClosed(original, d, search, plan, text), "");
}

const GapFate kClosed = GapFate::Closed;

TEST(GapClosingDrawings, CornersMeetWhereTheirLinesCross) {
    const DrawingCase cases[] = {
        {"a corner pulled apart along the level wall",
         "0 0 99.995 0\r\n100 0 100 50\r\n",
         {kClosed},
         "0 0 100 0\r\n100 0 100 50\r\n"},
        {"a corner pulled apart along the upright wall",
         "0 0 100 0\r\n100 0.005 100 50\r\n",
         {kClosed},
         "0 0 100 0\r\n100 0 100 50\r\n"},
        {"a corner pulled apart along both walls",
         "0 0 99.995 0\r\n100 0.005 100 50\r\n",
         {kClosed},
         "0 0 100 0\r\n100 0 100 50\r\n"},
        {"a corner whose walls run past each other",
         "0 0 100.005 0\r\n100 -0.005 100 50\r\n",
         {kClosed},
         "0 0 100 0\r\n100 0 100 50\r\n"},
        {"a slanting wall meets a level one",
         "0 0 9.998 19.996\r\n10.003 20 30 20\r\n",
         {kClosed},
         "0 0 10 20\r\n10 20 30 20\r\n"},
        // A segment of no length is a dot: the search between ends takes
        // it for a segment, which has no line to move along; the search for
        // open ends for nothing, so it neither holds the end it lies on nor
        // moves with it (below).
        {"a dot drawn as a segment on a wall's end",
         "0 0 99.995 0\r\n100 0.005 100 50\r\n99.995 0 99.995 0\r\n",
         {GapFate::NoCarrier},
         "0 0 99.995 0\r\n100 0.005 100 50\r\n99.995 0 99.995 0\r\n"},
    };
    for (const DrawingCase& c : cases) CheckDrawing(c);
    CheckDrawing({"a dot on an end found open",
                  "0 0 99.995 0\r\n100 0.005 100 50\r\n99.995 0 99.995 0\r\n",
                  {kClosed},
                  "0 0 100 0\r\n100 0 100 50\r\n99.995 0 99.995 0\r\n",
                  {},
                  u"0.01",
                  u"0.0001",
                  true});
}

TEST(GapClosingDrawings, AnEndMovesToTheBodyItStopsShortOfOrRunsThrough) {
    const DrawingCase cases[] = {
        {"a T whose stem stops short of the bar",
         "0 0 100 0\r\n50 0.005 50 50\r\n",
         {kClosed},
         "0 0 100 0\r\n50 0 50 50\r\n",
         {{MarkKind::Body, 2, 0, {50, 0}}}},
        {"a T whose stem runs through the bar",
         "0 0 100 0\r\n50 -0.005 50 50\r\n",
         {kClosed},
         "0 0 100 0\r\n50 0 50 50\r\n",
         {{MarkKind::Over, 2, 0, {50, 0}}}},
        {"a line that stops short of an arc",
         "ci 0 0 10 0 90 1 0\r\n6 20 6 8.005\r\n",
         {kClosed},
         "ci 0 0 10 0 90 1 0\r\n6 20 6 8\r\n",
         {{MarkKind::Body, 1, 1, {6, 8}}}},
        {"a line that runs into a circle",
         "ci 0 0 10\r\n6 20 6 7.995\r\n",
         {kClosed},
         "ci 0 0 10\r\n6 20 6 8\r\n",
         {{MarkKind::Over, 1, 1, {6, 8}}}},
        // The ellipse stays; the line's end comes to it along the line.
        {"a line that stops short of an elliptic arc's vertex",
         "ci 0 0 10 0 180 0.5 0\r\n0 8 0 5.004\r\n",
         {kClosed},
         "ci 0 0 10 0 180 0.5 0\r\n0 8 0 5\r\n",
         {{MarkKind::Body, 1, 1, {0, 5}}}},
        {"a line aslant that runs through an elliptic arc",
         "ci 0 0 10 0 180 0.5 0\r\n1 1 4.477 4.477\r\n",
         {kClosed},
         "ci 0 0 10 0 180 0.5 0\r\n1 1 4.47213595499958 4.47213595499958\r\n",
         {{MarkKind::Over, 1, 1, {4.47213595499958, 4.47213595499958}}}},
        {"an upright line that stops short of a tilted elliptic arc, as the search for open ends finds it",
         "ci 0 0 10 -120 60 0.5 30\r\n3 -8 3 -4.035\r\n",
         {kClosed},
         "ci 0 0 10 -120 60 0.5 30\r\n3 -8 3 -4.031657133221545\r\n",
         {},
         u"0.01",
         u"0.0001",
         true},
    };
    for (const DrawingCase& c : cases) CheckDrawing(c);
    // At 1:100 the crossing is told in drawing millimetres, the end moves
    // in the file's real size.
    CheckDrawing({"a T at 1:100",
                  "0 0 10000 0\r\n5000 0.5 5000 5000\r\n",
                  {kClosed},
                  "0 0 10000 0\r\n5000 0 5000 5000\r\n",
                  {{MarkKind::Body, 2, 0, {50, 0}}}},
                 "hs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n");
}

TEST(GapClosingDrawings, EndsOnOneCarrierMeetHalfway) {
    const DrawingCase cases[] = {
        {"collinear pieces of a level wall",
         "0 0 10 0\r\n10.5 0 20 0\r\n",
         {kClosed},
         "0 0 10.25 0\r\n10.25 0 20 0\r\n",
         {},
         u"1"},
        {"collinear pieces of a slanting wall",
         "0 0 3 4\r\n3.003 4.004 6 8\r\n",
         {kClosed},
         "0 0 3.0015 4.002\r\n3.0015 4.002 6 8\r\n"},
        {"two arcs of one circle",
         "ci 0 0 10 0 89.98 1 0\r\nci 0 0 10 90.02 180 1 0\r\n",
         {kClosed},
         "ci 0 0 10 0 90 1 0\r\nci 0 0 10 90 180 1 0\r\n",
         {{MarkKind::End, 1, 2}}},
        {"a piece between two gaps closes at both ends",
         "0 0 10 0\r\n10.5 0 11.8 0\r\n12.3 0 20 0\r\n",
         {kClosed, kClosed},
         "0 0 10.25 0\r\n10.25 0 12.05 0\r\n12.05 0 20 0\r\n",
         {},
         u"1"},
    };
    for (const DrawingCase& c : cases) CheckDrawing(c);
}

TEST(GapClosingDrawings, ArcEndsMoveAlongTheirCircles) {
    const DrawingCase cases[] = {
        {"an arc's end at a line's end",
         "ci 0 0 10 0.02 90 1 0\r\n10.003 0 20 0\r\n",
         {kClosed},
         "ci 0 0 10 0 90 1 0\r\n10 0 20 0\r\n",
         {{MarkKind::End, 2, 0}}},
        {"a tilted arc's end at a line's end",
         "ci 0 0 10 -29.98 60 1 30\r\n10.003 0 20 0\r\n",
         {kClosed},
         "ci 0 0 10 -30 60 1 30\r\n10 0 20 0\r\n",
         {{MarkKind::End, 2, 0}}},
        {"a line that crosses the arc's circle beyond the maximum",
         "ci 0 0 10 0 90 1 0\r\n0.004 9.997 20 9.9\r\n",
         {GapFate::TooFar},
         "ci 0 0 10 0 90 1 0\r\n0.004 9.997 20 9.9\r\n",
         {{MarkKind::End, 0, 3}}},
        {"a line that passes an arc's end",
         "ci 0 0 10 0 90 1 0\r\n0.004 10.003 20 10.003\r\n",
         {GapFate::NoCrossing},
         "ci 0 0 10 0 90 1 0\r\n0.004 10.003 20 10.003\r\n",
         {{MarkKind::End, 0, 3}}},
        {"an arc's end short of an ellipse goes on along its circle onto it",
         "ci 0 0 10 8.7 90 1 0\r\nci 10 0 3 0 360 0.5 0\r\n",
         {kClosed},
         "ci 0 0 10 8.620760234724047 90 1 0\r\nci 10 0 3 0 360 0.5 0\r\n",
         {},
         u"0.05",
         u"0.0001",
         true},
        {"an elliptic arc's end at a line's end",
         "ci 0 0 10 0.02 90 0.5 0\r\n10.003 0 20 0\r\n",
         {kClosed},
         "ci 0 0 10 0 90 0.5 0\r\n10 0 20 0\r\n",
         {{MarkKind::End, 2, 0}}},
    };
    for (const DrawingCase& c : cases) CheckDrawing(c);
}

TEST(GapClosingDrawings, WhatStaysOpenSaysWhy) {
    const DrawingCase cases[] = {
        {"a jog: level walls side by side",
         "0 0 10 0\r\n10.005 0.003 20 0.003\r\n",
         {GapFate::Jog},
         "0 0 10 0\r\n10.005 0.003 20 0.003\r\n"},
        {"a short piece between ends that meet would vanish",
         "0 0 10 0\r\n10.003 0 10.004 0\r\n10.007 0 20 0\r\n",
         {GapFate::ZeroLength, GapFate::ZeroLength, GapFate::ZeroLength},
         "0 0 10 0\r\n10.003 0 10.004 0\r\n10.007 0 20 0\r\n"},
        {"walls whose crossing lies beyond the maximum",
         "0 0 10 0\r\n10.004 0.005 20 0.1\r\n",
         {GapFate::TooFar},
         "0 0 10 0\r\n10.004 0.005 20 0.1\r\n"},
    };
    for (const DrawingCase& c : cases) CheckDrawing(c);
}

TEST(GapClosingDrawings, ANodeMovesOnlyToAPointOnEveryLineInIt) {
    const DrawingCase cases[] = {
        {"a third line through a drawn corner",
         "-10 0 0 0\r\n0 -10 0 0\r\n10 10 0.003 0.003\r\n",
         {kClosed},
         "-10 0 0 0\r\n0 -10 0 0\r\n10 10 0 0\r\n"},
        {"a third line that misses the corner",
         "-10 0 0 0\r\n0 -10 0 0\r\n10 10.002 0.003 0.005\r\n",
         {GapFate::NotOnePoint},
         "-10 0 0 0\r\n0 -10 0 0\r\n10 10.002 0.003 0.005\r\n"},
        {"ends that touch move together to where their lines cross",
         "-10 0 0 0\r\n0.004 -10 0.004 0.002\r\n10 9.996 0.009 0.005\r\n",
         {kClosed},
         "-10 0 0.004 0\r\n0.004 -10 0.004 0\r\n10 9.996 0.004 0\r\n",
         {},
         u"0.01",
         u"0.005"},
    };
    for (const DrawingCase& c : cases) CheckDrawing(c);
}

// After the search for open ends the closed drawing is searched for open
// ends too: ends near each other that both touch a line are no gap of it,
// and a closing that would leave an end open stays open.
TEST(GapClosingDrawings, AfterTheSearchForOpenEndsTheClosedDrawingIsSearchedForOpenEnds) {
    const DrawingCase cases[] = {
        {"ends near each other that both touch a line, and a corner pulled apart",
         "0 -10 0 10\r\n0 0 -10 0\r\n0 0.005 10 0.005\r\n50 0 59.995 0\r\n60 0 60 10\r\n",
         {kClosed},
         "0 -10 0 10\r\n0 0 -10 0\r\n0 0.005 10 0.005\r\n50 0 60 0\r\n60 0 60 10\r\n",
         {},
         u"0.01",
         u"0",
         true},
        {"a T closed beside a stem that touches the bar",
         "0 0 100 0\r\n50 0.005 50 50\r\n50.006 0 50.006 -50\r\n",
         {kClosed},
         "0 0 100 0\r\n50 0 50 50\r\n50.006 0 50.006 -50\r\n",
         {},
         u"0.01",
         u"0",
         true},
        {"a stem closed onto the bar would bring a free end within the maximum of it",
         "0 0 100 0\r\n50 0.005 50 50\r\n50.001 -0.009 60 -0.009\r\n",
         {GapFate::NewGap},
         "0 0 100 0\r\n50 0.005 50 50\r\n50.001 -0.009 60 -0.009\r\n",
         {},
         u"0.01",
         u"0",
         true},
        {"corner walls that run past each other, one through a third line",
         "0 0 100.005 0\r\n100 -0.005 100 50\r\n100.003 0 100.003 -50\r\n",
         {kClosed, kClosed},
         "0 0 100.003 0\r\n100 0 100 50\r\n100.003 0 100.003 -50\r\n",
         {},
         u"0.01",
         u"0",
         true},
    };
    for (const DrawingCase& c : cases) CheckDrawing(c);
}

// Far from the origin at 1:7 a step of the doubles in millimetres is longer
// than the short piece: its two ends look one point there, and the search
// takes the end that lies beyond the other. Moving it would turn the piece
// over; judged on the file's numbers, the gap stays open.
TEST(GapClosingDrawings, AFarDrawingAtOneToSevenStaysSafe) {
    const std::string lines =
        "lg3\r\n"
        "0.94 1000000000000000 1000000000000000 1000000000000000\r\n"
        "1000000000000002.125 1000000000000000 1000000000000002 1000000000000000\r\n"
        "1000000000000000 1000000000000000 1000000000000326.5 1000000000000000\r\n";
    // The write state the header set ("lg3") closes the returned file.
    CheckDrawing({"three far segments on one line", lines, {GapFate::ZeroLength}, lines + "lg3\r\n", {}, u"1"},
                 "hs 1 1 1 7 1 1 1 1 1 1 1 1 1 1 1 1\r\n");
    const testing::HandBackFindings f = testing::CheckHandBack("hq\r\nhs 1 1 1 7 1 1 1 1 1 1 1 1 1 1 1 1\r\n" + lines,
                                                               {.minText = u"0", .maxText = u"1"});
    EXPECT_EQ(f.broken, "");
}

// Random files with every command of the language, and the samples, with
// marks at arcs' ends and at ends short of a body or through one, and with
// the marks of the search for open ends itself.
TEST(GapClosingDrawings, OpenEndsCloseByTheRulesInRandomFilesAndSamples) {
    int closed = 0, openEndsClosed = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        gen::HandOverWriter w(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        const testing::HandBackFindings f = testing::CheckHandBack(
            gen::HandOverWriter::Encode(w.Text(60), TextEncoding::Utf8), {.minText = u"0", .maxText = u"1000"}, true);
        EXPECT_EQ(f.broken, "");
        closed += f.closed;
        gen::HandOverWriter again(seed);
        const testing::HandBackFindings o =
            testing::CheckHandBack(gen::HandOverWriter::Encode(again.Text(60), TextEncoding::Utf8),
                                   {.minText = u"0", .maxText = u"1", .openEnds = true});
        EXPECT_EQ(o.broken, "");
        openEndsClosed += o.closed;
    }
    for (const char* folder : {TOLVA_SAMPLES, TOLVA_TEST_DATA}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".txt") continue;
            std::string bytes;
            ASSERT_TRUE(ReadFileBytes(entry.path(), bytes));
            for (const char16_t* max : {u"0.01", u"1", u"100"}) {
                SCOPED_TRACE(entry.path().string());
                const testing::HandBackFindings f =
                    testing::CheckHandBack(bytes, {.minText = u"0", .maxText = max}, true);
                EXPECT_EQ(f.broken, "");
                closed += f.closed;
                const testing::HandBackFindings o =
                    testing::CheckHandBack(bytes, {.minText = u"0", .maxText = max, .openEnds = true});
                EXPECT_EQ(o.broken, "");
                openEndsClosed += o.closed;
            }
        }
    }
    EXPECT_GT(closed, 0);
    EXPECT_GT(openEndsClosed, 0);
}

// The rules the fuzzer checks catch a closing that breaks them: the
// midpoint closing of old tilts both walls of a corner pulled apart.
TEST(HandBackRules, CatchAClosingThatBreaksThem) {
    const std::string original = "hq\r\n0 0 99.995 0\r\n100 0.005 100 50\r\nci 0 0 10 0 90 1 0\r\n";
    TJGdata d;
    ASSERT_TRUE(ReadBytes(d, original));
    const GapSearchOptions options{.minText = u"0", .maxText = u"0.01"};
    const GapSearchResult r = RunGapSearch(d, options);
    const FinishedSearch search{r.min, r.max, options};
    ASSERT_EQ(d.b_markN, 1);
    const struct {
        std::vector<EndPointMove> moves;
        const char* broken;
    } cases[] = {
        {{{1, 99.9975, 0.0025}, {2, 99.9975, 0.0025}}, "a segment keeps its direction"},
        {{{1, 100, 0.004}, {2, 100, 0.004}}, "a segment keeps its direction"},
        {{{1, 100.02, 0}, {2, 100, 0}}, "no end point moves further than the maximum"},
        {{{1, 100, 0}, {2, 100, 0}, {5, 0, 0, 89}}, "no end point moves further than the maximum"},
        {{{1, 100, 0}, {2, 100, 0}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.broken);
        GapClosing plan;
        plan.fates = {GapFate::Closed};
        plan.closed = 1;
        plan.moves = c.moves;
        const HandBackText text = ClosedFileText(original, d, plan.moves, 1, 0);
        ASSERT_TRUE(text.ok);
        EXPECT_EQ(testing::CheckClosed(original, d, search, plan, text), c.broken);
    }
}

}  // namespace
}  // namespace tolva
