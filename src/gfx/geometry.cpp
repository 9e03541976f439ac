#include "gfx/geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace tolva {

namespace {

// The full turn that directions are brought into range with: 2π cut to 15
// significant digits, the constant the picking tolerances were tuned with. A
// direction just below the positive x axis stays a few 1e-15 short of 2π.
constexpr double kTurn15 = 6.28318530717958;

// Snaps d to a multiple of eps, truncating d / eps + 0.5 towards zero; kept in
// doubles so that no quotient, however large, is ever turned into an integer.
double Quantize(double d, double eps) { return std::trunc(d / eps + 0.5) * eps; }

bool WithinBox(double v, double a, double b, double eps) {
    return std::min(a, b) - eps <= v && v <= std::max(a, b) + eps;
}

int LineCrossEps(double& ix, double& iy, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, double eps) {
    const double dA = Quantize(x1 - x2, eps);
    const double dB = Quantize(x3 - x4, eps);
    if (dA == 0.0 && dB == 0.0) {
        return 0;
    }
    double cx = 0.0;
    double cy = 0.0;
    if (dA == 0.0) {
        const double mB = (y4 - y3) / (x4 - x3);
        cx = x1;
        cy = (x1 - x3) * mB + y3;
    } else if (dB == 0.0) {
        const double mA = (y2 - y1) / (x2 - x1);
        cx = x3;
        cy = (x3 - x1) * mA + y1;
    } else {
        const double mA = (y2 - y1) / (x2 - x1);
        const double mB = (y4 - y3) / (x4 - x3);
        const double bA = y1 - mA * x1;
        const double bB = y3 - mB * x3;
        if (Quantize(mA - mB, eps) == 0.0) {
            return 0;
        }
        cx = (bB - bA) / (mA - mB);
        cy = mA * cx + bA;
    }
    ix = cx;
    iy = cy;
    const bool inside = WithinBox(cx, x1, x2, eps) && WithinBox(cy, y1, y2, eps) && WithinBox(cx, x3, x4, eps) &&
                        WithinBox(cy, y3, y4, eps);
    return inside ? 1 : 2;
}

}  // namespace

int RoundHalf(double x) {
    const double v = x >= 0.0 ? x + 0.5 : x - 0.5;
    // Truncating a value outside the int range is undefined behaviour, so far
    // away or infinite coordinates stop at the range's ends and NaN gives 0.
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483648.0) {
        return INT_MAX;
    }
    if (v <= -2147483649.0) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

void SwapVal(double& a, double& b) { std::swap(a, b); }

double RotX(double x, double y, double cx, double cy, double ang) {
    return cx + (x - cx) * std::cos(ang) - (y - cy) * std::sin(ang);
}

double RotY(double x, double y, double cx, double cy, double ang) {
    return cy + (x - cx) * std::sin(ang) + (y - cy) * std::cos(ang);
}

double AngleOf(double dx, double dy) {
    if (std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14) {
        return 0.0;
    }
    double a = std::atan2(dy, dx);
    if (EqualVal(a, 0.0)) {
        return 0.0;
    }
    if (a < 0.0) {
        a += kTurn15;
    }
    return a;
}

double Dist(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

bool EqualVal(double a, double b) { return std::fabs(a - b) <= 1e-10; }

bool EqualPt(double x1, double y1, double x2, double y2) { return EqualVal(x1, x2) && EqualVal(y1, y2); }

double SideDist(double x1, double y1, double x2, double y2, double px, double py) {
    const double a = AngleOf(x2 - x1, y2 - y1);
    return RotY(px, py, x1, y1, -a) - y1;
}

int LineCross(double& ix, double& iy, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
              double y4) {
    return LineCrossEps(ix, iy, x1, y1, x2, y2, x3, y3, x4, y4, 1e-8);
}

int LineCrossFine(double& ix, double& iy, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4) {
    return LineCrossEps(ix, iy, x1, y1, x2, y2, x3, y3, x4, y4, 1e-12);
}

bool HitPoint(double x, double y, double sx, double sy, double tol) {
    return std::fabs(x - sx) <= tol && std::fabs(y - sy) <= tol;
}

TPointD EllipsePoint(double cx, double cy, double r, double he, double ka, double t) {
    const double px = r * std::cos(t);
    const double py = r * he * std::sin(t);
    return {cx + RotX(px, py, 0.0, 0.0, ka), cy + RotY(px, py, 0.0, 0.0, ka)};
}

double RingInnerRatio(int ring, double r, double he, double ri) {
    if (ring != 1) {
        return he;
    }
    // ri·he' = r·he − (r − ri): the band is r − ri wide on both axes. Dividing
    // by an inner radius of 0 (or one so small that the ratio overflows) gives
    // no finite ratio; the inner ellipse is then the centre point, whatever
    // its ratio, so he serves.
    const double ratio = (r * he - r) / ri + 1.0;
    return std::isfinite(ratio) ? ratio : he;
}

}  // namespace tolva
