#include "search/open_end_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "search/gap_width.h"
#include "search/in_parts.h"
#include "search/segment_list.h"

namespace tolva {
namespace {

using testing::AddSegs;
using testing::Seg;

struct Arc {
    double cx = 0, cy = 0, r = 0, sa = 0, ea = 0, he = 1, ka = 0;
};

void AddArcs(TJGdata& d, const std::vector<Arc>& arcs) {
    for (const Arc& a : arcs) {
        d.SetEntNo(kEntArc, d.EntArcN);
        TJwwEntArc& e = AppendChunked(d.EntArc, d.EntArcN, kEntChunk);
        e.att.Col = 1;
        e.att.Ltp = 1;
        e = {e.att, a.cx, a.cy, a.r, a.sa, a.ea, a.he, a.ka};
    }
}

void AddCircle(TJGdata& d, double cx, double cy, double r) {
    d.SetEntNo(kEntCirc, d.EntCircN);
    TJwwEntCircle& e = AppendChunked(d.EntCirc, d.EntCircN, kEntChunk);
    e.cx = cx;
    e.cy = cy;
    e.cr = r;
}

// The outline of a 10 x 10 square with its lower left corner at (x, y).
std::vector<Seg> Square(double x = 0, double y = 0) {
    return {{x, y, x + 10, y}, {x + 10, y, x + 10, y + 10}, {x + 10, y + 10, x, y + 10}, {x, y + 10, x, y}};
}

// A closed triangle whose corner at (x, y) is a closed end near whatever
// lies to its left.
std::vector<Seg> Triangle(double x, double y) {
    return {{x, y, x + 1, y - 1}, {x + 1, y - 1, x, y - 1}, {x, y - 1, x, y}};
}

std::vector<Seg> With(std::vector<Seg> a, const std::vector<Seg>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Expected {
    MarkKind kind;
    double cx, cy, width;
    Tb_MarkEnds ends;
};

struct OpenCase {
    const char* name;
    std::vector<Seg> segs;
    std::vector<Arc> arcs;
    std::vector<Expected> marks;
    GapSearchOptions options = {.minText = u"0.0001", .maxText = u"0.05", .openEnds = true};
};

constexpr double kDeg = std::numbers::pi / 180;

void Check(TJGdata& d, const OpenCase& c) {
    SCOPED_TRACE(c.name);
    const GapSearchResult r = RunGapSearch(d, c.options);
    EXPECT_FALSE(r.stopped);
    ASSERT_EQ(d.b_markN, static_cast<int>(c.marks.size()));
    ASSERT_EQ(d.b_markKind.size(), d.b_mark.size());
    ASSERT_EQ(d.b_markAt.size(), d.b_mark.size());
    ASSERT_EQ(d.b_markEnds.size(), d.b_mark.size());
    for (std::size_t k = 0; k < c.marks.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(d.b_markKind[k], c.marks[k].kind);
        EXPECT_NEAR(d.b_mark[k].cx, c.marks[k].cx, 1e-9);
        EXPECT_NEAR(d.b_mark[k].cy, c.marks[k].cy, 1e-9);
        EXPECT_NEAR(GapWidth(d.b_mark[k]), c.marks[k].width, 1e-9);
        EXPECT_EQ(d.b_markEnds[k].a, c.marks[k].ends.a);
        EXPECT_EQ(d.b_markEnds[k].b, c.marks[k].ends.b);
    }
}

TEST(OpenEndSearch, MarksExactlyTheOpenEndsOfTheTable) {
    // A flattened circle of 200 chords, closed.
    std::vector<Seg> flattened;
    for (int i = 0; i < 200; ++i) {
        const double a = 2 * std::numbers::pi * i / 200, b = 2 * std::numbers::pi * (i + 1) / 200;
        flattened.push_back({20 * std::cos(a), 20 * std::sin(a), 20 * std::cos(b), 20 * std::sin(b)});
    }
    // A third of a circle of radius 5 in chords a little over a millimetre long.
    std::vector<Seg> openChords;
    for (int i = 0; i < 10; ++i) {
        const double a = 2.0 * std::numbers::pi / 30 * i, b = 2.0 * std::numbers::pi / 30 * (i + 1);
        openChords.push_back({5 * std::cos(a), 5 * std::sin(a), 5 * std::cos(b), 5 * std::sin(b)});
    }
    std::vector<Seg> hatched = Square();
    for (int i = 1; i < 10; ++i) hatched.push_back({double(i), 0, double(i), 10});
    const double arcEnd = 89.9 * kDeg;
    const OpenCase cases[] = {
        {"closed square", Square(), {}, {}},
        {"corner pulled apart",
         {{0, 0, 10, 0}, {10, 0.03, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}},
         {},
         {{MarkKind::End, 10, 0.015, 0.03, {1, 2}}}},
        {"corner pulled apart diagonally",
         {{0, 0, 10, 0}, {10.03, 0.04, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}},
         {},
         {{MarkKind::End, 10.015, 0.02, 0.05, {1, 2}}}},
        {"two ends that face each other give one mark",
         {{0, 0, 10, 0}, {10.02, 0, 20, 0}},
         {},
         {{MarkKind::End, 10.01, 0, 0.02, {1, 2}}}},
        {"T stopped short", With(Square(), {{5, 0.02, 5, 10}}), {}, {{MarkKind::Body, 5, 0.01, 0.02, {8, 0}}}},
        {"T stopped short at a slant",
         With(Square(), {{5.015, 0.02, 8, 4}}),
         {},
         {{MarkKind::Body, 5.0075, 0.01, 0.025, {8, 0}}}},
        {"line pushed through", With(Square(), {{5, -0.03, 5, 10}}), {}, {{MarkKind::Over, 5, -0.015, 0.03, {8, 0}}}},
        // Where the line it runs past ends, an end is as near as the crossing, and comes first.
        {"corner overshot",
         {{-0.04, 0, 10, 0}, {0, 0, 0, 10}, {0, 10, 10, 10}, {10, 10, 10, 0}},
         {},
         {{MarkKind::End, -0.02, 0, 0.04, {0, 2}}}},
        {"a T and its stem's far end both open",
         With(Square(), {{5, 0.02, 5, 10.03}}),
         {},
         {{MarkKind::Body, 5, 0.01, 0.02, {8, 0}}, {MarkKind::Over, 5, 10.015, 0.03, {9, 2}}}},
        {"the shorter way wins: over",
         With(Square(), With({{5, -0.01, 5, 10}}, Triangle(5.02, -0.01))),
         {},
         {{MarkKind::Over, 5, -0.005, 0.01, {8, 0}}}},
        {"the shorter way wins: end",
         With(Square(), With({{5, -0.03, 5, 10}}, Triangle(5.02, -0.03))),
         {},
         {{MarkKind::End, 5.01, -0.03, 0.02, {8, 10}}}},
        {"beyond the maximum nothing", With(Square(), {{5, 0.06, 5, 10}}), {}, {}},
        {"touching within the minimum is closed", With(Square(), {{5, 0.00005, 5, 10}}), {}, {}},
        {"lone line", {{0, 0, 10, 0}}, {}, {}},
        {"collinear overlapping pieces",
         {{0, 0, 6, 0}, {4, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}},
         {},
         {}},
        {"flattened curve", flattened, {}, {}},
        {"hatch lines", hatched, {}, {}},
        {"arc closing a quarter", {{0, 0, 10, 0}, {0, 10, 0, 0}}, {{0, 0, 10, 0, 90}}, {}},
        {"arc end short of a line's end",
         {{0, 0, 10, 0}, {0, 10.02, 0, 0}},
         {{0, 0, 10, 0, 90}},
         {{MarkKind::End, 0, 10.01, 0.02, {2, 5}}}},
        {"arc end goes on along its circle",
         {{0, 0, 10, 0}, {0, 10.5, 0, 0}},
         {{0, 0, 10, 0, 89.9}},
         {{MarkKind::Body, 5 * std::cos(arcEnd), (10 * std::sin(arcEnd) + 10) / 2, 10 * 0.1 * kDeg, {5, 1}}}},
        {"elliptic half closed by its diameter, hatched to its top",
         {{-10, 0, 10, 0}, {0, 0, 0, 5}},
         {{0, 0, 10, 0, 180, 0.5, 0}},
         {}},
        // Its free ends are open, but the ends near them are its own joints:
        // no gap to close, as a lone line's end has none.
        {"a line drawn in short pieces",
         {{0, 0, 0.5, 0}, {0.5, 0, 1, 0}, {1, 0, 1.5, 0}},
         {},
         {},
         {.minText = u"0.0001", .maxText = u"2", .openEnds = true}},
        {"an open curve drawn as chords",
         openChords,
         {},
         {},
         {.minText = u"0.0001", .maxText = u"3", .openEnds = true}},
        {"a jog stays a gap",
         {{0, 0, 10, 0}, {9.99, 0.005, 20, 0.005}},
         {},
         {{MarkKind::End, 9.995, 0.0025, std::hypot(0.01, 0.005), {1, 2}}}},
        // It has no ends, so an end short of it closes onto its body.
        {"a whole ellipse is closed",
         {{10.004, 0, 20, 0}},
         {{0, 0, 10, 0, 360, 0.5, 0}},
         {{MarkKind::Body, 10.002, 0, 0.004, {0, 1}}}},
        {"filters choose partners",
         {{0, 0, 10, 0, 0, 0}, {10.03, 0, 20, 0, 0, 1}, {10.02, 0.1, 10.02, -0.1, 0, 0}},
         {},
         {{MarkKind::Body, 10.01, 0, 0.02, {1, 2}}},
         {.minText = u"0.0001", .maxText = u"0.05", .sameLayer = true, .openEnds = true}},
    };
    for (const OpenCase& c : cases) {
        TJGdata d;
        AddSegs(d, c.segs);
        AddArcs(d, c.arcs);
        Check(d, c);
    }
}

// An elliptic arc's end goes on along its own ellipse: tilted a quarter
// turn, from 0.1 degrees short of the line its other end lies on.
TEST(OpenEndSearch, AnEllipsesEndGoesOnAlongIt) {
    TJGdata d;
    AddSegs(d, {{0, -20, 0, 20}});
    AddArcs(d, {{0, 0, 10, 0.1, 180, 0.5, 90}});
    RunGapSearch(d, {.minText = u"0.0001", .maxText = u"0.05", .openEnds = true});
    ASSERT_EQ(d.b_markN, 1);
    EXPECT_EQ(d.b_markKind[0], MarkKind::Body);
    EXPECT_EQ(d.b_markEnds[0].a, 2u);  // the arc's first end
    EXPECT_EQ(d.b_markEnds[0].b, 0u);
    // On the chords that stand for the ellipse: a quarter of the minimum off it at most.
    EXPECT_NEAR(d.b_markAt[0].x, 0, 1e-9);
    EXPECT_NEAR(d.b_markAt[0].y, 10, 0.0001 / 4);
    // Near that end the ellipse runs half its radius per radian.
    EXPECT_NEAR(GapWidth(d.b_mark[0]), 5 * 0.1 * kDeg, 1e-7);
}

TEST(OpenEndSearch, FindsCirclesAsPartners) {
    TJGdata d;
    AddSegs(d, {{0, 0, 9.97, 0}});
    AddCircle(d, 20, 0, 10);
    RunGapSearch(d, {.minText = u"0.0001", .maxText = u"0.05", .openEnds = true});
    ASSERT_EQ(d.b_markN, 1);
    EXPECT_EQ(d.b_markKind[0], MarkKind::Body);
    EXPECT_EQ(d.b_markEnds[0].a, 1u);
    EXPECT_EQ(d.b_markEnds[0].b, 1u);  // the circle: one segment, no arcs, then circle 0
    EXPECT_NEAR(d.b_markAt[0].x, 10, 1e-9);
    EXPECT_NEAR(GapWidth(d.b_mark[0]), 0.03, 1e-9);
}

TEST(OpenEndSearch, MeasuresInDrawingMillimetres) {
    TJGdata d;
    d.LGrpScale[0] = 100;
    AddSegs(d, {{0, 0, 1000, 0}, {1000, 3, 1000, 1000}, {1000, 1000, 0, 1000}, {0, 1000, 0, 0}});
    RunGapSearch(d, {.minText = u"0.0001", .maxText = u"0.05", .openEnds = true});
    ASSERT_EQ(d.b_markN, 1);
    EXPECT_NEAR(d.b_mark[0].cx, 10, 1e-9);
    EXPECT_NEAR(d.b_mark[0].cy, 0.015, 1e-9);
    EXPECT_NEAR(GapWidth(d.b_mark[0]), 0.03, 1e-9);
}

TEST(OpenEndSearch, TheOtherSearchGivesKindEndAndTheOtherEnd) {
    TJGdata d;
    AddSegs(d, {{0, 0, 10, 0}, {10.5, 0, 20, 0}});
    RunGapSearch(d, {.minText = u"0", .maxText = u"1"});
    ASSERT_EQ(d.b_markN, 1);
    ASSERT_EQ(d.b_markKind.size(), d.b_mark.size());
    EXPECT_EQ(d.b_markKind[0], MarkKind::End);
    EXPECT_EQ(d.b_markAt[0].x, 10.5);
}

TEST(OpenEndSearch, EscapeStopsItAndKeepsWhatWasFound) {
    TJGdata d;
    for (int i = 0; i < 100; ++i) AddSegs(d, With(Square(20 * i), {{20 * i + 5.0, 0.02, 20 * i + 5.0, 10}}));
    int asked = 0;
    GapSearchCallbacks callbacks;
    int lastProgress = -1, progressN = 0;
    callbacks.progress = [&](int i, int n) {
        lastProgress = i;
        progressN = n;
    };
    callbacks.abort = [&] { return ++asked > 3; };
    const GapSearchResult r = RunGapSearch(d, {.minText = u"0.0001", .maxText = u"0.05", .openEnds = true}, callbacks);
    EXPECT_TRUE(r.stopped);
    EXPECT_LT(d.b_markN, 100);
    EXPECT_EQ(progressN, d.EntLineN);
    EXPECT_GE(lastProgress, 0);
    const GapSearchResult whole = RunGapSearch(d, {.minText = u"0.0001", .maxText = u"0.05", .openEnds = true});
    EXPECT_FALSE(whole.stopped);
    EXPECT_EQ(d.b_markN, 100);
}

TEST(OpenEndSearch, BadNumbersMarkNothing) {
    TJGdata d;
    const double inf = std::numeric_limits<double>::infinity();
    AddSegs(d, {{0, 0, inf, 0}, {std::nan(""), 0, 1, 1}, {3, 3, 3, 3}, {0, 0.02, 0, 5}});
    AddArcs(d, {{0, 0, 1e300, 0, 90}, {0, 0, 0, 0, 90}, {inf, 0, 1, 0, 90, 0.5, 0}});
    AddCircle(d, 0, 0, inf);
    const GapSearchResult r = RunGapSearch(d, {.minText = u"0.0001", .maxText = u"0.05", .openEnds = true});
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(d.b_markKind.size(), d.b_mark.size());
}

// Many little scenes of random openings (corners pulled apart, lines stopped
// short or pushed through, at random angles, widths across the limits; a
// line aimed at an arc, short of it or through it), searched as drawn and
// moved by an offset that puts every cell border somewhere else: the same
// open ends, the same kinds and widths.
TEST(OpenEndSearch, FindsTheSameWhereverTheCellBordersFall) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> gap(0.00005, 0.06), angle(0.3, 2.8), unit(0, 1);
    std::vector<Seg> segs;
    std::vector<Arc> arcs;
    for (int i = 0; i < 400; ++i) {
        const double x = 30.0 * (i % 20) + unit(rng), y = 30.0 * (i / 20) + unit(rng);
        // A bar and a stem meeting it at a random angle, the stem's foot
        // short of it, on it or through it; a corner beside them.
        segs.push_back({x, y, x + 20, y});
        const double a = angle(rng), off = (unit(rng) < 0.5 ? -1 : 1) * gap(rng);
        const double fx = x + 10 + off * std::cos(a), fy = y + off * std::sin(a);
        segs.push_back({fx, fy, fx + 8 * std::cos(a), fy + 8 * std::sin(a)});
        const double g = gap(rng);
        segs.push_back({x, y + 15, x + 5, y + 15});
        segs.push_back({x + 5 + g, y + 15, x + 5 + g, y + 25});
        const double cx = x + 24, cy = y + 20, r = 2 + 3 * unit(rng), at = 20 + 140 * unit(rng);
        arcs.push_back({cx, cy, r, 0, 180});
        const double ux = std::cos(at * kDeg), uy = std::sin(at * kDeg), foot = r + off;
        segs.push_back({cx + foot * ux, cy + foot * uy, cx + (foot + 6) * ux, cy + (foot + 6) * uy});
    }
    const auto found = [&](double dx, double dy) {
        TJGdata d;
        std::vector<Seg> moved = segs;
        for (Seg& s : moved) {
            s.x1 += dx;
            s.x2 += dx;
            s.y1 += dy;
            s.y2 += dy;
        }
        std::vector<Arc> movedArcs = arcs;
        for (Arc& a : movedArcs) {
            a.cx += dx;
            a.cy += dy;
        }
        AddSegs(d, moved);
        AddArcs(d, movedArcs);
        RunGapSearch(d, {.minText = u"0.0001", .maxText = u"0.05", .openEnds = true});
        std::vector<std::tuple<std::uint32_t, int, long long>> marks;
        for (int k = 0; k < d.b_markN; ++k) {
            const auto i = static_cast<std::size_t>(k);
            marks.emplace_back(d.b_markEnds[i].a, static_cast<int>(d.b_markKind[i]),
                               std::llround(GapWidth(d.b_mark[i]) * 1e7));
        }
        return marks;
    };
    const auto here = found(0, 0);
    EXPECT_GT(here.size(), 700u);
    EXPECT_EQ(found(12345.6789, -987.654321), here);
    EXPECT_EQ(found(0.0123, 0.0456), here);
}

// Large drawings are looked at in parts on several threads (the untouched
// ends, the index of bodies, the judging of the ends): a plan with curves
// cut into parts of a few items gives exactly the marks it gives whole, and
// Escape still stops it. The plan has more carriers than the index sums its
// mean length over at a time, so the parts split those sums too.
TEST(OpenEndSearch, SearchedInPartsAsLargeDrawingsAre) {
    TJGdata d;
    gen::GeneratePlan(d, {.segments = 9000, .seed = 5, .missShare = 0.2, .shuffled = true});
    for (int i = 0; i < 30; ++i) {
        const double x = 97.0 * i;
        AddArcs(d, {{x, 40, 5, 0, 120}, {x + 20, 60, 6, 10, 200, 0.5, 30}});
        AddCircle(d, x + 40, 80, 3);
    }
    struct Marks {
        std::vector<std::tuple<double, double, double, std::uint32_t, std::uint32_t, int, double, double>> all;
        bool stopped = false;
    };
    const auto search = [&](const char16_t* max, std::size_t itemsPerPart) {
        const std::size_t was = ItemsPerPart();
        ItemsPerPart() = itemsPerPart;
        Marks m;
        m.stopped = RunGapSearch(d, {.minText = u"0.0001", .maxText = max, .openEnds = true}).stopped;
        ItemsPerPart() = was;
        for (std::size_t k = 0; k < d.b_mark.size(); ++k) {
            const auto& c = d.b_mark[k];
            m.all.emplace_back(c.cx, c.cy, c.cr, d.b_markEnds[k].a, d.b_markEnds[k].b,
                               static_cast<int>(d.b_markKind[k]), d.b_markAt[k].x, d.b_markAt[k].y);
        }
        return m;
    };
    for (const char16_t* max : {u"0.05", u"1", u"10"}) {
        const Marks whole = search(max, std::size_t{1} << 40), cut = search(max, 16);
        EXPECT_FALSE(whole.stopped);
        EXPECT_FALSE(cut.stopped);
        EXPECT_GT(whole.all.size(), 10u);
        EXPECT_EQ(cut.all, whole.all);
    }
    const std::size_t was = ItemsPerPart();
    ItemsPerPart() = 16;
    const GapSearchOptions o{.minText = u"0.0001", .maxText = u"10", .openEnds = true};
    int polls = 0;
    RunGapSearch(d, o, {{}, [&] { return ++polls < 0; }});
    // Stopped at the start, in the middle and at the last question.
    for (const int stopAt : {0, 1, polls / 2, polls - 1}) {
        int asked = 0;
        const GapSearchResult r = RunGapSearch(d, o, {{}, [&] { return ++asked > stopAt; }});
        EXPECT_TRUE(r.stopped) << "stopped after " << stopAt << " of " << polls << " polls";
        EXPECT_EQ(d.b_markKind.size(), d.b_mark.size());
    }
    ItemsPerPart() = was;
}

// The ends settled in their own cells of the index (touched there, or alone
// with nothing near) are those the close look would let go: a plan with
// curves, doors, hatching and missed corners, a heap of random lines and
// arcs crossing every cell border, and short pieces crowded among long lines
// give the same marks either way, at limits from a hair to ten millimetres.
TEST(OpenEndSearch, EndsSettledInTheirCellsAreThoseTheCloseLookLetsGo) {
    TJGdata plan;
    gen::GeneratePlan(plan, {.segments = 6000, .seed = 9, .missShare = 0.3});
    for (int i = 0; i < 40; ++i) {
        const double x = 71.0 * i;
        AddArcs(plan, {{x, 30, 4, 10, 170}, {x + 30, 50, 6, 200, 20, 0.6, 15}});
        AddCircle(plan, x + 50, 70, 2);
    }
    TJGdata heap;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> place(0, 40), len(0.01, 3), angle(0, 360), unit(0, 1);
    std::vector<Seg> segs;
    std::vector<Arc> arcs;
    for (int i = 0; i < 1500; ++i) {
        const double x = place(rng), y = place(rng), a = angle(rng) * kDeg, l = len(rng);
        segs.push_back({x, y, x + l * std::cos(a), y + l * std::sin(a)});
        if (i % 5 == 0) arcs.push_back({place(rng), place(rng), 0.2 + 2 * unit(rng), angle(rng), angle(rng)});
    }
    AddSegs(heap, segs);
    AddArcs(heap, arcs);
    // Short pieces crowded among long lines, which make the cells wide:
    // thousands to a cell.
    TJGdata crowd;
    std::vector<Seg> crowded;
    for (int i = 0; i < 100; ++i) crowded.push_back({-2000.0 + 40 * i, -2000, -2000.0 + 40 * i + 3, 2000});
    for (int i = 0; i < 1500; ++i) {
        const double x = place(rng) / 4, y = place(rng) / 4, a = angle(rng) * kDeg;
        crowded.push_back({x, y, x + 0.04 * std::cos(a), y + 0.04 * std::sin(a)});
    }
    AddSegs(crowd, crowded);
    const auto marks = [](TJGdata& d, const char16_t* max, bool settle) {
        SettleEndsInTheirCells() = settle;
        RunGapSearch(d, {.minText = u"0.0001", .maxText = max, .openEnds = true});
        SettleEndsInTheirCells() = true;
        std::vector<std::tuple<double, double, double, std::uint32_t, std::uint32_t, int>> all;
        for (std::size_t k = 0; k < d.b_mark.size(); ++k) {
            all.emplace_back(d.b_mark[k].cx, d.b_mark[k].cy, d.b_mark[k].cr, d.b_markEnds[k].a, d.b_markEnds[k].b,
                             static_cast<int>(d.b_markKind[k]));
        }
        return all;
    };
    for (TJGdata* d : {&plan, &heap, &crowd}) {
        for (const char16_t* max : {u"0.05", u"1", u"10"}) {
            const auto settled = marks(*d, max, true);
            EXPECT_GT(settled.size(), 10u);
            EXPECT_EQ(settled, marks(*d, max, false));
        }
    }
}

// Whatever the numbers (huge, tiny, not finite, arcs of no sweep, negative
// ratios and radii), the search ends with a mark record as long as its marks,
// each between the limits.
TEST(OpenEndSearch, OddNumbersEndInSoundMarks) {
    std::mt19937 rng(11);
    const double odd[] = {0,  1e-300, -1e-300, 1e300, -1e300, std::numeric_limits<double>::infinity(), std::nan(""), 5,
                          -5, 0.01,   360,     -720,  1e-9};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(odd) - 1);
    std::uniform_real_distribution<double> near(-200, 200);
    const auto value = [&] { return rng() % 3 == 0 ? odd[pick(rng)] : near(rng); };
    for (int round = 0; round < 20; ++round) {
        TJGdata d;
        d.LGrpScale[0] = round % 4 == 3 ? 1e-300 : 1;
        for (int i = 0; i < 150; ++i) AddSegs(d, {{value(), value(), value(), value()}});
        for (int i = 0; i < 40; ++i) AddArcs(d, {{value(), value(), value(), value(), value(), value(), value()}});
        for (int i = 0; i < 10; ++i) AddCircle(d, value(), value(), value());
        const GapSearchResult r =
            RunGapSearch(d, {.minText = round % 3 ? u"0.0001" : u"0", .maxText = u"0.05", .openEnds = true});
        ASSERT_FALSE(r.stopped);
        ASSERT_EQ(d.b_markKind.size(), d.b_mark.size());
        ASSERT_EQ(d.b_markAt.size(), d.b_mark.size());
        ASSERT_EQ(d.b_markEnds.size(), d.b_mark.size());
        for (int k = 0; k < d.b_markN; ++k) {
            const double w = GapWidth(d.b_mark[static_cast<std::size_t>(k)]);
            EXPECT_GE(w, r.min * (1 - 1e-9)) << round << " " << k;
            EXPECT_LE(w, r.max * (1 + 1e-9)) << round << " " << k;
        }
    }
}

}  // namespace
}  // namespace tolva
