/*
 * Sorts points by the window sides they lie beyond, one bit a side, and builds the box and line
 * tests on those codes. Two zero codes settle a figure as inside and a shared bit settles it as
 * out of view. Only a line that neither case settles is cut, one end after the other.
 */
#include "gfx/clipping.h"

#include <cmath>

namespace tolva {

namespace {

constexpr double kEps = 1e-12;

// Moves (x, y), a point of the line through (x0, y0) with direction (dx, dy),
// onto each edge it lies outside of, in the order left, right, bottom, top.
// Cuts along an axis the line does not advance in are skipped.
void ClipEnd(double& x, double& y, double x0, double y0, double dx, double dy, double xmin, double ymin, double xmax,
             double ymax) {
    // Takes the code afresh at each test, because a cut for x also moves y and may bring the point
    // onto or past the bottom or top edge.
    const auto code = [&] { return ClipCode(x, y, xmin, ymin, xmax, ymax); };
    if ((code() & 1) != 0 && std::fabs(dx) > kEps) {
        x = xmin;
        y = y0 + (xmin - x0) * dy / dx;
    }
    if ((code() & 2) != 0 && std::fabs(dx) > kEps) {
        x = xmax;
        y = y0 + (xmax - x0) * dy / dx;
    }
    if ((code() & 4) != 0 && std::fabs(dy) > kEps) {
        y = ymin;
        x = x0 + (ymin - y0) * dx / dy;
    }
    if ((code() & 8) != 0 && std::fabs(dy) > kEps) {
        y = ymax;
        x = x0 + (ymax - y0) * dx / dy;
    }
}

}  // namespace

int ClipCode(double x, double y, double xmin, double ymin, double xmax, double ymax) {
    int code = 0;
    if (y - ymax > -kEps) {
        code += 8;
    }
    if (y - ymin < kEps) {
        code += 4;
    }
    if (x - xmax > -kEps) {
        code += 2;
    }
    if (x - xmin < kEps) {
        code += 1;
    }
    return code;
}

int ClipPointTest(double x, double y, double xmin, double ymin, double xmax, double ymax) {
    return ClipCode(x, y, xmin, ymin, xmax, ymax) != 0 ? 2 : 0;
}

int ClipBoxTest(double x1, double y1, double x2, double y2, double xmin, double ymin, double xmax, double ymax) {
    const int c1 = ClipCode(x1, y1, xmin, ymin, xmax, ymax);
    const int c2 = ClipCode(x2, y2, xmin, ymin, xmax, ymax);
    if (c1 == 0 && c2 == 0) {
        return 0;
    }
    return (c1 & c2) != 0 ? 2 : 1;
}

int ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax, double ymax) {
    const int c1 = ClipCode(x1, y1, xmin, ymin, xmax, ymax);
    const int c2 = ClipCode(x2, y2, xmin, ymin, xmax, ymax);
    if (c1 == 0 && c2 == 0) {
        return 0;
    }
    if ((c1 & c2) != 0) {
        return 2;
    }
    // The first call overwrites x1 and y1, so the start and direction are kept here for cutting
    // the second end.
    const double x0 = x1;
    const double y0 = y1;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    ClipEnd(x1, y1, x0, y0, dx, dy, xmin, ymin, xmax, ymax);
    ClipEnd(x2, y2, x0, y0, dx, dy, xmin, ymin, xmax, ymax);
    // Both ends can land on one point: in a window 0..10 × 0..10, (-5, 5)-(5, 15) shrinks to the
    // corner (0, 10) and gives 2.
    if (std::fabs(x2 - x1) >= kEps || std::fabs(y2 - y1) >= kEps) {
        return 1;
    }
    return 2;
}

}  // namespace tolva
