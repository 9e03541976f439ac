#include "drawing/arc_angles.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace tolva {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// Brings a stored angle into [0, 360) by whole turns. Far-off angles are
// reduced with fmod first so that stepping cannot run for ages, and an
// angle that is not finite has no place on the circle: NaN, which draws and
// picks nothing.
double Degrees360(double a) {
    if (!std::isfinite(a)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (std::fabs(a) > 360.0 * 64) {
        a = std::fmod(a, 360.0);
    }
    while (a < 0.0) {
        a += 360.0;
    }
    while (a >= 360.0) {
        a -= 360.0;
    }
    return a;
}

}  // namespace

ArcRun ArcRunOf(const TJwwEntArc& e) {
    const double s = Degrees360(e.sa);
    const double d = Degrees360(e.ea - e.sa);
    return {s * kRad, d * kRad, e.ka * kRad, std::fabs(d) <= 1e-10};
}

}  // namespace tolva
