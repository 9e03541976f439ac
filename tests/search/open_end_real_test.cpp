// The open-end search on drawings that people drew in other CAD programs,
// read from the shared folder beside the project (never copied into it).
// The counts were checked against pictures of the marks.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "drawing/model.h"
#include "search/carrier.h"
#include "search/gap_search.h"
#include "search/gap_width.h"
#include "search/hand_back_check.h"
#include "util/file_io.h"

namespace tolva {
namespace {

std::filesystem::path RealDrawing(const char* name) {
    return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "shared" / "real" / name;
}

struct RealCase {
    const char* file;
    // Marks at [0.0001, 0.05] and at [0.0001, 1] mm: pairs of near end points, then open ends.
    int pairs005, open005, pairs1, open1;
};

int Marks(TJGdata& d, const char16_t* min, const char16_t* max, bool openEnds) {
    RunGapSearch(d, {.minText = min, .maxText = max, .openEnds = openEnds});
    return d.b_markN;
}

bool IsArc(const TJGdata& d, std::uint32_t carrier) {
    return carrier >= static_cast<std::uint32_t>(d.EntLineN) &&
           carrier < static_cast<std::uint32_t>(d.EntLineN + d.EntArcN);
}

class OpenEndReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(OpenEndReal, MarksOnlyWhereAnOutlineIsOpen) {
    const RealCase& c = GetParam();
    const std::filesystem::path path = RealDrawing(c.file);
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile(path.u16string()));
    EXPECT_EQ(Marks(d, u"0.0001", u"0.05", false), c.pairs005);
    EXPECT_EQ(Marks(d, u"0.0001", u"1", false), c.pairs1);
    EXPECT_EQ(Marks(d, u"0.0001", u"0.05", true), c.open005);
    EXPECT_EQ(Marks(d, u"0.0001", u"1", true), c.open1);
    // Hatch lines end on their outlines and curves drawn as short chords join
    // end to end: no open end is one of theirs.
    for (int k = 0; k < d.b_markN; ++k) {
        const std::uint32_t q = d.b_markEnds[static_cast<std::size_t>(k)].a >> 1;
        if (q >= static_cast<std::uint32_t>(d.EntLineN)) continue;
        const TJwwEntLine& l = d.EntLine[q];
        EXPECT_EQ(l.att.Attr & 1, 0) << "a hatch line's end, mark " << k;
        EXPECT_GE(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 2) << "a chord of a curve, mark " << k;
    }
}

// Closing what each search finds on these sheets keeps every rule (every
// changed line on its own line and pointing the same way, every changed arc
// on its own circle or ellipse, nothing else changed, no new gap or open
// end); on the flange's isometric view, ends short of an ellipse close onto
// it, and in the house two corners with a dot drawn on them close.
TEST(OpenEndRealClosing, ClosesByTheRules) {
    struct Sheet {
        const char* file;
        int closedOpenEnds;  // at [0.002, 1] mm
    };
    for (const Sheet& sheet : {Sheet{"hal9k_floorplan.txt", 2}, Sheet{"onohiroki_house.txt", 4},
                               Sheet{"qcad_example01.txt", 18}, Sheet{"qcad_flange.txt", 33}}) {
        SCOPED_TRACE(sheet.file);
        std::string bytes;
        if (!ReadFileBytes(RealDrawing(sheet.file), bytes)) GTEST_SKIP() << "no " << sheet.file;
        const testing::HandBackFindings open =
            testing::CheckHandBack(bytes, {.minText = u"0.002", .maxText = u"1", .openEnds = true});
        EXPECT_EQ(open.broken, "");
        EXPECT_EQ(open.closed, sheet.closedOpenEnds);
        const testing::HandBackFindings pairs =
            testing::CheckHandBack(bytes, {.minText = u"0.002", .maxText = u"1"}, true);
        EXPECT_EQ(pairs.broken, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, OpenEndReal,
    ::testing::Values(RealCase{"hal9k_floorplan.txt", 0, 0, 0, 2}, RealCase{"onohiroki_house.txt", 168, 30, 170, 33},
                      RealCase{"qcad_bath_plan.txt", 0, 0, 0, 0}, RealCase{"qcad_example01.txt", 0, 0, 46, 18},
                      RealCase{"qcad_flange.txt", 9, 2, 46, 34}, RealCase{"rzl_olymp_floorplan.txt", 0, 0, 0, 0}));

// The house's door swings end up to 0.0013 mm off the lines they meet, the
// rounding of centre, radius and angles: at the minimum the README gives for
// drawings with arcs they touch, and what is left is open for other reasons.
TEST(OpenEndReal, TheMinimumForArcsAbsorbsTheirRounding) {
    const std::filesystem::path path = RealDrawing("onohiroki_house.txt");
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile(path.u16string()));
    const auto atArcs = [&] {
        int n = 0;
        for (int k = 0; k < d.b_markN; ++k) {
            const auto i = static_cast<std::size_t>(k);
            const bool partnerEnd = d.b_markKind[i] == MarkKind::End;
            n += IsArc(d, d.b_markEnds[i].a >> 1) || (partnerEnd && IsArc(d, d.b_markEnds[i].b >> 1));
        }
        return n;
    };
    EXPECT_EQ(Marks(d, u"0.0001", u"1", true), 33);
    EXPECT_EQ(atArcs(), 24);
    EXPECT_EQ(Marks(d, u"0.002", u"1", true), 4);
    EXPECT_EQ(atArcs(), 0);
}

// How far carrier `id` is from (x, y).
double DistanceTo(const TJGdata& d, std::uint32_t id, double x, double y) {
    std::vector<Piece> pieces;
    AddBodyPieces(CarrierOf(d, id), 1e-6, pieces);
    double best = INFINITY;
    for (const Piece& p : pieces) best = std::min(best, NearestOnPiece(p, x, y).dist);
    return best;
}

// The carriers other than segment i within `within` of (x, y).
std::vector<std::uint32_t> Near(const TJGdata& d, int i, double x, double y, double within) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t id = 0; id < CarrierCount(d); ++id) {
        if (id != static_cast<std::uint32_t>(i) && DistanceTo(d, id, x, y) < within) out.push_back(id);
    }
    return out;
}

