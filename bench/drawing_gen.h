#pragma once

// Drawings that look like what the host hands over for a gap check: a floor
// plan at 1:100 in real-size millimetres, with rooms outlined by wall lines,
// door openings, dash-dot grid axes, desks, hatched rooms and, here and
// there, a wall end that misses its corner by a hair (the gaps the search is
// for). Built straight into a TJGdata, or written as handed-over file text.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/model.h"
#include "util/number.h"

namespace tolva::gen {

// Wall lines: group 0, layer 0, colour 2, solid.
inline TJwwEntAttr WallAttr() {
    TJwwEntAttr a;
    a.Col = 2;
    a.Ltp = 1;
    return a;
}

inline TJwwEntLine& AddSegment(TJGdata& d, double x1, double y1, double x2, double y2,
                               const TJwwEntAttr& att = WallAttr()) {
    d.SetEntNo(kEntLine, d.EntLineN);
    TJwwEntLine& l = AppendChunked(d.EntLine, d.EntLineN, kEntChunk);
    l.att = att;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

struct PlanOptions {
    int segments = 10000;  // the plan stops at exactly this many segments
    unsigned seed = 1;
    double scale = 100;       // layer group 0 is drawn at 1:scale
    double missShare = 0.02;  // share of wall corners whose end misses
    bool shuffled = false;    // segments in random order instead of drawing order
};

namespace detail {

class PlanWriter {
public:
    PlanWriter(TJGdata& d, const PlanOptions& o) : m_d(d), m_o(o), m_rng(o.seed) {}

    void Write() {
        m_d.Zusun = false;
        m_d.LGrpScale[0] = m_o.scale;
        const int perRoom = 14;
        const int columns = std::max(1, static_cast<int>(std::sqrt(m_o.segments / perRoom)));
        double y = 0;
        for (int row = 0; !Full(); ++row) {
            const double h = Pick({2700, 3600, 4500, 5400});
            double x = 0;
            for (int col = 0; col < columns && !Full(); ++col) {
                const double w = Pick({2700, 3600, 4500, 5400, 6300});
                Room(x, y, w, h, row * columns + col);
                x += w;
            }
            Axis(0, y, x, y);
            y += h;
        }
        if (m_o.shuffled) Shuffle();
    }

private:
    static constexpr double kWall = 150;  // wall thickness

    bool Full() const { return m_d.EntLineN >= m_o.segments; }

    double Pick(std::initializer_list<double> values) {
        std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
        return values.begin()[pick(m_rng)];
    }

    // A miss between a hundred-thousandth and two drawing millimetres, spread
    // evenly over the decades, in real-size millimetres.
    double Miss() {
        std::uniform_real_distribution<double> decade(-5.0, std::log10(2.0));
        return std::pow(10.0, decade(m_rng)) * m_o.scale;
    }

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }

    void Add(double x1, double y1, double x2, double y2, const TJwwEntAttr& att) {
        if (!Full()) AddSegment(m_d, x1, y1, x2, y2, att);
    }

    void Axis(double x1, double y1, double x2, double y2) {
        TJwwEntAttr a;
        a.Lay = 8;
        a.Col = 1;
        a.Ltp = 4;
        Add(x1, y1, x2, y2, a);
    }

    // The inner outline of a room, one door opening in its lower wall, a
    // vertical axis piece along its left side, a desk, and hatching in every
    // fourth room.
    void Room(double x, double y, double w, double h, int index) {
        const double x1 = x + kWall / 2, y1 = y + kWall / 2;
        const double x2 = x + w - kWall / 2, y2 = y + h - kWall / 2;
        const double door = x1 + 600;
        const TJwwEntAttr wall = WallAttr();
        Add(x1, y1, door, y1, wall);
        Add(door + 900, y1, x2, y1, wall);
        Add(x2, y1, x2 + (Chance(m_o.missShare) ? Miss() : 0), y2, wall);
        Add(x2, y2, x1, y2 + (Chance(m_o.missShare) ? Miss() : 0), wall);
        Add(x1 + (Chance(m_o.missShare) ? Miss() : 0), y2, x1, y1, wall);
        Axis(x, y, x, y + h);

        TJwwEntAttr furniture;
        furniture.Lay = 3;
        furniture.Col = 5;
        furniture.Ltp = 1;
        const double dx = x1 + 900, dy = y1 + 1200;
        Add(dx, dy, dx + 1200, dy, furniture);
        Add(dx + 1200, dy, dx + 1200, dy + 600, furniture);
        Add(dx + 1200, dy + 600, dx, dy + 600, furniture);
        Add(dx, dy + 600, dx, dy, furniture);
        if (index % 4 == 0) Hatch(x1, y1, x2, y2);
    }

    // 45-degree lines 300 apart between the inner walls, hatching attribute set.
    void Hatch(double x1, double y1, double x2, double y2) {
        TJwwEntAttr a;
        a.Lay = 1;
        a.Col = 3;
        a.Ltp = 1;
        a.Attr = 1;
        const double pitch = 300 * std::sqrt(2.0);
        for (double c = pitch; c < (x2 - x1) + (y2 - y1); c += pitch) {
            // The line x - x1 + y - y1 = c clipped to the rectangle.
            const double sx = x1 + std::max(0.0, c - (y2 - y1));
            const double sy = y1 + std::min(c, y2 - y1);
            const double ex = x1 + std::min(c, x2 - x1);
            const double ey = y1 + std::max(0.0, c - (x2 - x1));
            Add(sx, sy, ex, ey, a);
        }
    }

    void Shuffle() { std::shuffle(m_d.EntLine.begin(), m_d.EntLine.begin() + m_d.EntLineN, m_rng); }

    TJGdata& m_d;
    const PlanOptions& m_o;
    std::mt19937 m_rng;
};

// The host writes layer groups and layers as one hexadecimal digit.
inline std::string Hex(int v) { return std::string(1, "0123456789ABCDEF"[v & 0xF]); }

inline std::string Num(double v) { return ShortestDouble(v); }

}  // namespace detail

// Fills an empty model with a plan of exactly o.segments segments.
inline void GeneratePlan(TJGdata& d, const PlanOptions& o) { detail::PlanWriter(d, o).Write(); }

// The model's scales and segments as the host writes them: the sixteen
// group scales, "bz" for drawing-size coordinates, an attribute line where
// an attribute changes, then one line of four numbers per segment. Written
// line by line, so that a plan of many millions of segments never stands
// in memory as text.
inline void WriteHandOver(std::ostream& out, const TJGdata& d) {
    using detail::Hex;
    using detail::Num;
    out << "hs";
    for (double s : d.LGrpScale) out << ' ' << Num(s);
    out << "\r\n";
    if (d.Zusun) out << "bz\r\n";
    TJwwEntAttr cur{-1, -1, -1, -1, -1, -1, -1};
    for (int i = 0; i < d.EntLineN; ++i) {
        const TJwwEntLine& l = d.EntLine[static_cast<std::size_t>(i)];
        if (l.att.LGrp != cur.LGrp) out << "lg" << Hex(l.att.LGrp) << "\r\n";
        if (l.att.LGrp != cur.LGrp || l.att.Lay != cur.Lay) out << "ly" << Hex(l.att.Lay) << "\r\n";
        if (l.att.Col != cur.Col) out << "lc" << l.att.Col << "\r\n";
        if (l.att.Ltp != cur.Ltp) out << "lt" << l.att.Ltp << "\r\n";
        cur = l.att;
        for (int bit = 0; bit < 5; ++bit) {
            if (l.att.Attr & (1 << bit)) out << 'z' << bit + 1 << "\r\n";
        }
        out << Num(l.x1) << ' ' << Num(l.y1) << ' ' << Num(l.x2) << ' ' << Num(l.y2) << "\r\n";
    }
}

inline std::string HandOverText(const TJGdata& d) {
    std::ostringstream out;
    WriteHandOver(out, d);
    return std::move(out).str();
}

// A plan of `segments` segments (seed 42) written as a handed-over file.
inline void WritePlanFile(const std::filesystem::path& p, int segments) {
    TJGdata d;
    GeneratePlan(d, {.segments = segments, .seed = 42});
    std::ofstream out(p, std::ios::binary);
    WriteHandOver(out, d);
}

// The handed-over file of a plan of `segments` segments (seed 42), written
// once into the temporary folder, where it stays for later runs and other
// uses (such as timing tolva-check on it).
inline std::filesystem::path PlanFile(int segments) {
    const std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("tolva_plan_" + std::to_string(segments) + ".txt");
    if (!std::filesystem::exists(p)) WritePlanFile(p, segments);
    return p;
}

}  // namespace tolva::gen
