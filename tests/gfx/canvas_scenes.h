#pragma once

#include <array>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "attr/gra_attribute.h"
#include "drawing/model.h"
#include "drawing/model_builder.h"
#include "gfx/canvas.h"
#include "gfx/graph_f.h"
#include "gfx/view_state.h"
#include "gfx/work_points.h"

namespace tolva {

// Pictures that every canvas must draw pixel for pixel alike: the Qt canvas
// on Linux and the GDI canvas on Windows. Each scene starts from a white
// picture and draws through the canvas and the primitives the preview uses;
// texts are left out, since two font engines never agree on every pixel.
struct CanvasScene {
    const char* name;
    int width;
    int height;
    void (*draw)(Canvas&);
};

namespace scenes {

inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kBlue = 0xFF0000;
inline constexpr std::uint32_t kAqua = 0xFFFF00;
inline constexpr std::uint32_t kPurple = 0x800080;

inline constexpr PenStyle kPenStyles[] = {PenStyle::Solid,   PenStyle::Dash,       PenStyle::Dot,
                                          PenStyle::DashDot, PenStyle::DashDotDot, PenStyle::Clear};
inline constexpr BrushStyle kBrushStyles[] = {BrushStyle::Solid,     BrushStyle::Horizontal, BrushStyle::Vertical,
                                              BrushStyle::FDiagonal, BrushStyle::BDiagonal,  BrushStyle::Cross,
                                              BrushStyle::DiagCross, BrushStyle::Clear};

// The display attributes and a view of x1..x1 + w/s × y1..y1 + h/s drawing
// millimetres at s pixels per millimetre, as the window sets them; reset
// again when the scene is drawn, so scenes do not depend on each other.
class SceneView {
public:
    SceneView(int w, int h, double s, double x1 = 0, double y1 = 0) {
        ResetViewState();
        ConfigureGraAtt();
        ViewPixW = w;
        ViewPixH = h;
        ViewScale = s;
        ViewX1 = x1;
        ViewY1 = y1;
        ViewX2 = x1 + w / s;
        ViewY2 = y1 + h / s;
    }
    ~SceneView() {
        ResetViewState();
        ConfigureGraAtt();
    }
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;
};

inline void ResetPen(Canvas& C) {
    C.SetPenMode(PenMode::Copy);
    C.SetPenColor(0x000000);
    C.SetPenWidth(1);
    C.SetPenStyle(PenStyle::Solid);
    C.SetBrushColor(0xFFFFFF);
    C.SetBrushStyle(BrushStyle::Solid);
}

// Every line from the centre of a 24-pixel cell to each end within ten
// pixels of it, one per cell: all eight directions, every slope whose
// rounding has ties, and the line to its own start.
inline void Lines(Canvas& C) {
    ResetPen(C);
    for (int dy = -10; dy <= 10; ++dy) {
        for (int dx = -10; dx <= 10; ++dx) {
            const int cx = 12 + 24 * (dx + 10);
            const int cy = 12 + 24 * (dy + 10);
            C.SetPenColor((dx + dy) % 2 == 0 ? 0x000000 : kBlue);
            C.MoveTo(cx, cy);
            C.LineTo(cx + dx, cy + dy);
        }
    }
}

// Each style along lines of eight directions, a polyline on which the
// pattern runs on and a path of single LineTo calls on which it restarts;
// first with a solid brush, whose colour fills the gaps, then hollow.
inline void PenStyles(Canvas& C) {
    ResetPen(C);
    C.SetBrushColor(kRed);
    int y = 10;
    for (const BrushStyle brush : {BrushStyle::Solid, BrushStyle::Clear}) {
        for (const PenStyle style : kPenStyles) {
            C.SetBrushStyle(brush);
            C.SetPenStyle(style);
            const TPoint c{40, y + 28};
            const TPoint ends[] = {{36, 0}, {36, 17}, {0, 28}, {-17, 28}, {-36, 0}, {-36, -11}, {-5, -28}, {29, -28}};
            for (const TPoint& e : ends) {
                C.MoveTo(c.x, c.y);
                C.LineTo(c.x + e.x, c.y + e.y);
            }
            const TPoint path[] = {{90, y}, {190, y}, {190, y + 20}, {95, y + 50}, {260, y + 57}};
            C.Polyline(path);
            C.MoveTo(200, y);
            for (const TPoint& p : {TPoint{210, y}, {225, y + 5}, {290, y + 5}, {290, y + 40}, {270, y + 50}}) {
                C.LineTo(p.x, p.y);
            }
            y += 64;
        }
    }
}

// Wide pens of every style (they draw solid) along lines of all directions,
// a polyline with sharp turns, rectangles and a polygon outline.
inline void WidePens(Canvas& C) {
    ResetPen(C);
    C.SetBrushStyle(BrushStyle::Clear);
    int y = 6;
    for (const int width : {2, 3, 4, 5, 8}) {
        C.SetPenWidth(width);
        for (const PenStyle style : {PenStyle::Solid, PenStyle::Dash, PenStyle::DashDotDot}) {
            C.SetPenStyle(style);
            const TPoint c{30, y + 22};
            for (const TPoint& e : {TPoint{24, 0},
                                    {20, 13},
                                    {9, 20},
                                    {0, 20},
                                    {-13, 17},
                                    {-24, 4},
                                    {-22, -9},
                                    {-6, -20},
                                    {0, -20},
                                    {15, -18},
                                    {24, -3}}) {
                C.MoveTo(c.x, c.y);
                C.LineTo(c.x + e.x, c.y + e.y);
            }
            const TPoint path[] = {{70, y + 40}, {90, y + 4}, {110, y + 40}, {150, y + 36}, {120, y + 10}};
            C.Polyline(path);
            C.Rectangle(160, y + 4, 200, y + 40);
            C.Rectangle(210, y + 10, 213, y + 38);
            const TPoint triangle[] = {{230, y + 40}, {290, y + 30}, {250, y + 4}};
            C.Polygon(triangle);
            y += 48;
        }
    }
    C.SetPenWidth(3);
    C.SetPenStyle(PenStyle::Solid);
    C.MoveTo(5, 5);
    C.LineTo(5, 5);  // a wide pen's line to its own start draws nothing
}

// Canvas rectangles of every size from 0 to 4 pixels each way, given by each
// pair of corners, then larger ones with every pen and brush; the preview's
// pixel boxes of each size class.
inline void Rectangles(Canvas& C) {
    ResetPen(C);
    C.SetBrushColor(kRed);
    int x = 4;
    for (int w = 0; w <= 4; ++w) {
        for (int h = 0; h <= 4; ++h) {
            C.Rectangle(x, 4, x + w, 4 + h);
            C.Rectangle(x + w, 12 + h, x, 12);
            C.Rectangle(x, 20 + h, x + w, 20);
            x += 7;
        }
    }
    int y = 32;
    for (const PenStyle pen : {PenStyle::Solid, PenStyle::Dot, PenStyle::Clear}) {
        x = 4;
        C.SetPenStyle(pen);
        for (const BrushStyle brush : kBrushStyles) {
            C.SetBrushStyle(brush);
            C.Rectangle(x, y, x + 19, y + 23);
            C.Rectangle(x + 3, y + 27, x + 5, y + 33);
            x += 22;
        }
        y += 38;
    }
    ResetPen(C);
    x = 4;
    for (const auto& box : std::array<std::array<int, 4>, 8>{{{0, 0, 2, 2},
                                                              {0, 0, 2, 9},
                                                              {2, 9, 0, 0},
                                                              {0, 0, 9, 1},
                                                              {0, 0, 3, 3},
                                                              {0, 0, 9, 3},
                                                              {9, 9, 0, 0},
                                                              {0, 9, 9, 0}}}) {
        GraPixBox(C, x + box[0], y + box[1], x + box[2], y + box[3]);
        x += 13;
    }
}

// Every hatch, whose lines keep to the picture's own grid wherever a figure
// starts, in rectangles and polygons, over a coloured ground.
inline void Hatches(Canvas& C) {
    ResetPen(C);
    C.SetPenStyle(PenStyle::Clear);
    C.SetBrushColor(kGreen);
    C.Rectangle(0, 100, 260, 140);
    C.SetBrushColor(kBlue);
    int x = 3;
    for (const BrushStyle brush : kBrushStyles) {
        C.SetBrushStyle(brush);
        C.SetPenStyle(PenStyle::Clear);
        C.Rectangle(x, 3, x + 27, 45);
        C.SetPenStyle(PenStyle::Solid);
        const TPoint diamond[] = {{x + 14, 50}, {x + 28, 70}, {x + 14, 90}, {x + 1, 70}};
        C.Polygon(diamond);
        C.Rectangle(x + 5, 105, x + 25, 135);
        x += 32;
    }
}

// Outlines and fills of polygons: convex and concave, a star whose middle
// is a hole by the alternate rule, a frame whose outline goes round twice,
// collinear and repeated points, two-point and far-reaching ones, with every
// brush and with clear and wide pens.
inline void Polygons(Canvas& C) {
    ResetPen(C);
    C.SetBrushColor(kRed);
    const std::vector<TPoint> shapes[] = {
        {{5, 5}, {45, 10}, {20, 45}},
        {{5, 5}, {45, 5}, {45, 45}, {25, 20}, {5, 45}},
        {{25, 2}, {34, 45}, {2, 17}, {48, 17}, {16, 45}},
        {{2, 2}, {48, 2}, {48, 48}, {2, 48}, {2, 2}, {12, 12}, {12, 38}, {38, 38}, {38, 12}, {12, 12}},
        {{5, 25}, {25, 25}, {45, 25}, {45, 45}, {45, 45}, {5, 45}},
        {{5, 5}, {45, 45}},
        {{10, 40}, {40, 10}, {40, 40}, {10, 10}},
    };
    int y = 2;
    for (const PenStyle pen : {PenStyle::Solid, PenStyle::Clear, PenStyle::Dot}) {
        C.SetPenStyle(pen);
        int x = 2;
        for (const BrushStyle brush : {BrushStyle::Solid, BrushStyle::Cross, BrushStyle::Clear}) {
            C.SetBrushStyle(brush);
            for (const std::vector<TPoint>& shape : shapes) {
                std::vector<TPoint> moved;
                for (const TPoint& p : shape) moved.push_back({p.x + x, p.y + y});
                C.Polygon(moved);
                x += 52;
            }
        }
        y += 52;
    }
    C.SetPenWidth(4);
    C.SetPenStyle(PenStyle::Solid);
    C.SetBrushStyle(BrushStyle::Solid);
    const TPoint star[] = {{25, 160}, {34, 203}, {2, 175}, {48, 175}, {16, 203}};
    C.Polygon(star);
    C.SetPenWidth(1);
    // Far vertices: the fill of what the picture shows.
    const TPoint distant[] = {{80, 160}, {kPixelLimit, 170}, {90, kPixelLimit}};
    C.Polygon(distant);
    const TPoint farther[] = {{-kPixelLimit, -kPixelLimit}, {400, 190}, {300, 205}};
    C.SetBrushColor(kAqua);
    C.Polygon(farther);
}

// The world polygon, filled however long its first edge; polygons and
// boxes partly outside the view.
inline void WorldPolygons(Canvas& C) {
    const SceneView view(300, 200, 2);
    ResetPen(C);
    GraSetEntPen(C, 0, 1, 1, 0);
    GraSetEntBrush(C, 0, 3, 1);
    for (const double first : {4999.0, 5001.0}) {
        const double y = first < 5000 ? 80 : 40;
        AddWorkPt(10, y);
        AddWorkPt(10 + first, y);
        AddWorkPt(60, y + 30);
        AddWorkPt(20, y + 20);
        DrawWorkPolygon(C);
    }
    GraSetEntBrush(C, 0, 5, 4);
    GraBox(C, 120, 20, 170, 60);
    GraBox(C, 140, 80, 200, 120);
    AddWorkPt(-30, -30);
    AddWorkPt(30, -20);
    AddWorkPt(-10, 25);
    DrawWorkPolygon(C);
}

// Solids of three and four corners, arcs and rings (with holes), in pen and
// in their own colour, partly outside the view.
inline void Solids(Canvas& C) {
    const SceneView view(300, 200, 2);
    ResetPen(C);
    TJGdata d;
    TJwwEntSld3 tri = Triangle(2);
    d.GLDrawSolid3(C, false, -1, tri);
    TJwwEntSld4 quad;
    quad.att = Attr(10);
    quad.Color = 0x3080C0;
    quad.x1 = 50, quad.y1 = 5, quad.x2 = 90, quad.y2 = 10, quad.x3 = 95, quad.y3 = 45, quad.x4 = 55, quad.y4 = 30;
    d.GLDrawSolid4(C, false, -1, quad);
    quad.att = Attr(5);
    quad.x1 = 100, quad.y1 = 60, quad.x2 = 160, quad.y2 = 110, quad.x3 = 160, quad.y3 = 60, quad.x4 = 100,
    quad.y4 = 110;
    d.GLDrawSolid4(C, false, -1, quad);
    TJwwEntSldC arc;
    arc.att = Attr(3);
    arc.cx = 40, arc.cy = 70, arc.cr = 25, arc.he = 0.6, arc.ka = 0.4, arc.sa = 0.3, arc.da = 4.0;
    d.GLDrawSolidC(C, false, -1, arc);
    arc.cx = 110, arc.cy = 30;
    d.GLDrawSolidE(C, false, -1, arc);
    TJwwEntSldD ring;
    ring.att = Attr(4);
    ring.cx = 120, ring.cy = 75, ring.cr = 22, ring.he = 1, ring.ka = 0, ring.sa = 0, ring.da = 2 * std::numbers::pi;
    ring.ri = 12;
    d.GLDrawSolidO(C, false, -1, ring);
    ring.cx = 20, ring.cy = 100, ring.he = 0.5, ring.ka = 1.0, ring.sa = 1.0, ring.da = -3.0;
    d.GLDrawSolidG(C, false, -1, ring);
    ring.cx = 150, ring.cy = 100, ring.cr = 40, ring.ri = 30, ring.he = 0.7, ring.sa = 0,
    ring.da = 2 * std::numbers::pi;
    d.GLDrawSolidO(C, false, -1, ring);
}

// Circles, ellipses and arcs as 72 chords, tiny to larger than the view,
// tilted, with both directions of travel, in every pen style.
inline void Curves(Canvas& C) {
    const SceneView view(300, 200, 2);
    ResetPen(C);
    int i = 0;
    for (const PenStyle style : kPenStyles) {
        C.SetPenStyle(style);
        C.SetBrushStyle(i % 2 == 0 ? BrushStyle::Clear : BrushStyle::Solid);
        C.SetBrushColor(kAqua);
        const double cx = 15 + 25 * (i % 6);
        GraCircle(C, cx, 85, 10, 1, 0);
        GraCircle(C, cx, 60, 11, 0.4, 0.3 * i);
        GraArc(C, cx, 35, 10, 1, 0, 0.2 * i, 3.5);
        GraArc(C, cx, 15, 11, 0.7, 1.0, 0.5, -4.0 + 0.3 * i);
        ++i;
    }
    C.SetPenStyle(PenStyle::Solid);
    C.SetPenColor(kPurple);
    for (const double r : {0.2, 0.5, 1.0, 1.5, 2.5}) {
        GraCircle(C, 10 + 12 * r, 5, r, 1, 0);
    }
    GraCircle(C, 75, 50, 90, 1, 0);
    GraCircle(C, 140, 95, 20, 1, 0);
    GraArc(C, 140, 50, 400, 0.2, 0.1, 3.0, 0.5);
}

// The rubber band: a wide xor pen over a picture with a hollow brush, as
// the window draws it while the mouse drags; drawn twice it is gone.
inline void RubberBandPicture(Canvas& C) {
    ResetPen(C);
    C.SetPenStyle(PenStyle::Clear);
    C.SetBrushColor(0x203040);
    C.Rectangle(100, 0, 200, 150);
    C.SetPenStyle(PenStyle::Solid);
    C.SetPenColor(kRed);
    C.MoveTo(0, 75);
    C.LineTo(200, 75);
}

inline void RubberBand(Canvas& C) {
    GraSetXorMode(C);
    GraSetPen(C, kAqua, 0, 3);
    GraSetBrush(C, 0x000000, 0);
    GraPixBox(C, 20, 30, 170, 120);
    GraPixBox(C, 60, 140, 61, 100);
    GraPixBox(C, 180, 10, 190, 11);
    GraSetPen(C, kAqua, 2, 1);
    GraPixBox(C, 10, 10, 150, 60);
}

inline void RubberBandOnce(Canvas& C) {
    RubberBandPicture(C);
    RubberBand(C);
}

inline void RubberBandTwice(Canvas& C) {
    RubberBandPicture(C);
    RubberBand(C);
    RubberBand(C);
}

// The search marks: two red rings of three-pixel pens per gap, one of screen
// size and one of the gap's, overlapping and partly outside the view.
inline void SearchMarks(Canvas& C) {
    const SceneView view(300, 200, 2);
    ResetPen(C);
    TJGdata d;
    const Tb_MarkCircle marks[] = {{30, 30, 0.5}, {34, 31, 3}, {100, 60, 12}, {148, 2, 6}, {75, 50, 0.01}};
    for (const Tb_MarkCircle& m : marks) {
        Add(d.b_mark, d.b_markN) = m;
    }
    d.GLDrawMarking3(C, 5.0);
}

// Lines with ends far outside the picture, up to the largest coordinates a
// canvas is handed, through and past it in every direction; single pixels
// and bitmaps copied in, partly outside.
inline void FarLinesAndPixels(Canvas& C) {
    ResetPen(C);
    const int distant = kPixelLimit;
    const TPoint lines[][2] = {
        {{-distant, 7}, {distant, 9}},
        {{distant, 20}, {-distant, 20}},
        {{10, -distant}, {12, distant}},
        {{-distant, -distant}, {distant, distant}},
        {{distant, -distant + 3}, {-distant, distant}},
        {{-distant, 40}, {150, 60}},
        {{150, 70}, {distant, 71}},
        {{-distant, -distant / 3}, {distant, distant / 3 + 50}},
        {{100, distant}, {101, -distant}},
        {{40000, -30000}, {-50000, 30100}},
    };
    for (const auto& l : lines) {
        C.MoveTo(l[0].x, l[0].y);
        C.LineTo(l[1].x, l[1].y);
    }
    C.SetPenStyle(PenStyle::Dot);
    C.MoveTo(-distant, 90);
    C.LineTo(distant, 95);
    const TPoint path[] = {{-distant, 100}, {50, 110}, {70, 110}, {distant, 130}};
    C.Polyline(path);
    C.SetBrushColor(kGreen);
    C.Rectangle(-distant, 30, 120, distant);
    C.SetPenStyle(PenStyle::Solid);
    C.SetPenWidth(3);
    C.MoveTo(-distant, 120);
    C.LineTo(distant, 140);
    C.SetBrushStyle(BrushStyle::Cross);
    C.Rectangle(140, -distant, distant, 60);

    C.SetPixel(5, 5, kRed);
    C.SetPixel(-1, 5, kRed);
    C.SetPixel(199, 149, kBlue);
    C.SetPenMode(PenMode::Xor);
    C.SetPixel(10, 7, kAqua);
    const Bitmap bmp = C.CopyPixels();
    C.DrawBitmap(150, 100, bmp);
    C.DrawBitmap(-150, -5, bmp);
}

// A close-up deep inside figures far larger than the picture: a solid round
// the whole view and one with a corner in it, at a scale where their far
// corners have no pixels, and a wide pen's hatched polygon reaching far out.
inline void DeepZoom(Canvas& C) {
    const SceneView view(200, 150, 1e9, 10 - 100 / 1e9, -75 / 1e9);
    ResetPen(C);
    TJGdata d;
    TJwwEntSld4 quad;
    quad.att = Attr(10);
    quad.Color = 0x3080C0;
    quad.x1 = -10, quad.y1 = -10, quad.x2 = 30, quad.y2 = -10, quad.x3 = 30, quad.y3 = 10, quad.x4 = -10, quad.y4 = 10;
    d.GLDrawSolid4(C, false, -1, quad);
    quad.att = Attr(5);
    const double x = 10 + 30 / ViewScale;
    const double y = -20 / ViewScale;
    quad.x1 = x, quad.y1 = y, quad.x2 = x + 1e3, quad.y2 = y, quad.x3 = x + 1e3, quad.y3 = y - 1e3, quad.x4 = x,
    quad.y4 = y - 1e3;
    d.GLDrawSolid4(C, false, -1, quad);

    C.SetPenColor(kBlue);
    C.SetPenWidth(4);
    C.SetBrushColor(kGreen);
    C.SetBrushStyle(BrushStyle::DiagCross);
    const TPoint distant[] = {{-kPixelLimit, 20}, {kPixelLimit, 60}, {30, kPixelLimit}};
    C.Polygon(distant);
}

// A ring solid of many turns whose inner edge lies far beyond the picture.
inline void FarRing(Canvas& C) {
    const SceneView view(200, 150, 5e-8, -100 / 5e-8, -10 / 5e-8);
    ResetPen(C);
    TJGdata d;
    TJwwEntSldD ring;
    ring.att = Attr(4);
    ring.cx = 1, ring.cy = 1, ring.cr = 277, ring.he = 322.365, ring.ka = 12.5, ring.sa = 1e6, ring.da = -341.509;
    ring.ri = -3732847048;
    d.GLDrawSolidG(C, false, -1, ring);
}

inline std::span<const CanvasScene> CanvasScenes() {
    static const CanvasScene kScenes[] = {
        {"lines", 504, 504, Lines},
        {"pen_styles", 300, 780, PenStyles},
        {"wide_pens", 300, 730, WidePens},
        {"rectangles", 200, 160, Rectangles},
        {"hatches", 260, 140, Hatches},
        {"polygons", 1100, 210, Polygons},
        {"world_polygons", 300, 200, WorldPolygons},
        {"solids", 300, 200, Solids},
        {"curves", 300, 200, Curves},
        {"rubber_band_once", 200, 150, RubberBandOnce},
        {"rubber_band_twice", 200, 150, RubberBandTwice},
        {"search_marks", 300, 200, SearchMarks},
        {"far_lines_and_pixels", 200, 150, FarLinesAndPixels},
        {"deep_zoom", 200, 150, DeepZoom},
        {"far_ring", 200, 150, FarRing},
    };
    return kScenes;
}

}  // namespace scenes

using scenes::CanvasScenes;

}  // namespace tolva