struct Injected {
    MarkKind kind;
    double cx, cy, width;
};

// Moves end k of segment i of a fresh copy of the drawing by `by` along the
// segment (negative: shorter) and expects that one mark and no other.
void ExpectInjected(const std::filesystem::path& path, int i, int k, double by, const Injected& want) {
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile(path.u16string()));
    TJwwEntLine& l = d.EntLine[static_cast<std::size_t>(i)];
    const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    const double ux = (l.x2 - l.x1) / len, uy = (l.y2 - l.y1) / len;
    if (k == 0) {
        l.x1 -= by * ux;
        l.y1 -= by * uy;
    } else {
        l.x2 += by * ux;
        l.y2 += by * uy;
    }
    RunGapSearch(d, {.minText = u"0.0001", .maxText = u"0.05", .openEnds = true});
    ASSERT_EQ(d.b_markN, 1) << "segment " << i << " end " << k;
    EXPECT_EQ(d.b_markKind[0], want.kind) << "segment " << i << " end " << k;
    EXPECT_NEAR(d.b_mark[0].cx, want.cx, 1e-6);
    EXPECT_NEAR(d.b_mark[0].cy, want.cy, 1e-6);
    EXPECT_NEAR(GapWidth(d.b_mark[0]), want.width, 1e-6);
}

// On sheets with nothing open within 0.05 mm, corners pulled apart,
// T-junctions stopped short and lines pushed through, one at a time: each
// gives exactly its mark. Returns how many of each it made.
void OpenUp(const char* file, int& corners, int& tees) {
    const std::filesystem::path path = RealDrawing(file);
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile(path.u16string()));
    ASSERT_EQ(Marks(d, u"0.0001", u"0.05", true), 0);
    for (int i = 0; i < d.EntLineN && (corners < 4 || tees < 4); ++i) {
        const TJwwEntLine l = d.EntLine[static_cast<std::size_t>(i)];
        if (std::hypot(l.x2 - l.x1, l.y2 - l.y1) < 1) continue;
        for (int k = 0; k < 2; ++k) {
            const double x = k == 0 ? l.x1 : l.x2, y = k == 0 ? l.y1 : l.y2;
            const std::vector<std::uint32_t> near = Near(d, i, x, y, 0.2);
            if (near.size() != 1 || near[0] >= static_cast<std::uint32_t>(d.EntLineN)) continue;
            const TJwwEntLine& o = d.EntLine[near[0]];
            const bool cornerToIt = (std::hypot(o.x1 - x, o.y1 - y) < 1e-9) != (std::hypot(o.x2 - x, o.y2 - y) < 1e-9);
            // Across it: along it, the end would stay on it when moved.
            const double across = std::fabs((l.x2 - l.x1) * (o.y2 - o.y1) - (l.y2 - l.y1) * (o.x2 - o.x1)) /
                                  (std::hypot(l.x2 - l.x1, l.y2 - l.y1) * std::hypot(o.x2 - o.x1, o.y2 - o.y1));
            const bool onItsBody = DistanceTo(d, near[0], x, y) < 1e-9 && std::hypot(o.x1 - x, o.y1 - y) > 1 &&
                                   std::hypot(o.x2 - x, o.y2 - y) > 1 && across > 0.1;
            const double ux = (k == 0 ? l.x2 - l.x1 : l.x1 - l.x2), uy = (k == 0 ? l.y2 - l.y1 : l.y1 - l.y2);
            const double len = std::hypot(ux, uy);
            // The point 0.03 back from the end along its own segment.
            const double bx = x + 0.03 * ux / len, by = y + 0.03 * uy / len;
            if (cornerToIt && corners < 4) {
                SCOPED_TRACE("corner pulled apart");
                ExpectInjected(path, i, k, -0.03, {MarkKind::End, (x + bx) / 2, (y + by) / 2, 0.03});
                ++corners;
            } else if (onItsBody && tees < 4) {
                SCOPED_TRACE("T stopped short and pushed through");
                ExpectInjected(path, i, k, -0.03, {MarkKind::Body, (x + bx) / 2, (y + by) / 2, 0.03});
                ExpectInjected(path, i, k, 0.03, {MarkKind::Over, x - 0.015 * ux / len, y - 0.015 * uy / len, 0.03});
                ++tees;
            }
        }
    }
}

TEST(OpenEndReal, FindsWhatIsOpenedInASheet) {
    if (!std::filesystem::exists(RealDrawing("rzl_olymp_floorplan.txt"))) GTEST_SKIP() << "no real drawings";
    int corners = 0, tees = 0;
    for (const char* file : {"rzl_olymp_floorplan.txt", "hal9k_floorplan.txt"}) {
        SCOPED_TRACE(file);
        int c = 0, t = 0;
        OpenUp(file, c, t);
        corners += c;
        tees += t;
    }
    EXPECT_GE(corners, 6);
    EXPECT_GE(tees, 4);
}

}  // namespace
}  // namespace tolva
