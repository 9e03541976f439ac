// The shipped search against the plain quadratic loop: the same marks in the
// same order, bit for bit, on random and on hostile drawings.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "search/gap_search.h"
#include "search/gap_search_budget.h"
#include "search/in_parts.h"
#include "search/reference_search.h"
#include "search/segment_list.h"
#include "util/number.h"

namespace tolva {
namespace {

using testing::AddSegs;
using testing::MarksOf;
using testing::Seg;

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

std::string Show(const Tb_MarkCircle& m) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(%.17g, %.17g, %.17g)", m.cx, m.cy, m.cr);
    return buf;
}

// Whether got is expected or, for a stopped search, a leading part of it.
::testing::AssertionResult MatchesReference(const std::vector<Tb_MarkCircle>& got,
                                            const std::vector<Tb_MarkCircle>& expected, bool prefix) {
    if (prefix ? got.size() > expected.size() : got.size() != expected.size())
        return ::testing::AssertionFailure() << got.size() << " marks, the reference has " << expected.size();
    for (std::size_t k = 0; k < got.size(); ++k) {
        const Tb_MarkCircle& g = got[k];
        const Tb_MarkCircle& e = expected[k];
        if (!SameBits(g.cx, e.cx) || !SameBits(g.cy, e.cy) || !SameBits(g.cr, e.cr))
            return ::testing::AssertionFailure()
                   << "mark " << k << " is " << Show(g) << ", the reference has " << Show(e);
    }
    return ::testing::AssertionSuccess();
}

GapSearchOptions Filters(int bits, std::u16string minText, std::u16string maxText) {
    return {std::move(minText), std::move(maxText), (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

// Runs the search both ways (listing the pairs, and segment by segment as it
// does when there are too many to list) and compares each with the
// reference; returns the number of marks.
int CheckAgainstReference(TJGdata& d, const GapSearchOptions& o) {
    const GapSearchResult bySegment = RunGapSearchWithBudget(d, o, {}, 0);
    const auto segmentMarks = MarksOf(d);
    const GapSearchResult r = RunGapSearch(d, o);
    const auto expected = reference::ReferenceGapSearch(d, r.min, r.max, o);
    EXPECT_TRUE(MatchesReference(MarksOf(d), expected, false));
    EXPECT_TRUE(MatchesReference(segmentMarks, expected, false)) << "segment by segment";
    EXPECT_FALSE(r.stopped || bySegment.stopped);
    return d.b_markN;
}

// Every combination of the four filters.
int CheckAllFilters(TJGdata& d, const std::u16string& minText, const std::u16string& maxText) {
    int marks = 0;
    for (int bits = 0; bits < 16; ++bits) {
        SCOPED_TRACE("filters " + std::to_string(bits));
        marks += CheckAgainstReference(d, Filters(bits, minText, maxText));
    }
    return marks;
}

// Segments on a coarse lattice with small offsets, so that ends meet, nearly
// meet and tie; some of zero length, some repeated; attributes, groups and
// scales mixed.
void RandomDrawing(TJGdata& d, std::mt19937& rng, int n, double origin, double unit) {
    std::uniform_int_distribution<int> lattice(0, 12);
    std::uniform_int_distribution<int> small(0, 3);
    std::uniform_int_distribution<int> kind(0, 9);
    const double offsets[] = {0, 0, 0, 0.25, 0.5, 1e-3, 0.01, -0.005, 1e-9, 1e-11};
    std::uniform_int_distribution<std::size_t> offset(0, std::size(offsets) - 1);
    auto coord = [&] { return origin + unit * (lattice(rng) + offsets[offset(rng)]); };
    for (int k = 0; k < n; ++k) {
        Seg s{coord(), coord(), coord(), coord(), small(rng), small(rng), 1 + small(rng) % 2, 1 + small(rng) % 2};
        const int what = kind(rng);
        if (what == 0) {
            s.x2 = s.x1;
            s.y2 = s.y1;
        }
        if (what == 1 && k > 0) {
            const TJwwEntLine& prev = d.EntLine[static_cast<std::size_t>(k - 1)];
            s = {prev.x1, prev.y1, prev.x2, prev.y2, prev.att.LGrp, prev.att.Lay, prev.att.Col, prev.att.Ltp};
        }
        AddSegs(d, {s});
    }
    const double scales[] = {1, 1, 100, 50, 0.5, 3};
    std::uniform_int_distribution<std::size_t> scale(0, std::size(scales) - 1);
    for (double& s : d.LGrpScale) s = scales[scale(rng)];
    d.Zusun = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
}

TEST(GapSearchDifferential, RandomDrawingsAllFiltersAndLimits) {
    const std::pair<std::u16string, std::u16string> limits[] = {
        {u"0.00000001", u"0.01"}, {u"0", u"0.3"}, {u"0.2", u"1"}, {u"0", u"10"}, {u"0", u"1000"}, {u"0", u"0"},
    };
    int marks = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        TJGdata d;
        RandomDrawing(d, rng, 100, seed % 3 == 0 ? -40 : 0, seed % 2 ? 1.0 : 0.5);
        const auto& [lo, hi] = limits[seed % std::size(limits)];
        SCOPED_TRACE("seed " + std::to_string(seed));
        marks += CheckAllFilters(d, lo, hi);
    }
    EXPECT_GT(marks, 1000);  // the drawings do hold gaps to compare
}

TEST(GapSearchDifferential, GeneratedPlans) {
    for (bool shuffled : {false, true}) {
        TJGdata d;
        gen::GeneratePlan(d, {.segments = 1500, .seed = 7, .missShare = 0.2, .shuffled = shuffled});
        for (const char16_t* hi : {u"0.01", u"1", u"10"}) {
            SCOPED_TRACE(std::string("shuffled ") + (shuffled ? "yes" : "no"));
            EXPECT_GT(CheckAgainstReference(d, {.minText = u"0.00000001", .maxText = hi}), 0);
            CheckAgainstReference(d, {.minText = u"0.00000001", .maxText = hi, .sameLayer = true, .sameColor = true});
        }
    }
}

// Large drawings are searched in parts on several threads (the grid's
// bounds, keys and sorted runs, and the sweep): the same marks when small
// ones are cut into parts of a few points, budget overflow and stops
// included.
TEST(GapSearchDifferential, SearchedInPartsAsLargeDrawingsAre) {
    struct SmallParts {
        std::size_t was = ItemsPerPart();
        SmallParts() { ItemsPerPart() = 16; }
        ~SmallParts() { ItemsPerPart() = was; }
    } small;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 rng(seed);
        TJGdata d;
        RandomDrawing(d, rng, 300, seed % 3 == 0 ? -40 : 0, seed % 2 ? 1.0 : 0.5);
        SCOPED_TRACE("seed " + std::to_string(seed));
        CheckAgainstReference(d, Filters(seed % 16, u"0", seed % 2 ? u"0.3" : u"10"));
    }
    TJGdata d;
    gen::GeneratePlan(d, {.segments = 3000, .seed = 5, .missShare = 0.2, .shuffled = true});
    EXPECT_GT(CheckAgainstReference(d, {.minText = u"0.00000001", .maxText = u"1"}), 0);
    const GapSearchOptions o{.minText = u"0", .maxText = u"10"};
    for (int stopAt : {0, 1, 3}) {
        int polls = 0;
        const GapSearchResult r = RunGapSearch(d, o, {{}, [&] { return ++polls > stopAt; }});
        EXPECT_TRUE(r.stopped) << "stopped after " << stopAt << " polls";
    }
}

// Pairs of vertical segments whose gap of 0.5 is centred on (x, 0): the marks
// of a cluster differ by exactly the given steps in x, so the duplicate rule
// is tested on both sides of 1e-10.
TEST(GapSearchDifferential, ClustersOfNearlyEqualMarks) {
    const double origins[] = {0, 1, 1e8, 1e10, 1e15};
    const double steps[] = {1e-11, 1e-10, 2e-10, 5e-11, 3e-11};
    for (double origin : origins) {
        TJGdata d;
        double x = origin;
        for (int k = 0; k < 40; ++k) {
            x += steps[k % std::size(steps)];
            AddSegs(d, {{x, -0.25, x, -10}, {x, 0.25, x, 10}});
        }
        // The same centre with gaps that differ by a few 1e-11: radii 0.6 times the gap.
        for (int k = 0; k < 20; ++k) {
            const double g = 0.5 + k * 5e-11;
            AddSegs(d, {{origin + 5, -g / 2, origin + 5, -5}, {origin + 5, g / 2, origin + 5, 5}});
        }
        SCOPED_TRACE("origin " + std::to_string(origin));
        for (const char16_t* lo : {u"0", u"0.4"}) CheckAgainstReference(d, {.minText = lo, .maxText = u"1"});
    }
}

// Marks whose centres differ by exactly 1e-10 in x or in y are one gap; by
// the next double above 1e-10 they are two.
TEST(GapSearchDifferential, MarksExactly1e10Apart) {
    const double above = std::nextafter(1e-10, 1.0);
    struct ApartCase {
        double step;
        int marks;
    };
    const ApartCase cases[] = {{1e-10, 1}, {above, 2}, {-1e-10, 1}, {-above, 2}};
    for (const ApartCase& c : cases) {
        SCOPED_TRACE(c.step);
        TJGdata d;
        // Vertical gaps centred on (0, 0) and (step, 0), horizontal ones on (10, 0) and (10, step).
        for (double x : {0.0, c.step}) AddSegs(d, {{x, -0.25, x, -10}, {x, 0.25, x, 10}});
        for (double y : {0.0, c.step}) AddSegs(d, {{9.75, y, 5, y}, {10.25, y, 20, y}});
        EXPECT_EQ(CheckAgainstReference(d, {.minText = u"0.4", .maxText = u"1"}), 2 * c.marks);
    }
}

TEST(GapSearchDifferential, CopiesTiesAndZeroLengthSegments) {
    TJGdata d;
    for (int k = 0; k < 30; ++k) AddSegs(d, {{0, 0, 10, 0}});
    for (int k = 0; k < 10; ++k) AddSegs(d, {{10.5, 0, 20, 0}, {10.5, 0, 10.5, 0}, {0, 0.5, 0, 0.5}});
    // A square of unit sides: every end has two neighbours at the same distance.
    AddSegs(d, {{0, 0, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}});
    AddSegs(d, {{0, 0, 10, 0}, {10, 1, 0, 1}, {0, 1, 10, 1}, {10, 0, 0, 0}});
    EXPECT_GT(CheckAllFilters(d, u"0", u"2"), 0);
}

TEST(GapSearchDifferential, HugeCoordinatesAndScalesThatOverflow) {
    const double big = std::numeric_limits<double>::max();
    struct HugeCase {
        double origin, unit, scale;
        const char16_t *lo, *hi;
    };
    const HugeCase cases[] = {
        {1e8, 1, 1, u"0", u"1e-10"},      // a cell index of 5e17
        {1e10, 1, 1, u"0", u"1e-10"},     // beyond any integer cell index
        {1e15, 0.125, 1, u"0", u"1000"},  // neighbouring doubles an eighth apart
        {1e22, 1, 1, u"0", u"1000"},      {1e300, 1, 1, u"0", u"1000"},
        {1e300, 1, 1e-10, u"0", u"1000"},                              // divided by the scale: infinite
        {-1e300, 1, 1e-300, u"0", u"1"},  {1, 1, 1e-320, u"0", u"1"},  // a subnormal scale
        {big / 2, 1, 0.5, u"0", u"1000"},                              // ends at the largest double: midpoints overflow
    };
    for (const HugeCase& c : cases) {
        SCOPED_TRACE("origin " + std::to_string(c.origin) + " scale " + std::to_string(c.scale));
        std::mt19937 rng(11);
        TJGdata d;
        RandomDrawing(d, rng, 80, c.origin, c.unit);
        d.Zusun = false;
        d.LGrpScale.fill(c.scale);
        d.LGrpScale[1] = 1;
        CheckAllFilters(d, c.lo, c.hi);
    }
    // Two gaps of 0.5 in y at the largest x: both marks have an infinite
    // centre and neither is a repeat of the other.
    TJGdata d;
    AddSegs(d, {{big, 0, big, -5}, {big, 0.5, big, 5}, {big, 0, big, -5}});
    EXPECT_EQ(CheckAgainstReference(d, {.minText = u"0", .maxText = u"1"}), 2);
    EXPECT_TRUE(std::isinf(d.b_mark[0].cx));
}

// Stopped after any number of polls, the search keeps a leading part of the
// full result and says that it stopped; both ways of searching.
TEST(GapSearchDifferential, StoppedSearchKeepsALeadingPart) {
    TJGdata d;
    gen::GeneratePlan(d, {.segments = 600, .seed = 3, .missShare = 0.3, .shuffled = true});
    const GapSearchOptions o{.minText = u"0", .maxText = u"10"};
    const GapSearchResult full = RunGapSearch(d, o);
    const auto expected = reference::ReferenceGapSearch(d, full.min, full.max, o);
    ASSERT_TRUE(MatchesReference(MarksOf(d), expected, false));
    for (std::size_t budget : {DefaultPairBudget(d.EntLineN), std::size_t{0}}) {
        int polls = 0;
        RunGapSearchWithBudget(d, o, {{}, [&] { return ++polls > 1'000'000; }}, budget);
        const int total = polls;
        bool sawPartial = false;
        for (int stopAt = 0; stopAt <= total; stopAt += 1 + stopAt / 8) {
            polls = 0;
            const GapSearchResult r = RunGapSearchWithBudget(d, o, {{}, [&] { return ++polls > stopAt; }}, budget);
            SCOPED_TRACE("budget " + std::to_string(budget) + ", stopped after " + std::to_string(stopAt) + " polls");
            EXPECT_EQ(r.stopped, stopAt < total);
            EXPECT_TRUE(MatchesReference(MarksOf(d), expected, true));
            EXPECT_EQ(r.report[1], u"\u3000該当数：" + IntToText(d.b_markN));
            sawPartial = sawPartial || (d.b_markN > 0 && d.b_markN < static_cast<int>(expected.size()));
        }
        EXPECT_TRUE(sawPartial);
    }
}

}  // namespace
}  // namespace tolva
