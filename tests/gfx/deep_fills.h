#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/canvas_scenes.h"
#include "gfx/graph_f.h"
#include "gfx/view_state.h"

namespace tolva::deep {

inline constexpr int kWidth = 200;
inline constexpr int kHeight = 100;

// The pixels of `color`, row by row from the top.
inline std::vector<TPoint> PixelsOf(const Bitmap& bmp, std::uint32_t color) {
    std::vector<TPoint> found;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            if (bmp.pixels[static_cast<std::size_t>(y * bmp.width + x)] == color) found.push_back({x, y});
        }
    }
    return found;
}

inline std::vector<TPoint> Block(int x1, int y1, int x2, int y2) {
    std::vector<TPoint> points;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) points.push_back({x, y});
    }
    return points;
}

// A kWidth x kHeight preview at scale pixels per millimetre with world
// (0, 0) on pixel (px, py), and the polygon drawn in it from a white
// picture: red with a black one-pixel outline.
inline Bitmap DrawZoomed(Canvas& C, double scale, int px, int py, std::vector<TGraph_Point> polygon) {
    const scenes::SceneView view(kWidth, kHeight, scale, -px / scale, -(kHeight - py) / scale);
    C.SetPenMode(PenMode::Copy);
    C.DrawBitmap(0, 0, Bitmap{kWidth, kHeight, std::vector<std::uint32_t>(kWidth * kHeight, 0xFFFFFF)});
    GraSetPen(C, 0x000000, 0, 1);
    GraSetBrush(C, 0x0000FF, 1);
    WorkPts = std::move(polygon);
    WorkPtsN = static_cast<int>(WorkPts.size());
    GraPolygon(C);
    return C.CopyPixels();
}

// A solid round the whole view fills the whole picture, and one with a
// corner inside it fills only its part, however deep the zoom: also where
// its far corners have no pixels at all. C is kWidth x kHeight.
inline void ExpectSolidsFilledAtEveryScale(Canvas& C) {
    for (const double scale : {20.0, 1e4, 1e7, 1e9, 1e12}) {
        Bitmap bmp = DrawZoomed(C, scale, 100, 50, {{-10, -10}, {30, -10}, {30, 10}, {-10, 10}});
        EXPECT_EQ(PixelsOf(bmp, 0x0000FF).size(), static_cast<std::size_t>(kWidth * kHeight)) << scale;

        bmp = DrawZoomed(C, scale, 150, 75, {{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}});
        EXPECT_EQ(PixelsOf(bmp, 0xFFFFFF).size(), static_cast<std::size_t>(kWidth * kHeight - 50 * 25)) << scale;
        EXPECT_EQ(PixelsOf(bmp, 0x0000FF), Block(151, 76, 199, 99)) << scale;
    }
}

}  // namespace tolva::deep
